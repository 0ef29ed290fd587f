// Frames drawn by the SDL backend into its offscreen window, read back pixel by pixel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SdlGame.h"
#include "screens/Layout.h"
#include "support/TestPlayer.h"

namespace {

using namespace sdltest;
using engine::Element;
using engine::Picture;
using engine::Rect;
using engine::Screen;
using engine::TextAlign;
using sdltest::PrintTo;

// An element with an image, placed by its centre on the canvas.
Element& AddImageElement(Screen& screen, const std::string& name, const Rect& place,
                         Picture picture, Color color = {}, float cornerRadius = 0) {
  // The element is returned so that a caller can go on with it, as the button tests do. With an
  // empty Picture the image is a plain panel filled with `color`, and the default colour comes out
  // white, which the "Edge" element of the Canvas test relies on.
  Element& element = screen.AddRoot(name);
  element.SetSize(place.size);
  element.SetAnchoredPosition(place.centre);
  engine::Image& image = element.AddImage();
  image.picture = std::move(picture);
  image.color = color;
  image.cornerRadius = cornerRadius;
  return element;
}

// The bool turns into 0 or 1, so this adds up the pixels within 0.05 of `color`. Edge pixels
// blended further than that into what is behind them are not counted, unlike in FindInk.
int CountNear(const Screenshot& shot, Color color) {
  int count = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) count += Near(shot.At(x, y), color, 0.05f);
  return count;
}

// ---- Letterbox and pictures ------------------------------------------------------------

struct WindowCase {
  const char* name;
  int width;
  int height;
};

class PictureInWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(PictureInWindow, CanvasIsCentredBetweenBarsAndThePictureIsCentredInItsElement) {
  const WindowCase window = GetParam();
  SdlGame game(window.width, window.height);
  // World y grows upwards, so this spans x from -300 to 0 and y from 200 to 400. Lying off the
  // canvas's centre, it would be missed by a mapping that mirrors either axis.
  const Rect place{{-150, 300}, {300, 200}};  // wider than the square picture
  game.Start(
      [&](Screen& screen) { AddImageElement(screen, "Tick", place, Picture{"pictures/tick"}); });
  const Screenshot shot = game.Frame();
  ASSERT_EQ(shot.width, window.width);
  ASSERT_EQ(shot.height, window.height);

  // The expected places are worked out by ExpectedCanvas and not asked of the backend, so an error
  // in the backend's own mapping shows up as a difference. PixelOf is held against the same
  // figures at the end.
  const ExpectedCanvas canvas(window.width, window.height);
  const Vec2 canvasTopLeft = canvas.Pixel(canvas.TopLeft());
  const Vec2 canvasBottomRight = canvas.Pixel(canvas.BottomRight());
  // Each bar, where there are bars, in its middle; the canvas just inside its corners.
  const float barX = canvasTopLeft.x / 2;
  const float barY = canvasTopLeft.y / 2;
  // barX is half the width of a bar, so a bar thinner than 4 pixels is not probed: its middle
  // would be too close to an edge. The bar on the other side is probed at the mirrored place,
  // which holds only if the canvas is centred.
  if (barX >= 2) {
    EXPECT_TRUE(Near(At(shot, {barX, window.height / 2.0f}), kBarColor));
    EXPECT_TRUE(Near(At(shot, {window.width - barX, window.height / 2.0f}), kBarColor));
  }
  if (barY >= 2) {
    EXPECT_TRUE(Near(At(shot, {window.width / 2.0f, barY}), kBarColor));
    EXPECT_TRUE(Near(At(shot, {window.width / 2.0f, window.height - barY}), kBarColor));
  }
  EXPECT_TRUE(Near(At(shot, canvasTopLeft + Vec2{1, 1}), kCanvasColor));
  EXPECT_TRUE(Near(At(shot, canvasBottomRight - Vec2{2, 2}), kCanvasColor));

