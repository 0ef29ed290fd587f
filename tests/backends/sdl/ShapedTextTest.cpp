// Text in a script whose letters join, as the window draws it: an Arabic name is shaped (its
// letters joined into one stroke) and stands where a line that reads its way puts it; a
// Devanagari name, which the game's own font lacks, comes from a font of the system's with its
// conjuncts formed.

#include <gtest/gtest.h>

#include <vector>

#include "SdlGame.h"
#include "engine/Utf8.h"

namespace {

using namespace sdltest;
using engine::Element;
using engine::Screen;
using engine::TextAlign;
using engine::TextDirection;

constexpr const char* kArabicName = "\u0645\u062D\u0645\u062F";  // Muhammad, four joined letters

// A line in a wide box at one pixel a unit, with its ink.
struct Drawn {
  Screenshot shot;
  Ink ink;
};

Drawn DrawLine(const std::string& text, TextAlign align, TextDirection direction) {
  SdlGame game(720, 1280);
  game.Start([&](Screen& screen) {
    Element& label = screen.AddRoot("Line");
    label.SetSize({600, 100});
    engine::TextLabel& line = label.AddText();
    line.text = text;
    line.fontSize = 48;
    line.color = kGold;
    line.align = align;
    line.direction = direction;
  });
  Screenshot shot = game.Frame();
  const Ink ink = FindInk(shot, kCanvasColor);
  return {std::move(shot), ink};
}

// The columns from `left` to `right` (inclusive) that hold ink.
std::vector<bool> InkedColumns(const Drawn& drawn, int left, int right) {
  std::vector<bool> columns;
  for (int x = left; x <= right; ++x)
    columns.push_back(
        FindInk(drawn.shot, kCanvasColor, {x, drawn.ink.top, x + 1, drawn.ink.bottom + 1}).count >
        0);
  return columns;
}

TEST(ArabicName, IsDrawnWithItsLettersJoined) {
  const Drawn name = DrawLine(kArabicName, TextAlign::Left, TextDirection::LeftToRight);
  ASSERT_GT(name.ink.count, 0);
  // Joined, the four letters are one stroke: no column between its ends is empty, where the
  // letters set apart in their isolated forms stand with gaps between them.
  const std::vector<bool> columns = InkedColumns(name, name.ink.left, name.ink.right);
  EXPECT_EQ(std::count(columns.begin(), columns.end(), false), 0);
  KeepOnFailure(name.shot, "arabic-name");
}

// Where the name stands in a line with an English word: first from the left in a line that
// reads left to right, first from the right in one that reads right to left.
TEST(ArabicName, StandsWhereTheLinesDirectionPutsIt) {
  const std::string line = std::string(kArabicName) + " Won";
  const Drawn alone = DrawLine(kArabicName, TextAlign::Left, TextDirection::LeftToRight);
  const Drawn leftToRight = DrawLine(line, TextAlign::Left, TextDirection::LeftToRight);
  const Drawn rightToLeft = DrawLine(line, TextAlign::Left, TextDirection::RightToLeft);
  const int width = alone.ink.Width();
  ASSERT_GT(width, 20);
  // Read left to right, the line starts with the name at the left, as the name alone does.
  EXPECT_EQ(leftToRight.ink.left, alone.ink.left);
  EXPECT_EQ(InkedColumns(leftToRight, leftToRight.ink.left, leftToRight.ink.left + width - 1),
            InkedColumns(alone, alone.ink.left, alone.ink.right));
  // Read right to left, the line starts at the right of its box, with the name.
  const Drawn aloneAtTheRight = DrawLine(kArabicName, TextAlign::Left, TextDirection::RightToLeft);
  EXPECT_EQ(rightToLeft.ink.right, aloneAtTheRight.ink.right);
  EXPECT_EQ(InkedColumns(rightToLeft, rightToLeft.ink.right - width + 1, rightToLeft.ink.right),
            InkedColumns(aloneAtTheRight, aloneAtTheRight.ink.left, aloneAtTheRight.ink.right));
  EXPECT_NEAR(rightToLeft.ink.Width(), leftToRight.ink.Width(), 1);  // the space between, rounded
  KeepOnFailure(rightToLeft.shot, "arabic-name-right-to-left");
}

// The system's font for Devanagari (Debian's fonts-noto-core has one) draws the name, and its
// conjunct क्ष (ka, virama, ssa) is one sign, narrower than its two letters side by side.
TEST(DevanagariName, ComesFromASystemFontWithItsConjunctsFormed) {
  const Drawn ka = DrawLine("\u0915", TextAlign::Left, TextDirection::LeftToRight);
  const Drawn ssa = DrawLine("\u0937", TextAlign::Left, TextDirection::LeftToRight);
  const Drawn conjunct =
      DrawLine("\u0915\u094D\u0937", TextAlign::Left, TextDirection::LeftToRight);
  for (const Drawn* drawn : {&ka, &ssa, &conjunct}) {
    ASSERT_GT(drawn->ink.count, 0) << "no font on the machine has Devanagari (fonts-noto-core)";
    EXPECT_FALSE(EmptyBox(drawn->shot, kCanvasColor, drawn->ink));
  }
  const Drawn replacement = DrawLine("\uFFFD", TextAlign::Left, TextDirection::LeftToRight);
  EXPECT_NE(ka.ink.Width(), replacement.ink.Width()) << "drawn as the replacement sign";
  EXPECT_LT(conjunct.ink.Width(), 0.8f * (ka.ink.Width() + ssa.ink.Width()));
  KeepOnFailure(conjunct.shot, "devanagari-conjunct");
}

// A name in a script the game's own font lacks is drawn from a font of the system's (Debian's
// fonts-noto-core and fonts-noto-cjk), never as replacement signs or empty boxes.
struct ScriptCase {
  const char* name;
  const char* text;
};

class NameInAScriptOfItsOwn : public testing::TestWithParam<ScriptCase> {};

TEST_P(NameInAScriptOfItsOwn, ComesFromASystemFont) {
  const std::string text = GetParam().text;
  const Drawn name = DrawLine(text, TextAlign::Left, TextDirection::FromText);
  std::string signs;
  for (std::size_t i = 0; i < engine::utf8::CountClusters(text); ++i) signs += "\uFFFD";
  const Drawn replaced = DrawLine(signs, TextAlign::Left, TextDirection::LeftToRight);
  ASSERT_GT(name.ink.count, 0);
  EXPECT_FALSE(EmptyBox(name.shot, kCanvasColor, name.ink));
  EXPECT_TRUE(name.ink.Width() != replaced.ink.Width() || name.ink.count != replaced.ink.count)
      << "drawn as replacement signs";
  KeepOnFailure(name.shot, std::string("script-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, NameInAScriptOfItsOwn,
                         testing::Values(ScriptCase{"Hindi",
                                                    "\u0928\u092E\u0938\u094D\u0924\u0947"},
                                         ScriptCase{"Bengali", "\u09B0\u09BE\u09B9\u09C1\u09B2"},
                                         ScriptCase{"Thai", "\u0E2A\u0E21\u0E0A\u0E32\u0E22"},
                                         ScriptCase{"Chinese", "\u674E\u5C0F\u9F99"},
                                         ScriptCase{"Japanese", "\u3055\u304F\u3089"},
                                         ScriptCase{"Korean", "\uAE40\uBBFC\uC900"}),
                         CaseName{});

}  // namespace
