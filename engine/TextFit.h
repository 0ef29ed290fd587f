#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The text as it is drawn in `room` pixels: unchanged when it fits, otherwise its longest
// start that fits with a trailing ellipsis "…", cut at a character boundary (never inside
// a UTF-8 sequence) and without the spaces before the ellipsis. Empty when not even the
// ellipsis fits. `widthOf` measures a line in pixels.
std::string ShortenToWidth(std::string_view text, int room,
                           const std::function<int(std::string_view)>& widthOf);

// A paragraph broken into lines of at most `room` pixels, for a backend whose text drawing
// does not wrap by itself: lines break at spaces (which are dropped there) and at line
// breaks; a word too long for a line of its own is cut at a character boundary, keeping at
// least one character a line.
std::vector<std::string> WrapToWidth(std::string_view text, int room,
                                     const std::function<int(std::string_view)>& widthOf);

}  // namespace engine