  // The picture keeps its proportions: a square as high as the element, in its middle. The
  // tick's art is centred in that square and spans about two thirds of it.
  const Vec2 topLeft = canvas.Pixel({place.Left(), place.Top()});
  const Vec2 bottomRight = canvas.Pixel({place.Right(), place.Bottom()});
  // The element's height in pixels, and so the side of the square picture. In the 450 x 800 window
  // a unit is 0.625 pixels, which makes 200 units 125 pixels, and the ink must then be between
  // 68.75 and 125 pixels wide.
  const float side = bottomRight.y - topLeft.y;
  // The search is kept to the canvas because the bars have another colour than kCanvasColor and
  // would count as ink themselves.
  const Ink ink =
      FindInk(shot, kCanvasColor,
              {static_cast<int>(canvasTopLeft.x), static_cast<int>(canvasTopLeft.y),
               static_cast<int>(canvasBottomRight.x), static_cast<int>(canvasBottomRight.y)});
  ASSERT_GT(ink.count, 0);
  // The pixel of slack on each side allows for edges that fall between two pixels when the canvas
  // is scaled.
  EXPECT_GE(ink.left, topLeft.x - 1);
  EXPECT_GE(ink.top, topLeft.y - 1);
  EXPECT_LE(ink.right, bottomRight.x + 1);
  EXPECT_LE(ink.bottom, bottomRight.y + 1);
  EXPECT_NEAR(ink.CentreX(), (topLeft.x + bottomRight.x) / 2, 0.05f * side);
  EXPECT_NEAR(ink.CentreY(), (topLeft.y + bottomRight.y) / 2, 0.05f * side);
  EXPECT_GT(ink.Width(), 0.55f * side);
  EXPECT_LT(ink.Width(), side);
  EXPECT_TRUE(Near(At(shot, canvas.Pixel({-150, 300})), kTeal, 0.08f))
      << Describe(At(shot, canvas.Pixel({-150, 300})));

  const Vec2 mapped = game.backend->PixelOf(place.centre);
  EXPECT_NEAR(mapped.x, canvas.Pixel(place.centre).x, 0.5f);
  EXPECT_NEAR(mapped.y, canvas.Pixel(place.centre).y, 0.5f);
  KeepOnFailure(shot, std::string("picture-") + window.name);
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureInWindow,
                         testing::Values(WindowCase{"Exact", 450, 800},
                                         WindowCase{"Wide", 900, 800},
                                         WindowCase{"Tall", 450, 1100}),
                         CaseName());

TEST(Pictures, AMissingOrBrokenOneIsReportedOnceAndDrawsNothing) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path assets =
      fs::temp_directory_path() / ("tickrow-pictures-" + std::to_string(getpid()));
  fs::create_directories(assets / "pictures");
  // This folder takes the place of the whole assets folder, so it needs the fonts too. Only the
  // pictures are meant to be missing or broken.
  fs::create_directory_symlink(fs::path(TICKROW_ASSETS_DIR) / "fonts", assets / "fonts");
  std::ofstream(assets / "pictures" / "broken.svg") << "this is no picture";

  {
    // The inner block ends the game before its assets folder is removed.
    SdlGame game(720, 1280, SdlGame::Time::Fake, assets.string());
    game.Start([](Screen& screen) {
      AddImageElement(screen, "Missing", {{-150, 0}, {200, 200}}, Picture{"pictures/missing"});
      AddImageElement(screen, "Broken", {{150, 0}, {200, 200}}, Picture{"pictures/broken"});
    });
    // What was reported while the game started is taken and dropped, so that only the two frames
    // below are counted.
    game.TakeReported();
    // Two frames are drawn because one could not tell a report made once from a report made in
    // every frame, which would be counted twice here.
    game.Frame();
    const Screenshot shot = game.Frame();
    const std::string said = game.TakeReported();

    // Counts how often `what` is found, searching on from one character after the last find. The
    // names are looked for with their quotes, so a path such as pictures/missing.svg in the same
    // message does not add to the count.
    auto occurrences = [&](const std::string& what) {
      int count = 0;
      for (auto at = said.find(what); at != std::string::npos; at = said.find(what, at + 1))
        ++count;
      return count;
    };
    EXPECT_EQ(occurrences("\"pictures/missing\""), 1) << said;
    EXPECT_EQ(occurrences("\"pictures/broken\""), 1) << said;
    // Nothing at all may differ from the canvas: neither a placeholder nor a panel in the image's
    // colour.
    EXPECT_EQ(FindInk(shot, kCanvasColor).count, 0);
  }
  // remove_all deletes the link to the fonts itself and does not follow it, so the real fonts
  // stay.
  fs::remove_all(assets);
}

// ---- Panels and tints ------------------------------------------------------------------

