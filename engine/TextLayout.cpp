#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/TextFit.h"

namespace engine {

namespace {

int ToPixels(float units, float scale) {
  return static_cast<int>(std::lround(units * scale));
}

// Half a length in whole pixels, the fraction dropped as integer division drops it, so that a
// text or caret an odd number of pixels shorter than its room sits half a pixel high.
int Half(float length) {
  return static_cast<int>(length / 2);
}

}  // namespace

int FontPixels(float fontSize, float scale) {
  return std::max(1, ToPixels(fontSize, scale));
}

TextLayout LayOutText(const PixelRect& box, const TextDraw& text, float scale,
                      const FontMetrics& font,
                      const std::function<int(std::string_view)>& widthOf) {
  const int pad = ToPixels(text.padding, scale);
  // A field being edited keeps the caret's room while the caret blinks off, so that its text
  // stands still.
  const bool caretRoom = text.caret || text.editing;
  const int caretWidth = caretRoom ? std::max(1, ToPixels(drawing::kCaretWidth, scale)) : 0;
  const int caretGap = caretRoom ? std::max(1, ToPixels(drawing::kCaretGap, scale)) : 0;
  const int room = box.width - 2 * pad - caretWidth - caretGap;

  std::vector<std::string> lines;
  if (!text.text.empty() && room > 0) {
    if (text.wrap) {
      lines = WrapToWidth(text.text, room, widthOf);
    } else if (std::string fitted = text.editing
                                        ? ShortenStartToWidth(text.text, room, widthOf)
                                        : ShortenToWidth(text.text, room, widthOf, text.keptTail);
               !fitted.empty()) {
      lines.push_back(std::move(fitted));
    }
  }
  if (lines.empty()) lines.emplace_back();  // where the caret of an empty text stands

  TextLayout layout;
  const int top =
      text.wrap ? box.y : box.y + Half(static_cast<float>(box.height) - font.lineHeight);
  int caretX = 0;
  int caretLineTop = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineTop =
        top + static_cast<int>(std::lround(static_cast<float>(i) * font.lineHeight));
    const int width = lines[i].empty() ? 0 : widthOf(lines[i]);
    // The last line is aligned with its caret after it: the gap only after some text.
    const bool last = i + 1 == lines.size();
    const int gap = width > 0 ? caretGap : 0;
    const int used = width + (last ? gap + caretWidth : 0);
    int x = box.x + pad;
    if (text.align == TextAlign::Centre) x = box.x + (box.width - used) / 2;
    if (text.align == TextAlign::Right) x = box.x + box.width - pad - used;
    if (last) {
      caretX = x + width + gap;
      caretLineTop = lineTop;
    }
    if (!lines[i].empty())
      layout.lines.push_back(
          {std::move(lines[i]), x, lineTop, static_cast<float>(lineTop) + font.ascent});
  }

  if (text.caret) {
    const int caretHeight = std::min(FontPixels(text.fontSize, scale), box.height);
    layout.caret =
        PixelRect{caretX, caretLineTop + Half(font.lineHeight - static_cast<float>(caretHeight)),
                  caretWidth, caretHeight};
  }
  return layout;
}

}  // namespace engine
