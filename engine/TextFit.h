#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The text as it is drawn in `room` pixels: unchanged when it fits, otherwise its longest
// start that fits with a trailing ellipsis "…", cut at a character boundary (never inside
// a UTF-8 sequence) and without the spaces before the ellipsis. Empty when not even the
// ellipsis fits. `widthOf` measures a line in pixels.
std::string ShortenToWidth(std::string_view text, int room,
                           const std::function<int(std::string_view)>& widthOf);

}  // namespace engine