TEST(Panel, IsFilledWithItsColourAndAlphaInsideRoundedCorners) {
  SdlGame game(720, 1280);  // one pixel a unit
  const Rect place{{0, 0}, {300, 200}};
  // Half transparent, so the panel must come out as a mix with the canvas behind it. A fill that
  // ignored alpha would show plain coral and fail at the centre.
  const Color coral = kCoral.WithAlpha(0.5f);
  game.Start([&](Screen& screen) { AddImageElement(screen, "Panel", place, {}, coral, 40); });
  const Screenshot shot = game.Frame();
  const ExpectedCanvas canvas(720, 1280);
  const Color expected = Blend(coral, kCanvasColor);

  struct Probe {
    const char* where;
    Vec2 world;
    Color color;
  };
  // The corner probes lie 3 units in from both edges. With a radius of 40 the arc's centre is 37
  // units further in on each axis, about 52 units away, so the probe is outside the arc and must
  // show the canvas. The edge probes, 2 units in at the middle of a side, must be filled.
  const Probe probes[] = {
      {"centre", {0, 0}, expected},
      {"left edge", {place.Left() + 2, 0}, expected},
      {"top edge", {0, place.Top() - 2}, expected},
      {"top-left corner", {place.Left() + 3, place.Top() - 3}, kCanvasColor},
      {"bottom-right corner", {place.Right() - 3, place.Bottom() + 3}, kCanvasColor},
      {"outside", {place.Right() + 3, 0}, kCanvasColor},
  };
  for (const Probe& probe : probes) {
    const Color seen = At(shot, canvas.Pixel(probe.world));
    EXPECT_TRUE(Near(seen, probe.color))
        << probe.where << ": " << Describe(seen) << " instead of " << Describe(probe.color);
  }
  KeepOnFailure(shot, "panel");
}

struct TintCase {
  const char* name;
  Color normal;
};

class ButtonTint : public testing::TestWithParam<TintCase> {};

TEST_P(ButtonTint, TheImageIsDrawnInTheColourOfTheButtonsState) {
  const Color normal = GetParam().normal;
  SdlGame game(450, 800);
  game.Start([&](Screen& screen) {
    // The image's own colour stays at the default here, so a colour other than white can only come
    // from the button's state.
    Element& button = AddImageElement(screen, "Button", {{0, 0}, {300, 110}}, {}, {}, 24);
    engine::ButtonColors colors;
    // Nothing points at the button or presses it in this test, so the normal colour is the one
    // that applies.
    colors.normalColor = normal;
    button.AddButton().SetColors(colors);
  });
  const Screenshot shot = game.Frame();
  const Color expected = normal.a == 0 ? kCanvasColor : Blend(normal, kCanvasColor);
  const Color seen = At(shot, ExpectedCanvas(450, 800).Pixel({0, 0}));
  EXPECT_TRUE(Near(seen, expected)) << Describe(seen) << " instead of " << Describe(expected);
  // The probe above looks at one pixel only. For an invisible button the whole frame is searched,
  // so that an outline or a faint corner would be found as well.
  if (normal.a == 0) {
    EXPECT_EQ(FindInk(shot, kCanvasColor).count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonTint,
                         testing::Values(TintCase{"Invisible", kTeal.WithAlpha(0)},
                                         TintCase{"Teal", kTeal},
                                         TintCase{"HalfGold", kGold.WithAlpha(0.5f)}),
                         CaseName());

// ---- Text ------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  const char* text;
  TextAlign align;
  // The width of the label's rectangle in canvas units. The height is the same in all cases, 120.
  float width;
};

class TextLine : public testing::TestWithParam<TextCase> {};

TEST_P(TextLine, StaysInItsRectangleCentredVerticallyAndAlignedAcross) {
  const TextCase line = GetParam();
  // The tolerances below are fractions of the font size: 0.1 of it is 4.8 pixels and 0.3 is 14.4.
  constexpr float kFont = 48;
  const Rect place{{0, -300}, {line.width, 120}};
  SdlGame game(720, 1280);  // one pixel a unit, so units below are pixels
  game.Start([&](Screen& screen) {
    Element& label = screen.AddRoot("Label");
    label.SetSize(place.size);
    label.SetAnchoredPosition(place.centre);
    engine::TextLabel& text = label.AddText();
    text.text = line.text;
    text.fontSize = kFont;
    text.color = kGold;
    text.align = line.align;
  });
  const Screenshot shot = game.Frame();
  EXPECT_GT(CountNear(shot, kGold), 50);  // the glyphs are solid in the text's own colour
  const ExpectedCanvas canvas(720, 1280);
  const Vec2 topLeft = canvas.Pixel({place.Left(), place.Top()});
  const Vec2 bottomRight = canvas.Pixel({place.Right(), place.Bottom()});

  const Ink ink = FindInk(shot, kCanvasColor);
  // Stops the test here when nothing was drawn, since the edges and centres of empty ink mean
  // nothing.
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, topLeft.x);
  EXPECT_GE(ink.top, topLeft.y);
  EXPECT_LT(ink.right, bottomRight.x);
  EXPECT_LT(ink.bottom, bottomRight.y);
  // The wide tolerance is needed because the ink's centre depends on the letters: "Tickrow" has
  // none that reach below the baseline, so its ink does not sit in the exact middle of the line.
  EXPECT_NEAR(ink.CentreY(), (topLeft.y + bottomRight.y) / 2, 0.3f * kFont);
  switch (line.align) {
    case TextAlign::Left:
      EXPECT_NEAR(ink.left, topLeft.x, 0.1f * kFont);
      break;
    case TextAlign::Right:
      // ink.right is the last column that has ink, while the rectangle's right edge is the first
      // column past it. Adding one compares edge with edge.
      EXPECT_NEAR(ink.right + 1, bottomRight.x, 0.1f * kFont);
      break;
    case TextAlign::Centre:
      EXPECT_NEAR(ink.CentreX(), (topLeft.x + bottomRight.x) / 2, 0.1f * kFont);
      break;
  }
  // A line too long for its rectangle is cut short, not dropped.
  EXPECT_GT(ink.Width(), std::min(0.8f * line.width, 3.0f * kFont));
  KeepOnFailure(shot, std::string("text-") + line.name);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextLine,
                         testing::Values(TextCase{"Left", "Tickrow", TextAlign::Left, 600},
                                         TextCase{"Centre", "Tickrow", TextAlign::Centre, 600},
                                         TextCase{"Right", "Tickrow", TextAlign::Right, 600},
                                         TextCase{"TooLong",
                                                  "A line far too long for the box it is in",
                                                  TextAlign::Centre, 300}),
                         CaseName());

