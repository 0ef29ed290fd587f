#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Expected.h"
#include "engine/Letterbox.h"

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Renderer;

namespace backends::sdl {

using engine::DrawList;
using engine::Expected;
using engine::Letterbox;
using engine::PixelRect;

// Paints frames into an SDL renderer at the output's real pixel size. Every picture, shape
// and line of text is rasterised at the size it is shown at and kept as a texture until it
// has gone unused for a while.
class Painter {
 public:
  // Fails when the fonts cannot be read from <assets>/fonts.
  static Expected<std::unique_ptr<Painter>> Create(SDL_Renderer& renderer,
                                                   std::string assetsDirectory);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Bars, canvas and items, into the renderer's current target; the caller presents.
  void Paint(const DrawList& items, const Letterbox& letterbox);
  // Drops every texture, after the renderer lost them (a device reset).
  void ForgetTextures();

 private:
  struct State;
  explicit Painter(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace backends::sdl
