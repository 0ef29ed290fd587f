#pragma once

#include <string>
#include <string_view>

#include "engine/Surface.h"

namespace backends::web {

// The page's safe-area insets (its notch, rounded corners and home indicator, which
// `viewport-fit=cover` lets the canvas reach), in the canvas's pixels.
engine::Insets PageSafeInsets();

// The page's own canvas as the surface a frame is painted on: every call goes to the page's
// drawing side (canvas.js), which keeps the pictures and their tints.
class CanvasSurface final : public engine::Surface {
 public:
  engine::PixelSize Size() override;
  engine::Insets SafeInsets() override { return PageSafeInsets(); }
  void Clip(const engine::PixelRect& rect) override;
  void Unclip() override;
  void Fill(const engine::PixelRect& rect, float radius, engine::Color color) override;
  void Outline(const engine::PixelRect& rect, float radius, float stroke,
               engine::Color color) override;
  engine::PixelSize PictureSize(const std::string& name, engine::PixelSize box) override;
  // The page fits the picture itself, into the rectangle it is drawn at.
  void Picture(const std::string& name, engine::PixelSize box, const engine::PixelRect& rect,
               engine::Color color) override;
  float TextWidth(std::string_view text, int pixels, bool bold) override;
  engine::FontMetrics Metrics(int pixels, bool bold) override;
  void Text(const std::string& text, float x, float baseline, int pixels, bool bold,
            engine::Color color, bool rightToLeft) override;
};

}  // namespace backends::web