// ---- Characters the game's font lacks -------------------------------------------------

struct GlyphCase {
  const char* name;
  // UTF-8 text ended by a zero byte. It need not be valid, nor a single code point.
  const char* text;
};

// One character, large, in the middle of the canvas, at one pixel a unit: as a line, or as a
// paragraph from the top of its rectangle.
Screenshot Character(const char* text, bool bold = false, bool wrap = false) {
  // Every call starts a game of its own, so pictures of two texts can be compared without the
  // first having any effect on the second.
  SdlGame game(720, 1280);
  game.Start([&](Screen& screen) {
    Element& label = screen.AddRoot("Label");
    label.SetSize({600, 200});
    engine::TextLabel& line = label.AddText();
    line.text = text;
    line.fontSize = 120;
    line.color = kGold;
    line.bold = bold;
    line.wrap = wrap;
  });
  // The game ends with this function; what the caller gets is the frame's pixels.
  return game.Frame();
}

class Glyph : public testing::TestWithParam<GlyphCase> {};

// Bold and wrapped text are tried in all four combinations, because a font that has the character
// must be found for each of them.
TEST_P(Glyph, IsDrawnFromAFontThatHasItNeverAsAnEmptyBox) {
  for (const bool bold : {false, true})
    for (const bool wrap : {false, true}) {
      const Screenshot shot = Character(GetParam().text, bold, wrap);
      const Ink ink = FindInk(shot, kCanvasColor);
      // An ASSERT leaves the whole test, so the combinations after a failing one are not tried.
      ASSERT_GT(ink.count, 0) << "bold " << bold << ", wrap " << wrap;
      // 40 pixels is a third of the font size of 120. A stray dot or a thin bar in place of the
      // character would stay below it.
      EXPECT_GT(ink.Width(), 40) << "bold " << bold << ", wrap " << wrap;
      EXPECT_GT(ink.Height(), 40) << "bold " << bold << ", wrap " << wrap;
      EXPECT_FALSE(EmptyBox(shot, kCanvasColor, ink)) << "bold " << bold << ", wrap " << wrap;
      KeepOnFailure(shot, std::string("glyph-") + GetParam().name + (bold ? "-bold" : "") +
                              (wrap ? "-wrapped" : ""));
    }
}

