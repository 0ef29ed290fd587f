// The one place where a frame's draw list becomes calls on a drawing surface, for every
// backend: where each item goes in output pixels, what it may touch, what hides what, and
// which parts of a frame changed since the last one.

#include "engine/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

namespace engine {

namespace {

using drawing::kBarColor;
using drawing::kCanvasColor;
using drawing::kFocusColor;

bool Empty(const PixelRect& r) {
  return r.width <= 0 || r.height <= 0;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !Empty(Intersection(a, b));
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// A text's lines and caret where the core lays them out, in the font the surface measures.
struct LaidText {
  TextLayout layout;
  FontMetrics font;
  int pixels = 0;
};

// One draw list painted on a surface of one size. What a text looks like is worked out once
// and kept for the painting, which asks for it to tell what the text touches and to draw it.
class Painting {
 public:
  Painting(const DrawList& items, Surface& surface, PixelSize size, Insets safe)
      : items_(items),
        surface_(surface),
        size_(size),
        letterbox_(size.width, size.height, safe),
        texts_(items.size()) {}

  PixelRect Canvas() const { return letterbox_.Canvas(); }

  void Whole() {
    surface_.Fill({0, 0, size_.width, size_.height}, 0, kBarColor);
    if (!Empty(Canvas())) Area(Canvas());
  }

  // Everything inside `area`, a part of the canvas, painted again: the canvas and every item
  // that touches it, from the last one that hides all of it.
  void Area(const PixelRect& area) {
    std::size_t first = items_.size();
    while (first > 0 && !Hides(items_[first - 1], area)) --first;
    if (first == 0) {
      surface_.Fill(area, 0, kCanvasColor);
    } else {
      --first;
    }
    // Whatever reaches past the area stays out of what is not painted again.
    surface_.Clip(area);
    for (std::size_t i = first; i < items_.size(); ++i)
      if (Overlap(Bounds(i), area)) Draw(i);
    surface_.Unclip();
  }

  // Every pixel of the canvas the item may change. A line of text is given room around it
  // for what a glyph draws past its advance and its line (an accent, an emoji of a taller
  // font).
  PixelRect Bounds(std::size_t i) {
    const DrawItem& item = items_[i];
    PixelRect bounds;
    if (const auto* ring = std::get_if<FocusRingDraw>(&item.what)) {
      bounds = letterbox_.FocusRing(item.rect, ring->cornerRadius).box;
    } else {
      bounds = letterbox_.Snap(item.rect);
      if (Empty(bounds)) return {};
      if (const auto* text = std::get_if<TextDraw>(&item.what)) {
        const LaidText& laid = Laid(i);
        const int margin = laid.pixels / 2 + 1;
        for (const TextLayout::Line& line : laid.layout.lines) {
          const int width = WidthOf(line.text, laid.pixels, text->bold);
          bounds = Union(bounds, {line.x - margin, line.top - margin, width + 2 * margin,
                                  static_cast<int>(std::ceil(laid.font.lineHeight)) + 2 * margin});
        }
        if (laid.layout.caret) bounds = Union(bounds, *laid.layout.caret);
      }
    }
    return Intersection(bounds, Canvas());
  }

 private:
  // An opaque rectangle with square corners over all of the area: nothing under it shows.
  bool Hides(const DrawItem& item, const PixelRect& area) const {
    const auto* image = std::get_if<ImageDraw>(&item.what);
    if (!image || !image->picture.Empty() || image->color.a < 1) return false;
    const PixelRect box = letterbox_.Snap(item.rect);
    return letterbox_.CornerRadius(box, image->cornerRadius) <= 0 && Contains(box, area);
  }

  int WidthOf(std::string_view text, int pixels, bool bold) {
    return static_cast<int>(std::ceil(surface_.TextWidth(text, pixels, bold)));
  }

  const LaidText& Laid(std::size_t i) {
    std::optional<LaidText>& laid = texts_[i];
    if (laid) return *laid;
    const DrawItem& item = items_[i];
    const TextDraw& text = std::get<TextDraw>(item.what);
    const float scale = letterbox_.Scale();
    laid.emplace();
    laid->pixels = FontPixels(text.fontSize, scale);
    laid->font = surface_.Metrics(laid->pixels, text.bold);
    // A font that cannot be measured cannot be drawn either (and the surface said why).
    if (laid->font.lineHeight <= 0) return *laid;
    laid->layout =
        LayOutText(letterbox_.Snap(item.rect), text, scale, laid->font,
                   [&](std::string_view part) { return WidthOf(part, laid->pixels, text.bold); });
    return *laid;
  }

  void Draw(std::size_t i) {
    const DrawItem& item = items_[i];
    if (const auto* ring = std::get_if<FocusRingDraw>(&item.what)) {
      const auto [box, radius, stroke] = letterbox_.FocusRing(item.rect, ring->cornerRadius);
      if (!Empty(box))
        surface_.Outline(box, static_cast<float>(radius), static_cast<float>(stroke), kFocusColor);
      return;
    }
    const PixelRect box = letterbox_.Snap(item.rect);
    if (Empty(box)) return;
    if (const auto* image = std::get_if<ImageDraw>(&item.what)) {
      if (image->picture.Empty()) {
        surface_.Fill(box, static_cast<float>(letterbox_.CornerRadius(box, image->cornerRadius)),
                      image->color);
        return;
      }
      // The picture keeps its proportions, in the middle of its box. One drawn grown or shrunk
      // is made at the size it has at rest and stretched.
      const PixelSize room = RoomOf(item.rect, image->scale, box);
      const PixelSize fitted = surface_.PictureSize(image->picture.name, room);
      if (fitted.width <= 0 || fitted.height <= 0) return;
      // Rounded, it stays inside its box, where what is painted again of it is clipped.
      const PixelSize shown =
          image->scale == 1
              ? fitted
              : PixelSize{
                    std::min(box.width, static_cast<int>(std::lround(
                                            static_cast<float>(fitted.width) * image->scale))),
                    std::min(box.height, static_cast<int>(std::lround(
                                             static_cast<float>(fitted.height) * image->scale)))};
      if (shown.width > 0 && shown.height > 0)
        surface_.Picture(image->picture.name, room,
                         {box.x + (box.width - shown.width) / 2,
                          box.y + (box.height - shown.height) / 2, shown.width, shown.height},
                         image->color);
      return;
    }
    const TextDraw& text = std::get<TextDraw>(item.what);
    const LaidText& laid = Laid(i);
    for (const TextLayout::Line& line : laid.layout.lines)
      surface_.Text(line.text, static_cast<float>(line.x), line.baseline, laid.pixels, text.bold,
                    text.color, line.rightToLeft);
    if (laid.layout.caret) surface_.Fill(*laid.layout.caret, 0, text.color);
  }

  // The box a picture drawn at `scale` is made in: its box at rest.
  PixelSize RoomOf(const Rect& rect, float scale, const PixelRect& box) const {
    if (scale == 1) return {box.width, box.height};
    const PixelRect rest =
        letterbox_.Snap({rect.centre, {rect.size.x / scale, rect.size.y / scale}});
    return {rest.width, rest.height};
  }

  const DrawList& items_;
  Surface& surface_;
  PixelSize size_;
  Letterbox letterbox_;
  std::vector<std::optional<LaidText>> texts_;
};

// Above this many pairs of items left to compare once the common start and end of two lists
// are set aside (a new screen, say), all that is left counts as changed.
constexpr std::size_t kMostPairsCompared = std::size_t{1} << 16;
// More separate parts than this are painted as one.
constexpr std::size_t kMostAreas = 8;

// Which items of `before` and `after` are kept in the other, in the same order: the longest
// common run of items that look the same. Items outside it are gone or new.
void MatchItems(const DrawList& before, const DrawList& after, std::vector<bool>& keptBefore,
                std::vector<bool>& keptAfter) {
  const auto keep = [&](std::size_t i, std::size_t j) {
    keptBefore[i] = true;
    keptAfter[j] = true;
  };
  std::size_t start = 0;
  for (; start < before.size() && start < after.size() && SameLook(before[start], after[start]);
       ++start)
    keep(start, start);
  std::size_t endBefore = before.size();
  std::size_t endAfter = after.size();
  for (; endBefore > start && endAfter > start &&
         SameLook(before[endBefore - 1], after[endAfter - 1]);
       --endBefore, --endAfter)
    keep(endBefore - 1, endAfter - 1);

  const std::size_t n = endBefore - start;
  const std::size_t m = endAfter - start;
  if (n == 0 || m == 0 || n * m > kMostPairsCompared) return;
  // common[i][j]: the longest common run of before[start + i...] and after[start + j...].
  std::vector<std::uint16_t> common((n + 1) * (m + 1), 0);
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      common[at(i, j)] = SameLook(before[start + i], after[start + j])
                             ? static_cast<std::uint16_t>(common[at(i + 1, j + 1)] + 1)
                             : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (SameLook(before[start + i], after[start + j])) {
      keep(start + i++, start + j++);
    } else if (common[at(i + 1, j)] >= common[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Overlapping parts become one; too many become one.
std::vector<PixelRect> Merged(std::vector<PixelRect> areas) {
  std::erase_if(areas, Empty);
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (Overlap(areas[i], areas[j])) {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  if (areas.size() > kMostAreas) {
    PixelRect all;
    for (const PixelRect& area : areas) all = Union(all, area);
    areas = {all};
  }
  return areas;
}

// The parts of the canvas where `after` shows something else than `before`: wherever an
// item is not kept in the same order, it or what was under it may show otherwise. A pixel
// that no such item touches shows the same items, in the same order, in both.
std::vector<PixelRect> Changes(const DrawList& before, Painting& was, const DrawList& after,
                               Painting& now) {
  std::vector<bool> keptBefore(before.size());
  std::vector<bool> keptAfter(after.size());
  MatchItems(before, after, keptBefore, keptAfter);
  std::vector<PixelRect> areas;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!keptBefore[i]) areas.push_back(was.Bounds(i));
  for (std::size_t i = 0; i < after.size(); ++i)
    if (!keptAfter[i]) areas.push_back(now.Bounds(i));
  return Merged(std::move(areas));
}

}  // namespace

void PaintFrame(const DrawList& items, Surface& surface) {
  const PixelSize size = surface.Size();
  Painting(items, surface, size, surface.SafeInsets()).Whole();
}

std::vector<PixelRect> FramePainter::Paint(DrawList items, Surface& surface) {
  const PixelSize size = surface.Size();
  const Insets safe = surface.SafeInsets();
  std::vector<PixelRect> painted;
  {
    Painting now(items, surface, size, safe);
    if (!kept_ || size != size_ || safe != safe_) {
      now.Whole();
      if (size.width > 0 && size.height > 0) painted.push_back({0, 0, size.width, size.height});
    } else {
      Painting was(shown_, surface, size, safe);
      painted = Changes(shown_, was, items, now);
      for (const PixelRect& area : painted) now.Area(area);
    }
  }
  shown_ = std::move(items);
  size_ = size;
  safe_ = safe;
  kept_ = true;
  return painted;
}

}  // namespace engine
