#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Letterbox.h"

namespace engine {

// A font at one pixel size, as the backend that draws with it measures it.
struct FontMetrics {
  float ascent = 0;      // from the top of a line to its baseline
  float lineHeight = 0;  // from the top of a line to the top of the next
};

// Where a text is drawn in its box, in output pixels, so that a window and a browser put every
// line and the caret on the same pixels. A single line sits in the middle of its box, shortened
// with an ellipsis when it is too long (before the end its label keeps, or at its start while
// it is being edited, so that the end being typed stays in sight); a paragraph is broken into
// lines and reads from the top. The padding is kept free at both edges, and room for the caret on
// every line. Each line is aligned on its own; the caret follows the end of the last line, a small
// gap after its text, and is aligned with it. A text that reads right to left (as its label
// says, or as a name is written) has its start at the right: Left and Right alignment swap, and
// the caret stands at the left of its last line. (The engine's draw list names the direction of
// a label that reads as the player's language writes; left alone, such a text reads left to
// right.)
struct TextLayout {
  // A line to draw, never empty: a blank line of a paragraph only takes its place.
  struct Line {
    std::string text;
    int x = 0;    // its left end
    int top = 0;  // the top of the line, a line height above the next line's top
    float baseline = 0;
    bool rightToLeft = false;  // it reads right to left (see VisualRuns)
  };
  std::vector<Line> lines;
  std::optional<PixelRect> caret;  // while the text has a caret
};

// Whether a text reads right to left: its first letter with a direction of its own is written
// right to left (Hebrew, Arabic, ...).
bool ReadsRightToLeft(std::string_view text);

// Whether a text holds a letter written right to left.
bool HoldsRightToLeft(std::string_view text);

// A stretch of a line that reads one way, for a backend that sets each in its direction.
struct DirectedRun {
  std::string text;  // in the order it is written
  bool rightToLeft = false;
};

// A line's stretches from left to right as they stand on the screen, ordered as Unicode's
// bidirectional algorithm orders a line without embeddings: in a line that reads left to
// right, a name written in Arabic stands where it is written and reads right to left, and in a
// line that reads right to left the stretches stand from the right. Spaces and punctuation
// between two stretches of one direction go with them, and otherwise with the line; a number
// reads left to right.
std::vector<DirectedRun> VisualRuns(std::string_view line, bool rightToLeft);

// The pixel size a text of `fontSize` design units is drawn at: at least one pixel.
int FontPixels(float fontSize, float scale);

// `text` laid out in `box` at `scale` output pixels a design unit, in the font measured by
// `font` at FontPixels(text.fontSize, scale); `widthOf` measures a line in whole pixels.
TextLayout LayOutText(const PixelRect& box, const TextDraw& text, float scale,
                      const FontMetrics& font, const std::function<int(std::string_view)>& widthOf);

}  // namespace engine
