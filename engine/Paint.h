#pragma once

#include <vector>

#include "engine/DrawList.h"
#include "engine/Letterbox.h"
#include "engine/Surface.h"

namespace engine {

// Paints a whole frame on the surface as every backend shows it: the canvas fitted to the
// surface's size and insets (Letterbox.h), bars beside it where it stops short, every item of
// the list on it in order, nothing past its edges. What lies under an opaque rectangle that covers
// the whole canvas cannot be seen, so painting starts at the last such one: a screen on top of
// another hides it.
void PaintFrame(const DrawList& items, Surface& surface);

// Paints one frame after another on a surface that keeps its pixels from each to the next (a
// window's kept frame, a browser's canvas), painting again only what changed: the parts of
// the canvas where an item of the list painted last is gone, has moved or looks different,
// or where a new one lies. There, everything is painted again as PaintFrame paints it, so the
// pixels are exactly those of a whole frame. A list that did not change paints nothing.
class FramePainter {
 public:
  // Paints `items` and returns the parts of the output it painted: none when nothing changed,
  // all of it for the first frame, after Forget() and when the output's size or insets
  // changed.
  std::vector<PixelRect> Paint(DrawList items, Surface& surface);
  // The surface no longer shows the last frame (it lost its pixels, or what it kept is no
  // longer on the screen): the next one is painted whole.
  void Forget() { kept_ = false; }
  // The list painted last.
  const DrawList& Shown() const { return shown_; }

 private:
  DrawList shown_;
  PixelSize size_;
  Insets safe_;
  bool kept_ = false;
};

}  // namespace engine
