#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// What every part of the game writes before a message to whoever started it, so that the
// message is known for the game's among others in a terminal or a log.
inline constexpr std::string_view kMessagePrefix = "tickrow: ";

// Tells whoever started the game what it cannot show on a screen (no sound device, a
// picture that will not load, a setting that could not be kept): one line on the error
// stream, after the prefix. The game goes on.
void Report(std::string_view message);

// What an error thrown in the game says of itself, for a report: a standard exception's own
// words, a thrown text as it is; of anything else (an error type of a library's own, say)
// the name of its type, where the compiler keeps it, so that the report still points at
// where it came from.
std::string Describe(const std::exception_ptr& error);

}  // namespace engine
