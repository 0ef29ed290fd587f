// Where a text's lines and caret go in their box: what both painters draw from.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/TextLayout.h"
#include "support/TextWidth.h"

namespace {

using engine::FontMetrics;
using engine::LayOutText;
using engine::PixelRect;
using engine::TextAlign;
using engine::TextDraw;
using engine::TextLayout;
using testing_support::TenPerCharacter;

// A line 24 pixels high with its baseline 15 below its top, so that a caret of the font's
// 20 pixels stands 2 pixels below the line's top.
constexpr FontMetrics kFont{15, 24};
// 100 pixels wide and 60 high, its top-left corner at (100, 200).
constexpr PixelRect kBox{100, 200, 100, 60};

struct LayoutCase {
  const char* name;
  TextDraw text;
  std::vector<std::string> drawn;  // "text at x,top baseline", then "caret x,y wxh"
  float scale = 1;                 // output pixels a design unit
};

void PrintTo(const LayoutCase& printed, std::ostream* out) {
  *out << printed.name;
}

std::vector<std::string> Show(const TextLayout& layout) {
  std::vector<std::string> shown;
  for (const TextLayout::Line& line : layout.lines) {
    std::ostringstream out;
    out << line.text << " at " << line.x << "," << line.top << " " << line.baseline
        << (line.rightToLeft ? " reading right to left" : "");
    shown.push_back(out.str());
  }
  if (const auto& caret = layout.caret) {
    std::ostringstream out;
    out << "caret " << caret->x << "," << caret->y << " " << caret->width << "x" << caret->height;
    shown.push_back(out.str());
  }
  return shown;
}

class LayOut : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayOut, PutsEachLineAndTheCaretInTheBox) {
  const LayoutCase& c = GetParam();
  TextDraw text = c.text;
  text.fontSize = 20 / c.scale;  // always a font of 20 pixels
  EXPECT_THAT(Show(LayOutText(kBox, text, c.scale, kFont, TenPerCharacter)),
              testing::ElementsAreArray(c.drawn));
}

constexpr int kWrap = 1;
constexpr int kCaret = 2;
constexpr int kEditing = 4;
constexpr int kFromText = 8;
constexpr int kRightToLeft = 16;

TextDraw Draw(const char* shown, TextAlign align, int options = 0, float padding = 0,
              std::size_t keptTail = 0) {
  TextDraw text;
  text.text = shown;
  text.align = align;
  text.wrap = (options & kWrap) != 0;
  text.caret = (options & kCaret) != 0;
  text.editing = (options & kEditing) != 0;
  if ((options & kFromText) != 0) text.direction = engine::TextDirection::FromText;
  if ((options & kRightToLeft) != 0) text.direction = engine::TextDirection::RightToLeft;
  text.padding = padding;
  text.keptTail = keptTail;
  return text;
}

constexpr auto kLeft = TextAlign::Left;
constexpr auto kCentre = TextAlign::Centre;
constexpr auto kRight = TextAlign::Right;

