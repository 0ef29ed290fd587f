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

// How far in from each edge of an output its screen hides what is drawn or takes no touch there
// (a notch, rounded corners, a phone's home indicator), in output pixels. A desktop window has
// none.
struct Insets {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

// The screens' canvas fitted to an output of some pixel size (a window, a browser's canvas).
// The design size (720 x 1280 units, turned to 1280 x 720 where the output's safe part is wider
// than tall) fits the safe part as large as it goes, and the canvas takes the whole output at
// that scale, so a screen's background reaches every edge and the screens lay themselves out
// on whatever room there is. Only past 21:9 does the canvas stop growing, with bars of the
// output left on both sides of it. Pixels count from the output's top-left corner, y downwards;
// world units from the canvas's centre, y upwards.
class Letterbox {
 public:
  Letterbox(int outputWidth, int outputHeight, Insets safe = {}) {
    const float width = static_cast<float>(std::max(0, outputWidth));
    const float height = static_cast<float>(std::max(0, outputHeight));
    const float safeWidth = std::max(0.0f, width - static_cast<float>(safe.left + safe.right));
    const float safeHeight = std::max(0.0f, height - static_cast<float>(safe.top + safe.bottom));
    const bool wide = safeWidth > safeHeight;
    const Vec2 design =
        wide ? Vec2{kCanvasHeight, kCanvasWidth} : Vec2{kCanvasWidth, kCanvasHeight};
    scale_ = std::min(safeWidth / design.x, safeHeight / design.y);
    if (!(scale_ > 0)) {
      // A minimised window shows nothing, and has nothing to point at.
      scale_ = 0;
      canvas_ = {kCanvasWidth, kCanvasHeight};
      origin_ = {width / 2, height / 2};
      safe_ = {{0, 0}, canvas_};
      return;
    }
    canvas_ = {std::min(width / scale_, kCanvasLongest), std::min(height / scale_, kCanvasLongest)};
    // Where the canvas stops short of the output, it stands over the middle of the safe part.
    const auto centre = [&](float output, float before, float after, float canvas) {
      const float half = canvas * scale_ / 2;
      const float middle = before + (output - before - after) / 2;
      return std::clamp(middle, std::min(half, output - half), std::max(half, output - half));
    };
    origin_ = {
        centre(width, static_cast<float>(safe.left), static_cast<float>(safe.right), canvas_.x),
        centre(height, static_cast<float>(safe.top), static_cast<float>(safe.bottom), canvas_.y)};
    const Vec2 topLeft = ToWorld({static_cast<float>(safe.left), static_cast<float>(safe.top)});
    const Vec2 bottomRight =
        ToWorld({width - static_cast<float>(safe.right), height - static_cast<float>(safe.bottom)});
    const float left = std::max(topLeft.x, -canvas_.x / 2);
    const float right = std::min(bottomRight.x, canvas_.x / 2);
    const float top = std::min(topLeft.y, canvas_.y / 2);
    const float bottom = std::max(bottomRight.y, -canvas_.y / 2);
    safe_ = {{(left + right) / 2, (top + bottom) / 2}, {right - left, top - bottom}};
  }

  // Output pixels per design unit.
  float Scale() const { return scale_; }

  // The canvas, in world units: all of the output that the screens draw on.
  Rect World() const { return {{0, 0}, canvas_}; }
  // The part of the canvas the output's insets leave clear, where everything a player reads or
  // presses goes.
  Rect SafeArea() const { return safe_; }

  Vec2 ToPixels(Vec2 world) const {
    return {origin_.x + world.x * scale_, origin_.y - world.y * scale_};
  }

  Vec2 ToWorld(Vec2 pixel) const {
    if (scale_ <= 0) return {};
    return {(pixel.x - origin_.x) / scale_, (origin_.y - pixel.y) / scale_};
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

  PixelRect Canvas() const { return scale_ > 0 ? Snap(World()) : PixelRect{}; }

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

  friend bool operator==(const Letterbox&, const Letterbox&) = default;

 private:
  float scale_ = 0;
  Vec2 canvas_;
  Vec2 origin_;  // where the world's origin is, in output pixels
  Rect safe_;
};

}  // namespace engine
