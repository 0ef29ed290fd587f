#pragma once

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace engine {

// A rectangle of whole output pixels, from its top-left corner, y downwards.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The design canvas fitted into an output of some pixel size (a window, a browser's canvas): as
// large as it goes, centred, the rest left to the bars. Pixels count from the output's top-left
// corner, y downwards.
class Letterbox {
 public:
  Letterbox(int outputWidth, int outputHeight)
      : scale_(std::max(0.0f, std::min(static_cast<float>(outputWidth) / kCanvasWidth,
                                       static_cast<float>(outputHeight) / kCanvasHeight))),
        offsetX_((static_cast<float>(outputWidth) - kCanvasWidth * scale_) / 2),
        offsetY_((static_cast<float>(outputHeight) - kCanvasHeight * scale_) / 2) {}

  // Output pixels per design unit.
  float Scale() const { return scale_; }

  Vec2 ToPixels(Vec2 world) const {
    return {offsetX_ + (world.x + kCanvasWidth / 2) * scale_,
            offsetY_ + (kCanvasHeight / 2 - world.y) * scale_};
  }

  Vec2 ToWorld(Vec2 pixel) const {
    if (scale_ <= 0) return {};  // a minimised window shows no canvas to point at
    return {(pixel.x - offsetX_) / scale_ - kCanvasWidth / 2,
            kCanvasHeight / 2 - (pixel.y - offsetY_) / scale_};
  }

  // Edges are rounded to whole pixels one by one, so that rectangles that touch in the
  // design touch on screen too, without a gap or an overlap.
  PixelRect Snap(const Rect& world) const {
    const Vec2 topLeft = ToPixels({world.Left(), world.Top()});
    const Vec2 bottomRight = ToPixels({world.Right(), world.Bottom()});
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    return {left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
            static_cast<int>(std::lround(bottomRight.y)) - top};
  }

  PixelRect Canvas() const { return Snap(kCanvasRect); }

  // A rounded rectangle's corner radius in output pixels: at most half the shorter side, where
  // the rounded ends meet.
  int CornerRadius(const PixelRect& box, float radius) const {
    return std::max(0, std::min(static_cast<int>(std::lround(radius * scale_)),
                                std::min(box.width, box.height) / 2));
  }

  // The keyboard focus's ring around an element's rectangle: its outer edge `kRingGap` plus
  // `kRingWidth` outside the element, its corners following the element's, its stroke at
  // least a pixel wide.
  struct Ring {
    PixelRect box;
    int radius = 0;
    int stroke = 0;
  };
  Ring FocusRing(const Rect& element, float cornerRadius) const {
    const float grow = drawing::kRingGap + drawing::kRingWidth;
    const PixelRect box =
        Snap({element.centre, {element.size.x + 2 * grow, element.size.y + 2 * grow}});
    const int stroke = std::max(1, static_cast<int>(std::lround(drawing::kRingWidth * scale_)));
    return {box, CornerRadius(box, cornerRadius + grow), stroke};
  }

 private:
  float scale_;
  float offsetX_;
  float offsetY_;
};

}  // namespace engine
