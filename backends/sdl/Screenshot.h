#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Expected.h"

namespace backends::sdl {

// A frame as read back from the renderer: rows from the top, four bytes a pixel in the
// order red, green, blue, alpha.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The colour of a pixel; transparent black outside the frame.
  engine::Color At(int x, int y) const;
};

// The screenshot as a PNG file at `path`.
engine::Status SavePng(const Screenshot& screenshot, const std::string& path);

}  // namespace backends::sdl
