#pragma once

#include <string>
#include <string_view>

#include "engine/DrawList.h"
#include "engine/Letterbox.h"
#include "engine/TextLayout.h"

namespace backends::web {

using engine::Color;
using engine::DrawList;
using engine::FontMetrics;
using engine::PixelRect;

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What a frame is painted on: a browser's 2D canvas, in device pixels from its top-left
// corner. Pictures are drawn by the browser itself at the size they are shown, so they stay
// sharp at any pixel ratio; text is drawn in the game's web fonts.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual PixelSize Size() = 0;
  virtual void Clip(const PixelRect& rect) = 0;
  virtual void Unclip() = 0;
  // A rectangle filled with a colour, its corners rounded by `radius` pixels.
  virtual void Fill(const PixelRect& rect, float radius, Color color) = 0;
  // An outline `stroke` pixels wide whose outer edge is the rectangle's edge.
  virtual void Outline(const PixelRect& rect, float radius, float stroke, Color color) = 0;
  // The size the picture takes inside a box of the given size, keeping its proportions;
  // zero while it is not there to draw yet (loading, or unreadable).
  virtual PixelSize PictureSize(const std::string& name, PixelSize box) = 0;
  // The picture stretched to the rectangle, its colours multiplied by `color`.
  virtual void Picture(const std::string& name, const PixelRect& rect, Color color) = 0;
  virtual float TextWidth(std::string_view text, int pixels, bool bold) = 0;
  virtual FontMetrics Metrics(int pixels, bool bold) = 0;
  // One line of text, its left end at x and its baseline at `baseline`.
  virtual void Text(const std::string& text, float x, float baseline, int pixels, bool bold,
                    Color color) = 0;
};

// Paints a frame on the surface the way the desktop window shows it: the design canvas
// letterboxed in the middle between bars, every item of the list on it in order, nothing
// past its edges.
void PaintFrame(const DrawList& items, Surface& surface);

}  // namespace backends::web
