#pragma once

#include <string>
#include <string_view>

#include "backends/web/CanvasPainter.h"

namespace backends::web {

// The page's own canvas as the surface a frame is painted on: every call goes to the page's
// drawing side (canvas.js), which keeps the pictures and their tints.
class CanvasSurface final : public Surface {
 public:
  PixelSize Size() override;
  void Clip(const PixelRect& rect) override;
  void Unclip() override;
  void Fill(const PixelRect& rect, float radius, Color color) override;
  void Outline(const PixelRect& rect, float radius, float stroke, Color color) override;
  PixelSize PictureSize(const std::string& name, PixelSize box) override;
  void Picture(const std::string& name, const PixelRect& rect, Color color) override;
  float TextWidth(std::string_view text, int pixels, bool bold) override;
  FontMetrics Metrics(int pixels, bool bold) override;
  void Text(const std::string& text, float x, float baseline, int pixels, bool bold,
            Color color) override;
};

}  // namespace backends::web
