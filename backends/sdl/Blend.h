#pragma once

#include <cstdint>

namespace backends::sdl {

// A translucent colour laid over a block of 32-bit pixels with the arithmetic of SDL's own
// software renderer, so that the pixels are exactly the ones it would blend: each byte of a
// pixel becomes (255 - alpha) * byte / 255, rounded down, plus the colour's byte, already
// multiplied by its alpha. SDL works a pixel and a channel at a time; the board's panel, the
// result's shade and anything fading lay such a colour over large parts of the canvas, which
// at 4K took most of a frame. Here the bytes go in runs the compiler turns into vector
// instructions, about four times as fast.
//
// `over`: the premultiplied colour as a pixel of the block's format; `alpha`: its opacity;
// `first`: the block's first pixel; `pitch`: bytes from one row to the next.
void BlendOver(std::uint8_t* first, int pitch, int width, int height, std::uint32_t over,
               std::uint8_t alpha);

}  // namespace backends::sdl
