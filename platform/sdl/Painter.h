#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Expected.h"
#include "platform/sdl/Letterbox.h"

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
struct SDL_Renderer;

namespace platform::sdl {

// A draw item with what it needs of its element taken out at the time it was drawn, so that
// the same frame can be painted again after the element is gone.
struct PaintItem {
  Rect rect;
  std::variant<ImageDraw, TextDraw, FocusRingDraw> what;
  float sidePadding = 0;       // a text input keeps its text off the field's edges
  float ringCornerRadius = 0;  // a focus ring follows the corners of its element's image
};

using PaintList = std::vector<PaintItem>;

PaintList PrepareFrame(const DrawList& list);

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
  void Paint(const PaintList& items, const Letterbox& letterbox);
  // Drops every texture, after the renderer lost them (a device reset).
  void ForgetTextures();

 private:
  struct State;
  explicit Painter(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace platform::sdl
