#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Letterbox.h"
#include "engine/TextLayout.h"

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What a frame is painted on, in output pixels from its top-left corner: a window's renderer,
// a browser's canvas, or a test's record of the calls. It knows how to fill, outline, draw a
// picture and a line of text, and how to measure what the text layout needs; where things go
// is worked out once, by the frame's painter (Paint.h), so that every surface shows the game
// alike. Pictures are drawn by the surface at the size they are shown, so they stay sharp at
// any pixel density.
class Surface {
 public:
  virtual ~Surface() = default;

  // The output's size, and how far in from its edges its screen hides things (none on a
  // desktop); painting starts by asking them.
  virtual PixelSize Size() = 0;
  virtual Insets SafeInsets() { return {}; }
  // Until Unclip, nothing is drawn outside the rectangle.
  virtual void Clip(const PixelRect& rect) = 0;
  virtual void Unclip() = 0;
  // A rectangle filled with a colour, its corners rounded by `radius` pixels. An opaque
  // colour without rounded corners replaces what was there.
  virtual void Fill(const PixelRect& rect, float radius, Color color) = 0;
  // An outline `stroke` pixels wide whose outer edge is the rectangle's edge.
  virtual void Outline(const PixelRect& rect, float radius, float stroke, Color color) = 0;
  // The size the picture takes inside a box of the given size, keeping its proportions;
  // zero while it is not there to draw yet (loading, or unreadable).
  virtual PixelSize PictureSize(const std::string& name, PixelSize box) = 0;
  // The picture as PictureSize fitted it into `box`, drawn at `rect`, its colours multiplied by
  // `color`. The rect has the size PictureSize gave, unless the picture is drawn grown or
  // shrunk for a moment: then it is stretched to the rect.
  virtual void Picture(const std::string& name, PixelSize box, const PixelRect& rect,
                       Color color) = 0;
  virtual float TextWidth(std::string_view text, int pixels, bool bold) = 0;
  virtual FontMetrics Metrics(int pixels, bool bold) = 0;
  // One line of text, its left end at x and its baseline at `baseline`; a line that reads right
  // to left has its stretches stand from the right (as VisualRuns orders them).
  virtual void Text(const std::string& text, float x, float baseline, int pixels, bool bold,
                    Color color, bool rightToLeft) = 0;
};

}  // namespace engine
