#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text as it is drawn in `room` pixels: unchanged when it fits, otherwise its longest
// start that fits with a trailing ellipsis "…", cut between characters as a player sees them
// (never inside an accented letter or an emoji sequence) and without the spaces before the
// ellipsis. The last `keptTail` bytes (grown to the start of the character they begin in) stay
// whole after the ellipsis, so "Alexandra Won !" keeping " Won !" becomes "Alexandr… Won !";
// where not even they fit after an ellipsis, the whole line is shortened. Empty when not even
// the ellipsis fits. `widthOf` measures a line in pixels.
std::string ShortenToWidth(std::string_view text, int room,
                           const std::function<int(std::string_view)>& widthOf,
                           std::size_t keptTail = 0);

// The text as it is drawn in `room` pixels while its end is being typed: unchanged when it
// fits, otherwise a leading ellipsis and its longest end that fits, cut between characters as
// a player sees them and without the spaces after the ellipsis. Empty when not even the
// ellipsis fits.
std::string ShortenStartToWidth(std::string_view text, int room,
                                const std::function<int(std::string_view)>& widthOf);

// A paragraph broken into lines of at most `room` pixels, for a backend whose text drawing
// does not wrap by itself: lines break at line breaks, at spaces (which are dropped there),
// between Chinese and Japanese characters and Hangul syllables and after a path's separators
// ("/", so that an address breaks between its names, never inside one), but never before closing
// punctuation ("。", "」", "!") nor after opening punctuation ("「", "("); a word too long for
// a line of its own is cut between characters as a player sees them, keeping at least one
// character a line.
std::vector<std::string> WrapToWidth(std::string_view text, int room,
                                     const std::function<int(std::string_view)>& widthOf);

}  // namespace engine
