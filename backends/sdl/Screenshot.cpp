/*
 * Looks up single pixels of a captured frame and writes the whole frame as a PNG, both taking rows
 * as packed without padding, width * 4 bytes each.
 */
#include "backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace backends::sdl {

using engine::Error;

engine::Color Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In a frame 450 wide, pixel (2, 1) starts at byte (450 + 2) * 4 = 1808.
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  const auto channel = [&](std::size_t i) { return static_cast<float>(rgba[at + i]) / 255.0f; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

engine::Status SavePng(const Screenshot& screenshot, const std::string& path) {
  // SDL gets only a pointer and dimensions, so a shorter buffer would be read past its end.
  if (screenshot.rgba.size() != static_cast<std::size_t>(screenshot.width) * screenshot.height * 4)
    return Error{"the screenshot's pixels do not match its size"};
  // The surface borrows the vector's pixels, so freeing it leaves them in place.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(screenshot.rgba.data()), screenshot.width, screenshot.height, 32,
      screenshot.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{std::string("cannot wrap the screenshot: ") + SDL_GetError()};
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return Error{"cannot write " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace backends::sdl