INSTANTIATE_TEST_SUITE_P(
    Texts, LayOut,
    testing::Values(
        // A single line sits in the middle of the box, (60 - 24) / 2 below its top.
        LayoutCase{"Left", Draw("Tick", kLeft), {"Tick at 100,218 233"}},
        LayoutCase{"Centre", Draw("Tick", kCentre), {"Tick at 130,218 233"}},
        LayoutCase{"RightInsideThePadding", Draw("Tick", kRight, 0, 10), {"Tick at 150,218 233"}},
        LayoutCase{
            "ShortenedWithAnEllipsis", Draw("Tickrow rules", kLeft), {"Tickrow r… at 100,218 233"}},
        // A paragraph reads from the top of the box, a line height a line.
        LayoutCase{"AParagraphFromTheTop", Draw("Tick", kLeft, kWrap), {"Tick at 100,200 215"}},
        LayoutCase{"ABlankLineTakesItsPlace",
                   Draw("One\n\nTwo", kLeft, kWrap),
                   {"One at 100,200 215", "Two at 100,248 263"}},
        LayoutCase{"AWordLongerThanTheLineIsCut",
                   Draw("Tickrowrules ok", kLeft, kWrap),
                   {"Tickrowrul at 100,200 215", "es ok at 100,224 239"}},
        // The caret: 3 pixels wide, 2 after the text, as high as the font, in the line's middle.
        LayoutCase{
            "CaretAtThePaddingOfAnEmptyText", Draw("", kLeft, kCaret, 10), {"caret 110,220 3x20"}},
        LayoutCase{"CaretAfterTheText",
                   Draw("Ann", kLeft, kCaret, 10),
                   {"Ann at 110,218 233", "caret 142,220 3x20"}},
        LayoutCase{"CentredWithItsCaret",
                   Draw("Ann", kCentre, kCaret, 10),
                   {"Ann at 132,218 233", "caret 164,220 3x20"}},
        LayoutCase{"CaretRoomIsKeptOnTheLine",
                   Draw("Tickrow ab", kLeft, kCaret),
                   {"Tickrow… at 100,218 233", "caret 182,220 3x20"}},
        // Wrapped in 100 - 2 - 3 pixels; the caret follows the last line, on it, and that line
        // is centred with the caret after it.
        LayoutCase{"AParagraphWithItsCaretOnTheLastLine",
                   Draw("We keep no data", kCentre, kWrap | kCaret),
                   {"We keep at 115,200 215", "no data at 112,224 239", "caret 184,226 3x20"}},
        // A field being edited shows the end being typed, with the caret after it, and keeps
        // the caret's room while the caret blinks off, so that its text stands still.
        LayoutCase{"AFieldBeingEditedShowsItsEnd",
                   Draw("Tickrow rules", kLeft, kCaret | kEditing),
                   {"…ow rules at 100,218 233", "caret 192,220 3x20"}},
        LayoutCase{"ItsTextStandsStillWhileTheCaretIsOff",
                   Draw("Tickrow rules", kLeft, kEditing),
                   {"…ow rules at 100,218 233"}},
        // A line that keeps its end is shortened before it.
        LayoutCase{"TheEndALabelKeeps",
                   Draw("Tickrow Won !", kCentre, 0, 0, 6),
                   {"Tic… Won ! at 100,218 233"}},
        // A text that reads right to left starts at the right, its caret at its left; a label
        // says so, or takes it from its first letter with a direction.
        LayoutCase{"HebrewAsWrittenStartsAtTheRight",
                   Draw("שלום", kLeft, kFromText),
                   {"שלום at 160,218 233 reading right to left"}},
        LayoutCase{"HebrewInAnEnglishLabelStaysLeft", Draw("שלום", kLeft), {"שלום at 100,218 233"}},
        LayoutCase{"ALabelThatReadsRightToLeft",
                   Draw("Tick", kRight, kRightToLeft),
                   {"Tick at 100,218 233 reading right to left"}},
        LayoutCase{"TheCaretAtTheLeftOfARightToLeftName",
                   Draw("שלום", kLeft, kCaret | kEditing | kFromText, 10),
                   {"שלום at 150,218 233 reading right to left", "caret 145,220 3x20"}},
        LayoutCase{"ALatinNameReadsLeftToRight",
                   Draw("Ann שלום", kLeft, kFromText),
                   {"Ann שלום at 100,218 233"}},
        // At two pixels a unit the padding, gap and caret are twice as wide.
        LayoutCase{"Scaled",
                   Draw("Ann", kLeft, kCaret, 5),
                   {"Ann at 110,218 233", "caret 144,220 6x20"},
                   2}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(LayOut, TheCaretIsNoTallerThanItsBox) {
  TextDraw text;
  text.fontSize = 20;
  text.caret = true;
  const TextLayout layout = LayOutText({0, 0, 100, 12}, text, 1, kFont, TenPerCharacter);
  ASSERT_TRUE(layout.caret.has_value());
  // The line reaches 6 pixels past the box's top and bottom; the caret fills the box.
  EXPECT_EQ(layout.caret->y, 0);
  EXPECT_EQ(layout.caret->height, 12);
}

struct RunsCase {
  const char* name;
  const char* line;
  bool rightToLeft;
  std::vector<std::string> runs;  // from left to right on the screen, "<" reading right to left
};

void PrintTo(const RunsCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Runs : public testing::TestWithParam<RunsCase> {};

TEST_P(Runs, StandFromLeftToRightAsTheyAreRead) {
  std::vector<std::string> shown;
  for (const engine::DirectedRun& run : engine::VisualRuns(GetParam().line, GetParam().rightToLeft))
    shown.push_back((run.rightToLeft ? "<" : "") + run.text);
  EXPECT_THAT(shown, testing::ElementsAreArray(GetParam().runs));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Runs,
    testing::Values(RunsCase{"Latin", "Ann", false, {"Ann"}},
                    RunsCase{"HebrewAlone", "שלום", false, {"<שלום"}},
                    RunsCase{"HebrewNameInAnEnglishLine", "שלום Won !", false, {"<שלום", " Won !"}},
                    RunsCase{"EnglishInAHebrewLine", "שלום Won !", true, {"< !", "Won", "<שלום "}},
                    RunsCase{"DigitsAfterLatin", "abc 123", false, {"abc 123"}},
                    RunsCase{"DigitsAfterHebrew", "שלום 123", false, {"123", "<שלום "}},
                    RunsCase{
                        "BracketsGoWithTheLine", "Zoë (שלום)", false, {"Zoë (", "<שלום", ")"}}),
    [](const testing::TestParamInfo<RunsCase>& param) { return std::string(param.param.name); });

}  // namespace
