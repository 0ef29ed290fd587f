// Text in a script whose letters join, as the window draws it: an Arabic name is shaped (its
// letters joined into one stroke) and stands where a line that reads its way puts it.

#include <gtest/gtest.h>

#include <vector>

#include "SdlGame.h"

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

}  // namespace
