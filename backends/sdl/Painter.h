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

// Paints frames into an SDL renderer at the output's real pixel size, and shows them. It is
// the renderer's drawing surface for the engine's painter (engine/Paint.h): every picture,
// shape and line of text is rasterised at the size it is shown at and kept as a texture until
// it has gone unused for a while (a picture grown or shrunk for a moment is stretched from the
// one made at its size at rest). The frame shown is kept from one to the next (in the
// window's own pixels on the software renderer, which SDL keeps; in a texture on the
// accelerated one, whose screen buffers are not kept), so a frame paints and shows only what
// changed, and nothing when nothing did.
class Painter {
 public:
  // Fails when the fonts cannot be read from <assets>/fonts.
  static engine::Expected<std::unique_ptr<Painter>> Create(SDL_Renderer& renderer,
                                                           std::string assetsDirectory);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Paints the list over the frame shown before and shows the parts that changed, which it
  // returns; with `whole`, all of the frame (the window lost what it showed).
  std::vector<engine::PixelRect> Show(const engine::DrawList& items, bool whole);
  // The frame last shown, as rows from the top of four bytes a pixel in the order red, green,
  // blue, alpha, `pitch` bytes a row, at the output's size (painted again first where that
  // changed since).
  engine::Status Read(std::uint8_t* rgba, int pitch);
  // Drops every texture, after the renderer lost them (a device reset).
  void ForgetTextures();

  // The pictures the screens will show later (Engine::ShowLater), in place of those given
  // before. MakeOneLater makes the next one not made yet, for the size it will be shown at
  // on the output as it is now, and says whether there was one; a picture made so is kept
  // until another list replaces its own, however long it waits to be shown.
  void ShowLater(std::vector<engine::PictureLater> pictures);
  bool MakeOneLater();

 private:
  struct State;
  explicit Painter(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace backends::sdl