// HeartWithSelector is two code points, the second a variation selector that has no shape of its
// own. InNoFont is a private-use code point with no standard character. BrokenUtf8 is the first
// two bytes of a four-byte sequence, so there is no whole character to look up. The last two must
// still draw something that is not an empty box.
INSTANTIATE_TEST_SUITE_P(
    Characters, Glyph,
    testing::Values(GlyphCase{"Die", "\U0001F3B2"}, GlyphCase{"Grinning", "\U0001F600"},
                    GlyphCase{"Knight", "\u265E"}, GlyphCase{"HeartWithSelector", "\u2764\uFE0F"},
                    GlyphCase{"InNoFont", "\U0010FFFD"}, GlyphCase{"BrokenUtf8", "\xF0\x9F"}),
    CaseName());

TEST(Glyph, ACharacterNoFontHasShowsTheReplacementSign) {
  // A private-use code point, for which the two frames must match in every pixel: the fallback has
  // the same shape, size and place as U+FFFD written out.
  const Screenshot nowhere = Character("\U0010FFFD");
  const Screenshot sign = Character("\uFFFD");
  EXPECT_TRUE(nowhere.rgba == sign.rgba);
}

TEST(Glyph, ALineOfTwoFontsSitsOnOneBaselineInItsRectangle) {
  // "Ann" and the die side by side: the die's bottom is about the letters' baseline, and
  // the line is as high as a line of letters, not stacked or shifted.
  const Ink letters = FindInk(Character("Ann"), kCanvasColor);
  // "Ann" has no letter that reaches below the baseline, so the bottom of its ink stands for the
  // baseline when the two frames are compared.
  const Ink mixed = FindInk(Character("Ann \U0001F3B2"), kCanvasColor);
  ASSERT_GT(letters.count, 0);
  ASSERT_GT(mixed.count, 0);
  // The space and the die must add at least 80 pixels, two thirds of the font size. A die drawn
  // over the letters or on a second line would not widen the line that much.
  EXPECT_GT(mixed.Width(), letters.Width() + 80);
  EXPECT_NEAR(mixed.bottom, letters.bottom, 30);
  // Two lines, one above the other, would be at least about twice as high as the letters alone.
  EXPECT_LT(mixed.Height(), 2 * letters.Height());
}

TEST(Text, AWrappedParagraphStartsAtTheTopOfItsRectangle) {
  constexpr float kFont = 32;
  const Rect place{{0, 0}, {400, 400}};
  SdlGame game(720, 1280);
  game.Start([&](Screen& screen) {
    Element& label = screen.AddRoot("Paragraph");
    label.SetSize(place.size);
    label.SetAnchoredPosition(place.centre);
    engine::TextLabel& text = label.AddText();
    // Too long for one line of 400 pixels at this font size, so it has to be wrapped.
    text.text = "one two three four five six seven eight nine ten eleven twelve";
    text.fontSize = kFont;
    text.align = TextAlign::Left;
    text.wrap = true;
  });
  const Screenshot shot = game.Frame();
  const ExpectedCanvas canvas(720, 1280);
  const Vec2 topLeft = canvas.Pixel({place.Left(), place.Top()});
  const Ink ink = FindInk(shot, kCanvasColor);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.top, topLeft.y);
  // 0.4 of the font size, 12.8 pixels, leaves room for the gap above the letters in the first
  // line. A paragraph centred in the 400 pixels would start much lower.
  EXPECT_LT(ink.top, topLeft.y + 0.4f * kFont);
  EXPECT_NEAR(ink.left, topLeft.x, 0.1f * kFont);
  // Words must break onto a new line before the right edge instead of running past it.
  EXPECT_LE(ink.right, topLeft.x + place.size.x);
  EXPECT_GT(ink.Height(), 2 * kFont);  // three lines at least
  KeepOnFailure(shot, "paragraph");
}

