/*
 * Passes a frame's drawing and measuring on to the page's functions. Colours are split into three
 * whole numbers and a separate alpha, strings go over as C strings, and sizes, insets and font
 * metrics come back through pointers to local values. Nothing is kept here between calls.
 */
#include "backends/web/CanvasSurface.h"

#include <algorithm>
#include <cmath>

#include "backends/web/PageCalls.h"

namespace backends::web {

using engine::Color;
using engine::FontMetrics;
using engine::PixelRect;
using engine::PixelSize;

namespace {

// Clamped before scaling, so a component outside 0 to 1 cannot leave the range 0 to 255: 0.5 gives
// 127.5, rounded to 128, and 1.2 gives 255.
int Byte(float component) {
  return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

// Stays a fraction from 0 to 1, unlike the colour components.
float Alpha(const Color& color) {
  return std::clamp(color.a, 0.0f, 1.0f);
}

}  // namespace

PixelSize CanvasSurface::Size() {
  PixelSize size;
  tickrow_canvas_size(&size.width, &size.height);
  return size;
}

engine::Insets PageSafeInsets() {
  engine::Insets insets;
  tickrow_safe_insets(&insets.top, &insets.right, &insets.bottom, &insets.left);
  return insets;
}

void CanvasSurface::Clip(const PixelRect& rect) {
  tickrow_clip(rect.x, rect.y, rect.width, rect.height);
}

void CanvasSurface::Unclip() {
  tickrow_unclip();
}

void CanvasSurface::Fill(const PixelRect& rect, float radius, Color color) {
  tickrow_fill(rect.x, rect.y, rect.width, rect.height, radius, Byte(color.r), Byte(color.g),
               Byte(color.b), Alpha(color));
}

void CanvasSurface::Outline(const PixelRect& rect, float radius, float stroke, Color color) {
  tickrow_outline(rect.x, rect.y, rect.width, rect.height, radius, stroke, Byte(color.r),
                  Byte(color.g), Byte(color.b), Alpha(color));
}

PixelSize CanvasSurface::PictureSize(const std::string& name, PixelSize box) {
  PixelSize size;
  tickrow_picture_size(name.c_str(), box.width, box.height, &size.width, &size.height);
  return size;
}

// Tinted at the size it has in its box, whatever size it is drawn at for a moment.
void CanvasSurface::Picture(const std::string& name, PixelSize box, const PixelRect& rect,
                            Color color) {
  // The size in the box goes along with the rectangle, so the two may differ while the tint's size
  // stays put.
  const PixelSize fitted = PictureSize(name, box);
  tickrow_picture(name.c_str(), rect.x, rect.y, rect.width, rect.height, fitted.width,
                  fitted.height, Byte(color.r), Byte(color.g), Byte(color.b), Alpha(color));
}

float CanvasSurface::TextWidth(std::string_view text, int pixels, bool bold) {
  // A string_view need not end in a zero byte, so the text is copied into a string first; the copy
  // lasts until the call returns.
  return static_cast<float>(tickrow_text_width(std::string(text).c_str(), pixels, bold));
}

FontMetrics CanvasSurface::Metrics(int pixels, bool bold) {
  FontMetrics metrics;
  tickrow_font_metrics(pixels, bold, &metrics.ascent, &metrics.lineHeight);
  return metrics;
}

void CanvasSurface::Text(const std::string& text, float x, float baseline, int pixels, bool bold,
                         Color color, bool rightToLeft) {
  tickrow_text(text.c_str(), x, baseline, pixels, bold, Byte(color.r), Byte(color.g), Byte(color.b),
               Alpha(color), rightToLeft);
}

}  // namespace backends::web
