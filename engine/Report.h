#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What every part of the game writes before a message to whoever started it, so that the
// message is known for the game's among others in a terminal or a log.
inline constexpr std::string_view kMessagePrefix = "tickrow: ";

// Tells whoever started the game what it cannot show on a screen (no sound device, a
// picture that will not load, a setting that could not be kept, a behaviour that failed):
// one line on the error stream, after the prefix. Every part of the game, the engine and its
// backends alike, reports through this one function. The game goes on.
void Report(std::string_view message);

// While one of these lives, reports go to its sink instead of the error stream, without the
// prefix: a test's game reads what was reported. The one made last takes them; when it goes,
// they go where they would have gone without it.
class TakenReports {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit TakenReports(Sink sink);
  ~TakenReports();
  TakenReports(const TakenReports&) = delete;
  TakenReports& operator=(const TakenReports&) = delete;

 private:
  friend void Report(std::string_view message);
  Sink sink_;
  TakenReports* before_;  // the one that took them before this one
};

// What an error thrown in the game says of itself, for a report: a standard exception's own
// words, a thrown text as it is; of anything else (an error type of a library's own, say)
// the name of its type, where the compiler keeps it, so that the report still points at
// where it came from.
std::string Describe(const std::exception_ptr& error);

}  // namespace engine