TEST(Text, TheCaretStandsAtThePaddingThenFollowsTheText) {
  const Rect place{{0, 0}, {400, 80}};
  SdlGame game(720, 1280);
  game.Start([&](Screen& screen) {
    Element& field = screen.AddRoot("Name");
    field.SetSize(place.size);
    // The field gets no image, so the only ink in these frames is its text and its caret.
    field.AddInput().fontSize = 40;
  });
  // The field is 400 units wide around the middle of a 720-pixel window, so its left edge is at
  // pixel 160 and the caret is expected at 172.
  const float fieldLeft = ExpectedCanvas(720, 1280).Pixel({place.Left(), 0}).x;

  // Both events wait in the queue until the next frame, which handles the press and the release
  // and then shows the field being edited.
  game.engine->QueueInput(engine::PointerEvent{engine::PointerAction::Down, place.centre});
  game.engine->QueueInput(engine::PointerEvent{engine::PointerAction::Up, place.centre});
  const Ink caret = FindInk(game.Frame(), kCanvasColor);
  ASSERT_NE(game.engine->EditingInput(), nullptr);
  ASSERT_GT(caret.count, 0);
  EXPECT_NEAR(caret.left, fieldLeft + 12, 1);
  EXPECT_LE(caret.Width(), 4);
  EXPECT_GT(caret.Height(), 20);

  // The text goes to the input being edited, which is why the field had to be pressed first.
  game.engine->QueueInput(engine::TextEvent{"ab"});
  const Ink withCaret = FindInk(game.Frame(), kCanvasColor);
  // The clock belongs to the test, so the caret goes off without any real waiting. The text stays
  // the same, and so the difference between the two frames is the caret alone.
  game.clock.Advance(engine::Milliseconds(530));  // the caret blinks off
  const Ink textOnly = FindInk(game.Frame(), kCanvasColor);
  ASSERT_GT(textOnly.count, 0);
  // A pixel more slack than for the caret, as a letter's ink may begin slightly to the right of
  // where the letter is placed.
  EXPECT_NEAR(textOnly.left, fieldLeft + 12, 2);
  EXPECT_GE(withCaret.right - textOnly.right, 4);  // a gap, then the bar
  EXPECT_LE(withCaret.right - textOnly.right, 8);
}

// ---- Focus, clipping, culling ----------------------------------------------------------

TEST(FocusRing, IsAGoldOutlineJustOutsideTheFocusedElement) {
  SdlGame game(720, 1280);
  game.Start([](Screen& screen) {
    AddImageElement(screen, "Play", {{0, 0}, {200, 100}}, {}).AddButton();
  });
  // Focus is moved with the keyboard, with no pointer involved, and the frame below is the one
  // that handles the key.
  game.engine->QueueInput(engine::KeyEvent{engine::Key::Tab});
  const Screenshot shot = game.Frame();
  ASSERT_TRUE(game.engine->FocusVisible());
  const ExpectedCanvas canvas(720, 1280);
  struct Probe {
    Vec2 world;
    Color color;
  };
  // The element reaches 100 units sideways and 50 up. The ring is met 8 units outside it, at 108
  // and 58; 3 units outside there is still a gap, and 14 units outside the ring has ended.
  const Probe probes[] = {
      {{108, 0}, kGold},        {{0, 58}, kGold},         {{-108, 0}, kGold},
      {{103, 0}, kCanvasColor}, {{114, 0}, kCanvasColor}, {{0, 64}, kCanvasColor},
  };
  for (const Probe& probe : probes) {
    const Color seen = At(shot, canvas.Pixel(probe.world));
    EXPECT_TRUE(Near(seen, probe.color, 0.04f))
        << "at (" << probe.world.x << ", " << probe.world.y << "): " << Describe(seen);
  }
  KeepOnFailure(shot, "focus");
}

// A window wider than 21:9, where the canvas (1680 x 720 units) has bars beside it.
TEST(Canvas, NothingSpillsIntoTheBarsAndAnElementMovedFarAwayDrawsNothing) {
  const Color coral = kCoral;
  SdlGame game(1600, 512);
  game.Start([&](Screen& screen) {
    AddImageElement(screen, "Moving", {{0, 0}, {100, 100}}, {}, coral);
    // It spans x from 740 to 940 while the canvas ends at 840, so without clipping it would be
    // painted into the right bar.
    AddImageElement(screen, "Edge", {{840, 0}, {200, 200}}, {});  // half off the canvas
  });
  // Shows that the element is painted while it is on the canvas. Otherwise finding no coral after
  // the move would prove nothing.
  EXPECT_GT(CountNear(game.Frame(), coral), 0);

  game.Get("Moving").SetAnchoredPosition({5000, 40});
  const Screenshot shot = game.Frame();
  EXPECT_EQ(CountNear(shot, coral), 0);

  // 720 units in 512 pixels make 1680 units about 1195 pixels wide, which leaves a bar of about
  // 202 pixels on each side.
  const ExpectedCanvas canvas(1600, 512);
  const int canvasLeft = static_cast<int>(canvas.Pixel(canvas.TopLeft()).x);
  const int canvasRight = static_cast<int>(canvas.Pixel(canvas.BottomRight()).x);
  ASSERT_GT(canvasLeft, 100);
  // The bar's own colour is the background here, so any pixel in the bar that differs from it
  // counts as spilled.
  EXPECT_EQ(FindInk(shot, kBarColor, {0, 0, canvasLeft, 512}).count, 0);
  EXPECT_EQ(FindInk(shot, kBarColor, {canvasRight, 0, 1600, 512}).count, 0);
  // x = 780 is in the half of the element that is on the canvas: clipping must cut the element off
  // at the edge and not leave it out.
  EXPECT_TRUE(Near(At(shot, canvas.Pixel({780, 0})), {1, 1, 1, 1}));
  KeepOnFailure(shot, "clipping");
}

