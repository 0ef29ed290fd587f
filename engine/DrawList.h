#pragma once

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/Assets.h"
#include "engine/Geometry.h"
#include "engine/Palette.h"
#include "engine/Widgets.h"

namespace engine {

class Element;

// What a frame shows, in drawing order, for a backend to render. Everything is in world
// units of the design canvas; elements outside the canvas, hidden ones and fully
// transparent ones are left out.
struct ImageDraw {
  Picture picture;  // empty: a filled rectangle with rounded corners
  Color color;      // the image's colour, tinted by its button
  float cornerRadius = 0;
  // The rectangle is this many times the size the picture is made at: a picture that grows
  // or shrinks for a moment is drawn stretched, not made anew at every size it passes.
  float scale = 1;
  friend bool operator==(const ImageDraw&, const ImageDraw&) = default;
};

// A text is drawn as a label is described, and a text input's also with its caret and the
// room it keeps free at its edges. A text input being edited shows the end of its text, where
// the caret is, and shortens its start instead.
struct TextDraw : TextLabel {
  bool caret = false;    // a text input being edited, its caret shown: the caret follows the text
  float padding = 0;     // kept free at the left and right (a text input's text)
  bool editing = false;  // a text input being edited, whether its caret is shown or not
  friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

// The keyboard focus, drawn around the focused element, following its rounded corners.
struct FocusRingDraw {
  float cornerRadius = 0;
  friend bool operator==(const FocusRingDraw&, const FocusRingDraw&) = default;
};

struct DrawItem {
  Rect rect;
  const Element* element;  // what it was drawn for; only valid until the next frame
  std::variant<ImageDraw, TextDraw, FocusRingDraw> what;
};

using DrawList = std::vector<DrawItem>;

// A picture not drawn yet that may be drawn later at `rect` (Engine::ShowLater).
struct PictureLater {
  Picture picture;
  Rect rect;
};

// Whether two items put the same pixels on the screen, whatever element they were drawn for
// (which may be gone).
inline bool SameLook(const DrawItem& a, const DrawItem& b) {
  return a.rect == b.rect && a.what == b.what;
}
inline bool SameLook(const DrawList& a, const DrawList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DrawItem& x, const DrawItem& y) { return SameLook(x, y); });
}

// How every backend draws what is not in the list itself, so that the game looks the same in
// a window and in a browser: the bars beside the canvas, the canvas, and the caret and focus
// ring (sizes in design units).
namespace drawing {
inline constexpr Color kBarColor = palette::kNight;
inline constexpr Color kCanvasColor = palette::kNavy;
inline constexpr Color kFocusColor = palette::kGold;
inline constexpr float kCaretWidth = 3;
inline constexpr float kCaretGap = 2;  // between the text and the caret
inline constexpr float kRingGap = 6;   // between the element and its focus ring
inline constexpr float kRingWidth = 4;
}  // namespace drawing

}  // namespace engine
