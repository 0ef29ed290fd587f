#pragma once

#include <algorithm>

namespace engine {

// The coordinate model of every screen. Screens are laid out in design units on a canvas that
// takes the shape of the output it is shown on (Letterbox.h): it always holds the design size,
// 720 x 1280 units on an output taller than wide and 1280 x 720 on one wider than tall, and
// reaches further along one side where the output is longer, up to 21:9. World coordinates have
// their origin at the centre of the canvas, x to the right and y upwards: on a 720 x 1280 canvas
// x runs from -360 to 360 and y from -640 to 640. z is carried along with the positions and
// plays no part in drawing order.
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;
// The canvas's longest side: 21:9 of its shortest.
inline constexpr float kCanvasLongest = kCanvasWidth * 21 / 9;

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

// An axis-aligned rectangle in world units, by its centre and size.
struct Rect {
  Vec2 centre;
  Vec2 size;

  float Left() const { return centre.x - size.x / 2; }
  float Right() const { return centre.x + size.x / 2; }
  float Bottom() const { return centre.y - size.y / 2; }
  float Top() const { return centre.y + size.y / 2; }
  bool Contains(Vec2 p) const {
    return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top();
  }
  bool Overlaps(const Rect& other) const {
    return Left() < other.Right() && other.Left() < Right() && Bottom() < other.Top() &&
           other.Bottom() < Top();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as red, green, blue and alpha from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

// A colour from its 0xRRGGBB value and an alpha.
constexpr Color Rgb(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

inline Color Lerp(Color from, Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