// ---- Frame after frame -----------------------------------------------------------------

// The game played step by step in a window with bars at its sides. After each step the frame
// is painted over the one before, only where it changed; read back as it was shown, it has
// exactly the pixels of the same list painted whole in a fresh window. That fresh window then
// goes on, so every step starts from a frame known to be right.
class FrameAfterFrame : public testing_support::GameScreenTest {
 protected:
  static constexpr int kWidth = 520;
  static constexpr int kHeight = 800;

  // Throws because an ASSERT can only be used in a function that returns nothing, while this one
  // returns the window and also initialises a member.
  static std::unique_ptr<SdlBackend> NewWindow() {
    auto created = SdlBackend::Create(OffscreenOptions(kWidth, kHeight));
    if (!created) throw std::runtime_error(created.GetError().message);
    return std::move(*created);
  }

  static Screenshot Read(SdlBackend& window) {
    auto shot = window.TakeScreenshot();
    if (!shot) throw std::runtime_error(shot.GetError().message);
    return std::move(*shot);
  }

  // The pointer moved onto an element, taken in a frame `ms` later.
  void PointAt(std::string_view name, std::int64_t ms) {
    // The event is only queued here. Advance makes the engine take it and lets `ms` pass, so a
    // short time leaves a tint part of the way to its end colour.
    game().GetEngine().QueueInput(
        engine::PointerEvent{engine::PointerAction::Move, Get(name).WorldRect().centre});
    game().Advance(ms);
  }

  // Separate from the game, which has its own engine: the window gets only the draw lists that a
  // test hands it. That is why it can be replaced in the middle of a game.
  std::unique_ptr<SdlBackend> window = NewWindow();
};

// Where two frames of the same size first differ, for a failure's message.
std::string FirstDifference(const Screenshot& a, const Screenshot& b) {
  // Goes row by row from the top and takes both sizes to be the same, so the sizes must be checked
  // before. It runs only when a check has failed, as the message is built only then.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!(a.At(x, y) == b.At(x, y)))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + Describe(a.At(x, y)) +
               " instead of " + Describe(b.At(x, y));
  return "nowhere";
}

