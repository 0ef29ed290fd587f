#include "backends/web/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/TextFit.h"

namespace backends::web {

using engine::DrawItem;
using engine::FocusRingDraw;
using engine::ImageDraw;
using engine::Letterbox;
using engine::Rect;
using engine::TextAlign;
using engine::TextDraw;
using namespace engine::drawing;

namespace {

int ToPixels(float units, float scale) {
  return static_cast<int>(std::lround(units * scale));
}

class Painter {
 public:
  Painter(Surface& surface, const Letterbox& letterbox)
      : surface_(surface), letterbox_(letterbox), scale_(letterbox.Scale()) {}

  void Image(const PixelRect& box, const ImageDraw& image) {
    if (!image.picture.Empty()) {
      const PixelSize fitted = surface_.PictureSize(image.picture.name, {box.width, box.height});
      if (fitted.width > 0 && fitted.height > 0)
        surface_.Picture(image.picture.name,
                         {box.x + (box.width - fitted.width) / 2,
                          box.y + (box.height - fitted.height) / 2, fitted.width, fitted.height},
                         image.color);
      return;
    }
    surface_.Fill(box, static_cast<float>(letterbox_.CornerRadius(box, image.cornerRadius)),
                  image.color);
  }

  void Ring(const Rect& rect, float cornerRadius) {
    const auto [box, radius, stroke] = letterbox_.FocusRing(rect, cornerRadius);
    if (box.width <= 0 || box.height <= 0) return;
    surface_.Outline(box, static_cast<float>(radius), static_cast<float>(stroke), kFocusColor);
  }

  // As in the desktop window: a single line sits in the middle of its rectangle, shortened
  // with an ellipsis when it is too long; a paragraph reads from the top; the caret follows
  // the text.
  void Text(const PixelRect& box, const TextDraw& text) {
    const int pixels = std::max(1, ToPixels(text.fontSize, scale_));
    const FontMetrics font = surface_.Metrics(pixels, text.bold);
    const int pad = ToPixels(text.padding, scale_);
    const int caretWidth = text.caret ? std::max(1, ToPixels(kCaretWidth, scale_)) : 0;
    const int caretGap = text.caret ? std::max(1, ToPixels(kCaretGap, scale_)) : 0;
    const int room = box.width - 2 * pad - caretWidth - caretGap;
    const auto widthOf = [&](std::string_view part) {
      return static_cast<int>(std::ceil(surface_.TextWidth(part, pixels, text.bold)));
    };

    std::vector<std::string> lines;
    if (!text.text.empty() && room > 0) {
      if (text.wrap) {
        lines = engine::WrapToWidth(text.text, room, widthOf);
      } else if (std::string fitted = engine::ShortenToWidth(text.text, room, widthOf);
                 !fitted.empty()) {
        lines.push_back(std::move(fitted));
      }
    }

    const float top = text.wrap ? static_cast<float>(box.y)
                                : static_cast<float>(box.y) +
                                      (static_cast<float>(box.height) - font.lineHeight) / 2;
    float caretX = static_cast<float>(box.x + pad);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int width = widthOf(lines[i]);
      const int used = width + (text.caret ? caretGap + caretWidth : 0);
      int x = box.x + pad;
      if (text.align == TextAlign::Centre) x = box.x + (box.width - used) / 2;
      if (text.align == TextAlign::Right) x = box.x + box.width - pad - used;
      const float lineTop = top + static_cast<float>(i) * font.lineHeight;
      surface_.Text(lines[i], static_cast<float>(x), lineTop + font.ascent, pixels, text.bold,
                    text.color);
      caretX = static_cast<float>(x + width + caretGap);
    }

    if (text.caret) {
      const int caretHeight = std::min(pixels, box.height);
      const float caretTop = top + (font.lineHeight - static_cast<float>(caretHeight)) / 2;
      surface_.Fill({static_cast<int>(std::lround(caretX)), static_cast<int>(std::lround(caretTop)),
                     caretWidth, caretHeight},
                    0, text.color);
    }
  }

 private:
  Surface& surface_;
  const Letterbox& letterbox_;
  float scale_;
};

}  // namespace

void PaintFrame(const DrawList& items, Surface& surface) {
  const PixelSize size = surface.Size();
  const Letterbox letterbox(size.width, size.height);
  surface.Fill({0, 0, size.width, size.height}, 0, kBarColor);
  const PixelRect canvas = letterbox.Canvas();
  if (canvas.width <= 0 || canvas.height <= 0) return;
  surface.Fill(canvas, 0, kCanvasColor);

  // Whatever reaches past the canvas stays out of the bars.
  surface.Clip(canvas);
  Painter painter(surface, letterbox);
  for (const DrawItem& item : items) {
    std::visit(
        [&](const auto& what) {
          using What = std::decay_t<decltype(what)>;
          if constexpr (std::is_same_v<What, FocusRingDraw>) {
            painter.Ring(item.rect, what.cornerRadius);
          } else {
            const PixelRect box = letterbox.Snap(item.rect);
            if (box.width <= 0 || box.height <= 0) return;
            if constexpr (std::is_same_v<What, ImageDraw>) {
              painter.Image(box, what);
            } else {
              painter.Text(box, what);
            }
          }
        },
        item.what);
  }
  surface.Unclip();
}

}  // namespace backends::web
