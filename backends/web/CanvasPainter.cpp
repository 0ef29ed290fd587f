/*
 * Paints a frame's draw list on a surface in layers: the bars over the whole surface, the canvas
 * colour, then the items in list order, so later ones cover earlier ones. PaintFrame works out the
 * letterbox, clips to the canvas and passes each item by its kind to Painter, which turns it into
 * calls on the surface.
 */
#include "backends/web/CanvasPainter.h"

#include <cmath>

#include "engine/TextLayout.h"

namespace backends::web {

using engine::DrawItem;
using engine::FocusRingDraw;
using engine::ImageDraw;
using engine::Letterbox;
using engine::Rect;
using engine::TextDraw;
using namespace engine::drawing;

namespace {

// Lives for one frame: it keeps references to the surface and the letterbox, so both must outlast
// it.
class Painter {
 public:
  Painter(Surface& surface, const Letterbox& letterbox)
      : surface_(surface), letterbox_(letterbox), scale_(letterbox.Scale()) {}

  void Image(const PixelRect& box, const ImageDraw& image) {
    if (!image.picture.Empty()) {
      // The fitted picture is centred in its box: one of 60 x 60 in a box of 100 x 60 starts 20
      // pixels in. One with no size yet draws nothing, not even the plain fill used for items
      // without a picture.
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

  // The lines and the caret where the core lays them out, as in the desktop window; each line
  // is drawn at its baseline.
  void Text(const PixelRect& box, const TextDraw& text) {
    const int pixels = engine::FontPixels(text.fontSize, scale_);
    const engine::TextLayout layout = engine::LayOutText(
        box, text, scale_, surface_.Metrics(pixels, text.bold), [&](std::string_view part) {
          // Rounded up, so that the layout does not reckon a part narrower than it was measured.
          return static_cast<int>(std::ceil(surface_.TextWidth(part, pixels, text.bold)));
        });
    for (const engine::TextLayout::Line& line : layout.lines)
      surface_.Text(line.text, static_cast<float>(line.x), line.baseline, pixels, text.bold,
                    text.color);
    if (layout.caret) surface_.Fill(*layout.caret, 0, text.color);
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
  // Returning before Clip leaves no clip behind to undo.
  if (canvas.width <= 0 || canvas.height <= 0) return;
  surface.Fill(canvas, 0, kCanvasColor);

  // Whatever reaches past the canvas stays out of the bars.
  surface.Clip(canvas);
  Painter painter(surface, letterbox);
  for (const DrawItem& item : items) {
    std::visit(
        [&](const auto& what) {
          using What = std::decay_t<decltype(what)>;
          // The ring takes the item's own rectangle, as FocusRing works out the pixel box itself;
          // other kinds are snapped to pixels first.
          if constexpr (std::is_same_v<What, FocusRingDraw>) {
            painter.Ring(item.rect, what.cornerRadius);
          } else {
            const PixelRect box = letterbox.Snap(item.rect);
            // Leaves only this item's visit; the loop goes on with the next.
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
