#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/TextFit.h"
#include "engine/Utf8.h"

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

// How a stretch of a line reads as it is laid out: its level in Unicode's bidirectional
// algorithm, 0 for left to right, 1 for right to left, 2 for left to right inside a text that
// reads right to left (or for a number that follows right-to-left letters).
struct Stretch {
  std::size_t start;
  std::size_t end;
  int level;
};

// The stretches of a line in the order they are written, each as long as it can be.
std::vector<Stretch> StretchesOf(std::string_view line, bool rightToLeft) {
  using utf8::Direction;
  // Each cluster's own direction: its first character's, a digit taking left to right after
  // left-to-right letters (or at the start of a left-to-right line).
  const std::vector<std::size_t> clusters = utf8::ClusterBoundaries(line);
  const std::size_t count = clusters.size() - 1;
  std::vector<Direction> kinds(count);
  Direction strong = rightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
  for (std::size_t i = 0; i < count; ++i) {
    kinds[i] = utf8::DirectionOf(utf8::Decode(line, clusters[i]).code);
    if (kinds[i] == Direction::Digit && strong == Direction::LeftToRight)
      kinds[i] = Direction::LeftToRight;
    if (kinds[i] == Direction::LeftToRight || kinds[i] == Direction::RightToLeft) strong = kinds[i];
  }
  // Spaces and punctuation between two stretches of one direction take it (a number counting
  // as right to left there); anywhere else, the line's.
  const auto side = [](Direction d) {
    return d == Direction::LeftToRight ? Direction::LeftToRight : Direction::RightToLeft;
  };
  const Direction own = rightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
  for (std::size_t i = 0; i < count;) {
    if (kinds[i] != Direction::Neutral) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < count && kinds[end] == Direction::Neutral) ++end;
    const Direction before = i == 0 ? own : side(kinds[i - 1]);
    const Direction after = end == count ? own : side(kinds[end]);
    std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(i),
              kinds.begin() + static_cast<std::ptrdiff_t>(end), before == after ? before : own);
    i = end;
  }
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < count; ++i) {
    const int level = kinds[i] == Direction::Digit         ? 2
                      : kinds[i] == Direction::RightToLeft ? 1
                      : rightToLeft                        ? 2
                                                           : 0;
    if (stretches.empty() || stretches.back().level != level) {
      stretches.push_back({clusters[i], clusters[i + 1], level});
    } else {
      stretches.back().end = clusters[i + 1];
    }
  }
  return stretches;
}

}  // namespace

bool ReadsRightToLeft(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Character c = utf8::Decode(text, at);
    at += c.length;
    const utf8::Direction direction = utf8::DirectionOf(c.code);
    if (direction == utf8::Direction::LeftToRight) return false;
    if (direction == utf8::Direction::RightToLeft) return true;
  }
  return false;
}

bool HoldsRightToLeft(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Character c = utf8::Decode(text, at);
    at += c.length;
    if (utf8::DirectionOf(c.code) == utf8::Direction::RightToLeft) return true;
  }
  return false;
}

std::vector<DirectedRun> VisualRuns(std::string_view line, bool rightToLeft) {
  std::vector<Stretch> stretches = StretchesOf(line, rightToLeft);
  // From the highest level down to 1, every row of stretches at that level or higher turns
  // round: what reads right to left inside what reads left to right, and the other way.
  const int highest = std::accumulate(stretches.begin(), stretches.end(), 0,
                                      [](int m, const Stretch& s) { return std::max(m, s.level); });
  for (int level = highest; level >= 1; --level) {
    for (auto from = stretches.begin(); from != stretches.end();) {
      if (from->level < level) {
        ++from;
        continue;
      }
      auto to =
          std::find_if(from, stretches.end(), [&](const Stretch& s) { return s.level < level; });
      std::reverse(from, to);
      from = to;
    }
  }
  std::vector<DirectedRun> runs;
  runs.reserve(stretches.size());
  for (const Stretch& stretch : stretches)
    runs.push_back({std::string(line.substr(stretch.start, stretch.end - stretch.start)),
                    stretch.level % 2 == 1});
  return runs;
}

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

  // Written right to left, a line's start is at the right: Left and Right swap, and the caret
  // that follows the text stands at its left.
  const bool rightToLeft =
      text.direction == TextDirection::RightToLeft ||
      (text.direction == TextDirection::FromText && ReadsRightToLeft(text.text));
  TextAlign align = text.align;
  if (rightToLeft && align != TextAlign::Centre)
    align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;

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
    if (align == TextAlign::Centre) x = box.x + (box.width - used) / 2;
    if (align == TextAlign::Right) x = box.x + box.width - pad - used;
    if (last) {
      caretX = rightToLeft ? x : x + width + gap;
      caretLineTop = lineTop;
      if (rightToLeft) x += used - width;
    }
    if (!lines[i].empty())
      layout.lines.push_back({std::move(lines[i]), x, lineTop,
                              static_cast<float>(lineTop) + font.ascent, rightToLeft});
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
