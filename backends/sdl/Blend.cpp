#include "backends/sdl/Blend.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace backends::sdl {

namespace {

// Bytes blended together: a count known to the compiler, which is what lets it use vector
// instructions where it vectorises only loops it can replace whole; 16 pixels.
constexpr int kRun = 64;

// x / 255, rounded down, exactly for every x up to 255 * 255, without a division.
constexpr std::uint16_t Div255(std::uint16_t x) {
  return static_cast<std::uint16_t>((x + 1 + (x >> 8)) >> 8);
}

constexpr std::uint8_t Blended(std::uint8_t byte, std::uint16_t kept, std::uint8_t over) {
  return static_cast<std::uint8_t>(Div255(static_cast<std::uint16_t>(byte * kept)) + over);
}

}  // namespace

void BlendOver(std::uint8_t* first, int pitch, int width, int height, std::uint32_t over,
               std::uint8_t alpha) {
  // The colour's bytes as they lie in a run, so that no byte is picked out of a pixel.
  std::array<std::uint8_t, kRun> overRun{};
  for (std::size_t i = 0; i < overRun.size(); i += sizeof over)
    std::memcpy(&overRun[i], &over, sizeof over);
  const auto kept = static_cast<std::uint16_t>(255 - alpha);
  const std::size_t bytes = 4 * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = first + static_cast<std::ptrdiff_t>(y) * pitch;
    std::size_t i = 0;
    for (; i + kRun <= bytes; i += kRun) {
      std::array<std::uint8_t, kRun> run;
      std::memcpy(run.data(), row + i, kRun);
      for (std::size_t j = 0; j < run.size(); ++j) run[j] = Blended(run[j], kept, overRun[j]);
      std::memcpy(row + i, run.data(), kRun);
    }
    for (; i < bytes; ++i) row[i] = Blended(row[i], kept, overRun[i % kRun]);
  }
}

}  // namespace backends::sdl