TEST_F(FrameAfterFrame, PaintsOnlyWhatChangedWithExactlyTheWholeFramesPixels) {
  struct Step {
    const char* name;
    // Changes the game but paints nothing; the loop below does the painting.
    std::function<void()> take;
    bool small;  // what changes covers less than a tenth of the window
  };
  // The order matters, as each step goes on from the state the one before left: the knob can be
  // pressed only while the options are open, for example.
  const Step steps[] = {
      {"TheBoard",
       [&] {
         Options().singlePlayer = false;
         Open(screens::layout::kGameView);
       },
       false},
      {"AMark", [&] { PressCell(3, 1, 1); }, true},
      {"ATintHalfWayUnderThePointer", [&] { PointAt("ResetButton", 50); }, true},
      {"TheOptionsOnTop",
       [&] {
         game().Press("OptionsButton");
         Settle();
       },
       false},
      {"AKnobHalfWay",
       [&] {
         game().Press("SoundButton");
         game().Advance(100);
       },
       true},
      {"AKnobAtRest", [&] { game().Advance(300); }, true},
      {"ANameBeingTyped",
       [&] {
         game().Press("FirstPlayerInput");
         game().Type("Ann");
       },
       true},
      {"TheBoardAgain",
       [&] {
         game().Back();
         game().Press("OptionsBackButton");
         game().Advance(500);
       },
       false},
      {"AWin",
       [&] {
         PressCells(3, {{0, 0}, {0, 1}, {2, 2}, {2, 1}});
       },
       false},
      {"TheWinningMark", [&] { PressCell(3, 1, 1); }, false},
      // Parts painted again under the result's translucent shade: it is blended there alone.
      {"TheLineDrawnInUnderTheShade", [&] { game().Advance(100); }, false},
  };
  // Gives the window a first frame, so that even the first step is painted over an earlier one.
  window->Draw(game().GetEngine().BuildDrawList());
  for (const Step& step : steps) {
    step.take();
    // The same list is painted in both windows. Building it twice could let a difference in the
    // lists pass for one in the painting.
    const engine::DrawList list = game().GetEngine().BuildDrawList();
    const std::vector<engine::PixelRect> painted = window->Draw(list);
    const Screenshot kept = Read(*window);
    // The old window is destroyed before the new one is created. Assigning alone would create the
    // new one first, and both would exist for a moment.
    window.reset();
    window = NewWindow();
    // A new window has no earlier frame to keep anything from, so it paints the whole list.
    window->Draw(list);
    const Screenshot whole = Read(*window);

    ASSERT_FALSE(painted.empty()) << step.name;
    if (step.small) {
      // A tenth of the 520 x 800 window is 41600 pixels. Parts that overlap are counted more than
      // once, which only makes the check stricter.
      int area = 0;
      for (const engine::PixelRect& part : painted) area += part.width * part.height;
      EXPECT_LT(area, kWidth * kHeight / 10) << step.name;
    }
    ASSERT_EQ(kept.width, whole.width);
    ASSERT_EQ(kept.height, whole.height);
    EXPECT_TRUE(kept.rgba == whole.rgba)
        << step.name << ": differs at " << FirstDifference(kept, whole);
    KeepOnFailure(kept, std::string("kept-") + step.name);
    KeepOnFailure(whole, std::string("whole-") + step.name);
  }
  // A list that did not change paints nothing.
  EXPECT_TRUE(window->Draw(game().GetEngine().BuildDrawList()).empty());
}

// The marks of a line that wins are made while all is still, before the game is won, and kept
// however long the game goes on: the result's frame shows them without reading their files,
// which are gone by then.
TEST_F(FrameAfterFrame, TheMarksOfAWinningLineAreMadeBeforeTheWin) {
  // A copy, because picture files are deleted from it below and the real assets must stay as they
  // are.
  testing_support::TempFolder assets;
  std::filesystem::copy(TICKROW_ASSETS_DIR, assets.Path(),
                        std::filesystem::copy_options::recursive);
  window.reset();
  auto created = SdlBackend::Create(OffscreenOptions(kWidth, kHeight, assets.Path()));
  ASSERT_TRUE(created) << created.GetError().message;
  window = std::move(*created);
  Options().singlePlayer = false;
  Open(screens::layout::kGameView);
  Settle();
  // The window is shown the still board first; the marks are then made between frames.
  window->Draw(game().GetEngine().BuildDrawList());
  // Each call makes at most one thing and says whether it did, so the loop runs until nothing is
  // left to make.
  for (bool made = true; made;) made = window->MakeOneLater(game().GetEngine());
  // remove returns false for a file that is not there, so this also checks that the names are
  // right. From here on, reading one of these marks in this window would fail.
  for (const char* won : {"tick-green", "cross-green", "tick-red", "cross-red"})
    ASSERT_TRUE(std::filesystem::remove(assets.Path() + "/pictures/" + won + ".svg")) << won;
  // Far more frames painted than a picture not drawn may wait in them before it is let go.
  for (int frame = 0; frame < 400; ++frame) {
    // The pointer goes back and forth between two cells of the last row, column 2 on even frames
    // and column 0 on odd ones, so the tints keep changing and there is something to paint. The
    // 400 frames cover 8 seconds of game time.
    PointAt(screens::ButtonName(3, 2, frame % 2 ? 0 : 2), 20);
    window->Draw(game().GetEngine().BuildDrawList());
  }

  PressCells(3, testing_support::kTopRowWin);
  const engine::DrawList list = game().GetEngine().BuildDrawList();
  window->Draw(list);
  const Screenshot made = Read(*window);
  window.reset();
  // This window uses the ordinary assets, where the files of the marks still exist, so its frame
  // shows what the marks should look like.
  window = NewWindow();
  window->Draw(list);
  const Screenshot whole = Read(*window);
  EXPECT_TRUE(made.rgba == whole.rgba) << "differs at " << FirstDifference(made, whole);
}

}  // namespace
