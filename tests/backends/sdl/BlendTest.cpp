// A translucent colour blended by the backend's own loop gives exactly the pixels SDL's
// software renderer gives for the same rectangle, in both layouts windows use here, over every
// byte value, for runs that end inside a row and rows that are part of a wider surface.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/Blend.h"

namespace {

struct BlendCase {
  const char* name;
  Uint32 format;
  SDL_Color color;
  SDL_Rect area;  // on a 61 x 9 surface
};

void PrintTo(const BlendCase& printed, std::ostream* out) {
  *out << printed.name;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every byte value, in a pattern that differs from pixel to pixel and channel to channel.
Surface Patterned(Uint32 format) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 61, 9, 32, format), SDL_FreeSurface);
  auto* bytes = static_cast<Uint8*>(surface->pixels);
  for (int i = 0; i < surface->pitch * surface->h; ++i)
    bytes[i] = static_cast<Uint8>(i * 37 + i / 256);
  // The byte a layout without alpha leaves unused stays as SDL keeps it: nought.
  if (surface->format->Amask == 0)
    for (int i = 0; i < surface->w * surface->h; ++i)
      reinterpret_cast<Uint32*>(bytes)[i] &=
          surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  return surface;
}

class Blend : public testing::TestWithParam<BlendCase> {};

TEST_P(Blend, GivesSdlsOwnPixels) {
  const BlendCase c = GetParam();
  Surface bySdl = Patterned(c.format);
  Surface ours = Patterned(c.format);
  ASSERT_TRUE(bySdl && ours) << SDL_GetError();

  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
  SDL_RenderFillRect(renderer, &c.area);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);

  const auto premultiplied = [&](Uint8 channel) {
    return static_cast<Uint8>(channel * c.color.a / 255);
  };
  const Uint32 over = SDL_MapRGBA(ours->format, premultiplied(c.color.r), premultiplied(c.color.g),
                                  premultiplied(c.color.b), c.color.a);
  backends::sdl::BlendOver(
      static_cast<Uint8*>(ours->pixels) + c.area.y * ours->pitch + 4 * c.area.x, ours->pitch,
      c.area.w, c.area.h, over, c.color.a);

  for (int y = 0; y < ours->h; ++y)
    for (int x = 0; x < ours->w; ++x) {
      Uint32 expected;
      Uint32 actual;
      const int at = y * ours->pitch + 4 * x;
      std::memcpy(&expected, static_cast<Uint8*>(bySdl->pixels) + at, 4);
      std::memcpy(&actual, static_cast<Uint8*>(ours->pixels) + at, 4);
      ASSERT_EQ(actual, expected) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blend,
    testing::Values(
        BlendCase{"ShadeOverAll", SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 77}, {0, 0, 61, 9}},
        BlendCase{"NearlyOpaque", SDL_PIXELFORMAT_ARGB8888, {250, 128, 3, 254}, {0, 0, 61, 9}},
        BlendCase{"FaintestInAPart", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 1}, {5, 2, 37, 5}},
        BlendCase{"HalfWithoutAlpha", SDL_PIXELFORMAT_RGB888, {40, 200, 90, 128}, {0, 0, 61, 9}},
        BlendCase{"OtherOrderInAPart", SDL_PIXELFORMAT_ABGR8888, {10, 20, 30, 200}, {3, 1, 17, 7}}),
    [](const testing::TestParamInfo<BlendCase>& param) { return std::string(param.param.name); });

}  // namespace
