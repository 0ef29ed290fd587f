// Long names as a player meets them in the window: the result keeps its " Won !" whole after
// a shortened name, and a name field being edited shows the end being typed with the caret
// after it, where a field at rest shows the start.

#include <gtest/gtest.h>

#include <vector>

#include "SdlGame.h"

namespace {

using namespace sdltest;
using engine::Element;
using engine::Rect;
using engine::Screen;
using engine::TextAlign;

constexpr const char* kWideName = "WWWWWWWWWWWW";

// Each column of a region: the top and bottom row of its ink (none: top < 0).
struct Column {
  int top = -1;
  int bottom = -1;
  int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

std::vector<Column> Columns(const Screenshot& shot, const Ink& bounds) {
  std::vector<Column> columns;
  for (int x = bounds.left; x <= bounds.right; ++x) {
    const Ink ink = FindInk(shot, kCanvasColor, {x, bounds.top, x + 1, bounds.bottom + 1});
    columns.push_back(ink.count > 0 ? Column{ink.top, ink.bottom} : Column{});
  }
  return columns;
}

// The window at one pixel a unit, so that units below are pixels.
constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 1280;

// A line of the result card: as wide and in the font of the card's.
Screenshot ResultLine(const std::string& text, std::size_t keptTail, TextAlign align) {
  SdlGame game(kWindowWidth, kWindowHeight);
  game.Start([&](Screen& screen) {
    Element& label = screen.AddRoot("Result");
    label.SetSize({580, 60});
    engine::TextLabel& line = label.AddText();
    line.text = text;
    line.fontSize = 42;
    line.bold = true;
    line.color = kGold;
    line.align = align;
    line.keptTail = keptTail;
  });
  return game.Frame();
}

TEST(LongName, TheResultKeepsItsWholeEndAfterTheShortenedName) {
  const std::string suffix = " Won !";
  const Screenshot shown = ResultLine(kWideName + suffix, suffix.size(), TextAlign::Right);
  const Screenshot alone = ResultLine(suffix, 0, TextAlign::Right);
  const Ink line = FindInk(shown, kCanvasColor);
  const Ink end = FindInk(alone, kCanvasColor);
  ASSERT_GT(end.count, 0);
  // Right-aligned, the end is drawn on the same pixels as " Won !" alone.
  const std::vector<Column> ends = Columns(alone, end);
  const std::vector<Column> lines = Columns(shown, {0, end.left, std::min(line.top, end.top),
                                                    end.right, std::max(line.bottom, end.bottom)});
  int differ = 0;
  for (std::size_t x = 0; x < ends.size(); ++x)
    differ +=
        std::abs(ends[x].top - lines[x].top) > 1 || std::abs(ends[x].bottom - lines[x].bottom) > 1;
  EXPECT_LE(differ, static_cast<int>(ends.size()) / 20) << "columns of \" Won !\" that differ";
  // Before it, what fits of the name and the ellipsis, inside the card's line.
  const ExpectedCanvas canvas(kWindowWidth, kWindowHeight);
  EXPECT_LT(line.left, end.left - 100);
  EXPECT_GE(line.left, canvas.Pixel({-290, 0}).x);
  KeepOnFailure(shown, "long-name-result");

  // Centred, as on the card, the line still fits whole inside it.
  const Ink centred =
      FindInk(ResultLine(kWideName + suffix, suffix.size(), TextAlign::Centre), kCanvasColor);
  EXPECT_GE(centred.left, canvas.Pixel({-290, 0}).x);
  EXPECT_LT(centred.right, canvas.Pixel({290, 0}).x);
  EXPECT_EQ(centred.Width(), line.Width());
}

// How high the ink of a few columns at one end of a text reaches: a letter's most of the
// font's height, an ellipsis's dots only a little above the baseline.
int EndHeight(const std::vector<Column>& columns, bool last, float font) {
  const std::size_t count = std::min(columns.size(), static_cast<std::size_t>(font / 4));
  int top = 1 << 20;
  int bottom = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const Column& column = columns[last ? columns.size() - 1 - i : i];
    if (column.top < 0) continue;
    top = std::min(top, column.top);
    bottom = std::max(bottom, column.bottom);
  }
  return bottom < 0 ? 0 : bottom - top + 1;
}
bool Tall(const std::vector<Column>& columns, bool last, float font) {
  return EndHeight(columns, last, font) > 0.5f * font;
}
bool Dots(const std::vector<Column>& columns, bool last, float font) {
  const int height = EndHeight(columns, last, font);
  return height > 0 && height < 0.2f * font;
}

TEST(LongName, AFieldBeingEditedShowsTheEndBeingTypedWithTheCaretAfterIt) {
  constexpr float kFont = 32;
  const Rect place{{140, -40}, {320, 76}};  // the options screen's name field
  SdlGame game(kWindowWidth, kWindowHeight);
  game.Start([&](Screen& screen) {
    Element& field = screen.AddRoot("Name");
    field.SetSize(place.size);
    field.SetAnchoredPosition(place.centre);
    engine::TextInput& input = field.AddInput();
    input.fontSize = kFont;
    input.maxLength = 12;
    input.textColor = kGold;
  });
  const ExpectedCanvas canvas(kWindowWidth, kWindowHeight);
  const int fieldRight = static_cast<int>(canvas.Pixel({place.Right(), 0}).x);
  game.engine->QueueInput(engine::PointerEvent{engine::PointerAction::Down, place.centre});
  game.engine->QueueInput(engine::PointerEvent{engine::PointerAction::Up, place.centre});
  game.engine->QueueInput(engine::TextEvent{kWideName});
  const Screenshot withCaret = game.Frame();
  ASSERT_EQ(game.Get("Name").GetInput().text, kWideName);
  game.clock.Advance(engine::Milliseconds(530));  // the caret blinks off
  const Screenshot textOnly = game.Frame();

  const Ink text = FindInk(textOnly, kCanvasColor);
  const Ink all = FindInk(withCaret, kCanvasColor);
  ASSERT_GT(text.count, 0);
  const std::vector<Column> columns = Columns(textOnly, text);
  EXPECT_TRUE(Dots(columns, false, kFont)) << "an ellipsis first, where the start is cut";
  EXPECT_TRUE(Tall(columns, true, kFont)) << "the last letter typed last";
  // The caret: a gap after the text, then the bar, inside the field's padding.
  EXPECT_GE(all.right - text.right, 4);
  EXPECT_LE(all.right - text.right, 8);
  EXPECT_LE(all.right, fieldRight - 12);
  // The text stands still while the caret blinks.
  const Ink textBesideCaret = FindInk(withCaret, kCanvasColor, {0, 0, text.right + 1, 1 << 20});
  EXPECT_EQ(textBesideCaret.left, text.left);
  EXPECT_EQ(textBesideCaret.count, text.count);
  KeepOnFailure(withCaret, "long-name-edited");

  // At rest the field shows the name's start, shortened at its end.
  game.engine->QueueInput(engine::KeyEvent{engine::Key::Enter});
  const Screenshot atRest = game.Frame();
  const Ink rest = FindInk(atRest, kCanvasColor);
  ASSERT_GT(rest.count, 0);
  const std::vector<Column> restColumns = Columns(atRest, rest);
  EXPECT_TRUE(Tall(restColumns, false, kFont));
  EXPECT_TRUE(Dots(restColumns, true, kFont));
  KeepOnFailure(atRest, "long-name-at-rest");
}

}  // namespace
