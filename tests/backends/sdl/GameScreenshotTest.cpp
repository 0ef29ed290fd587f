// The game screens as the real renderer draws them (offscreen, in software): the pixels that
// tell a player what happened.

#include <gtest/gtest.h>

#include <fstream>

#include "EventInjection.h"
#include "SdlGame.h"
#include "screens/Toast.h"
#include "support/TestPlayer.h"

namespace {

using namespace sdltest;
using screens::style::kNavy;
using namespace screens::layout;
using testing_support::kTopRowWin;

using engine::palette::kDeepTeal;
// The tick picture is drawn in the game's teal; the winning line's pictures have a green of
// their own that no code paints with.
constexpr Color kHighlightGreen = engine::Rgb(0x7CF29A);

// The game screens on the headless engine, drawn by the SDL backend after each step.
class GameScreenshot : public testing_support::GameScreenTest {
 protected:
  GameScreenshot() {
    auto created = SdlBackend::Create(OffscreenOptions(kWidth, kHeight));
    if (!created) throw std::runtime_error(created.GetError().message);
    backend = std::move(*created);
  }

  Screenshot Shot() {
    backend->Draw(game().GetEngine().BuildDrawList());
    auto shot = backend->TakeScreenshot();
    if (!shot) throw std::runtime_error(shot.GetError().message);
    return std::move(*shot);
  }

  // The pixels of an element's rectangle, shown or not, in the window's first size or in
  // another.
  Region RegionOf(std::string_view name) { return RegionOf(name, canvas); }
  Region RegionOf(std::string_view name, const ExpectedCanvas& in) {
    const engine::Element* element =
        game().GetEngine().Find(name, engine::Engine::Search::IncludingHidden);
    testing_support::Require(element, "there is no element named " + std::string(name));
    const engine::Rect rect = element->WorldRect();
    const Vec2 topLeft = in.Pixel({rect.Left(), rect.Top()});
    const Vec2 bottomRight = in.Pixel({rect.Right(), rect.Bottom()});
    return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
            static_cast<int>(bottomRight.x), static_cast<int>(bottomRight.y)};
  }

  static int Count(const Screenshot& shot, Region region, Color color, float tolerance = 0.06f) {
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y)
      for (int x = region.left; x < region.right; ++x)
        count += Near(shot.At(x, y), color, tolerance);
    return count;
  }

  static constexpr int kWidth = 450;
  static constexpr int kHeight = 800;
  std::unique_ptr<SdlBackend> backend;
  ExpectedCanvas canvas{kWidth, kHeight};
};

TEST_F(GameScreenshot, APressedCellShowsTheTickAndTheOthersNothing) {
  Options().singlePlayer = false;
  Open(kGameView);
  PressCell(3, 1, 2);
  Settle();
  const Screenshot shot = Shot();
  EXPECT_GT(Count(shot, RegionOf("Button (5)"), kTeal), 300);
  EXPECT_EQ(Count(shot, RegionOf("Button (4)"), kTeal), 0);
  EXPECT_EQ(Count(shot, RegionOf("Button (3)"), kTeal), 0);
  KeepOnFailure(shot, "pressed-cell");
}

TEST_F(GameScreenshot, AWinShowsTheCardWithItsTextAndLightsTheLine) {
  Options().singlePlayer = false;
  Options().firstPlayerName = "Ann";
  Options().secondPlayerName = "Bob";
  Open(kGameView);
  PressCells(3, kTopRowWin);
  Settle();
  const Screenshot shot = Shot();
  // Under the light shade the line's cells show the bright green of the highlighted tick.
  const Color shadedGreen = Blend(kNavy.WithAlpha(0.3f), kHighlightGreen);
  for (const char* cell : {"Button", "Button (1)", "Button (2)"})
    EXPECT_GT(Count(shot, RegionOf(cell), shadedGreen, 0.08f), 100) << cell;
  EXPECT_EQ(Count(shot, RegionOf("Button (3)"), shadedGreen, 0.08f), 0);
  // The card, and its text in the cream of all text.
  EXPECT_TRUE(Near(At(shot, canvas.Pixel({-280, -450})), screens::style::kPanel, 0.03f))
      << Describe(At(shot, canvas.Pixel({-280, -450})));
  EXPECT_GT(Count(shot, RegionOf("WinnerText"), screens::style::kCream, 0.05f), 200);
  KeepOnFailure(shot, "win");
  KeepAsScreenshot(shot, "win");
}

TEST_F(GameScreenshot, TheComputersReplyIsDrawnBesideThePlayersTick) {
  Options().singlePlayer = true;
  Open(kGameView);
  PressCell(3, 1, 1);
  game().Advance(1000);  // the computer has answered
  game().Frame();
  Settle();
  const Screenshot shot = Shot();
  EXPECT_GT(Count(shot, RegionOf(screens::ButtonName(3, 1, 1)), kTeal), 300);
  int crosses = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const bool drawn = Count(shot, RegionOf(screens::ButtonName(3, r, c)), kCoral) > 300;
      EXPECT_EQ(drawn, Shown(3, r, c) == testing_support::kCross) << r << "," << c;
      crosses += drawn;
    }
  EXPECT_EQ(crosses, 1);
  KeepOnFailure(shot, "computer");
  KeepAsScreenshot(shot, "computer");
}

TEST_F(GameScreenshot, FourInARowLightsItsFourCells) {
  Options().singlePlayer = false;
  Options()._3Grid = false;
  Options().firstPlayerName = "Ann";
  Options().secondPlayerName = "Bob";
  Open(kGameView4);
  for (int c = 0; c < 3; ++c) {
    PressCell(5, 2, c);
    PressCell(5, 3, c);
  }
  PressCell(5, 2, 3);
  Settle();
  const Screenshot shot = Shot();
  const Color shadedGreen = Blend(kNavy.WithAlpha(0.3f), kHighlightGreen);
  for (int c = 0; c < 4; ++c)
    EXPECT_GT(Count(shot, RegionOf(screens::ButtonName(5, 2, c)), shadedGreen, 0.08f), 50) << c;
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(Count(shot, RegionOf(screens::ButtonName(5, 3, c)), shadedGreen, 0.08f), 0) << c;
  EXPECT_GT(Count(shot, RegionOf("WinnerText"), screens::style::kCream, 0.05f), 200);
  KeepOnFailure(shot, "four-in-a-row");
  KeepAsScreenshot(shot, "four-in-a-row");
}

TEST_F(GameScreenshot, TheOptionsShowTheNamesInTheirFields) {
  Options().firstPlayerName = "Ann";
  Options().secondPlayerName = "Bob";
  Open(kOptionsView);
  const Screenshot shot = Shot();
  for (const char* field : {"FirstPlayerInput", "SecondPlayerInput"})
    EXPECT_GT(Count(shot, RegionOf(field), screens::style::kCream, 0.05f), 100) << field;
  const Region panel = RegionOf("OptionsTogglePanel");
  EXPECT_GT(Count(shot, panel, screens::style::kPanel, 0.02f),
            (panel.right - panel.left) * (panel.bottom - panel.top) / 2);
  KeepOnFailure(shot, "options");
  KeepAsScreenshot(shot, "options");
}

struct BottomRowWin {
  const char* name;
  const char* screen;
  int n;
  testing_support::Cells moves;  // the two sides in turn, the first side first
};

using sdltest::PrintTo;

class BottomRowWinScreenshot : public GameScreenshot,
                               public testing::WithParamInterface<BottomRowWin> {};

// A line won along the bottom row, the one nearest the result card: with the card up, every
// cell of the line looks as it does without it, under the light shade and nothing else.
TEST_P(BottomRowWinScreenshot, TheWonLineStaysInSightWithTheResultCard) {
  const BottomRowWin& c = GetParam();
  Options().singlePlayer = false;
  Options()._3Grid = c.n == 3;
  Open(c.screen);
  PressCells(c.n, c.moves);
  ASSERT_EQ(Text("WinnerText"), "Player Won !");
  Settle();
  const Screenshot withCard = Shot();
  KeepOnFailure(withCard, std::string("bottom-row-") + c.name);
  Get("WinnerPopUpBoxPanel").SetWorldPosition(kPopUpAway);
  const Screenshot without = Shot();

  const Color shade = kNavy.WithAlpha(0.3f);
  for (int column = 0; column < c.n - (c.n == 5 ? 1 : 0); ++column) {
    const std::string cell = screens::ButtonName(c.n, c.n - 1, column);
    const Region region = RegionOf(cell);
    EXPECT_GT(Count(without, region, kHighlightGreen, 0.08f), 100) << cell;
    int covered = 0;
    for (int y = region.top; y < region.bottom; ++y)
      for (int x = region.left; x < region.right; ++x)
        covered += !Near(withCard.At(x, y), Blend(shade, without.At(x, y)), 0.015f);
    EXPECT_EQ(covered, 0) << cell;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BottomRowWinScreenshot,
    testing::Values(
        BottomRowWin{"ThreeByThree", kGameView, 3, {{2, 0}, {0, 0}, {2, 1}, {0, 1}, {2, 2}}},
        BottomRowWin{
            "FiveByFive", kGameView4, 5, {{4, 0}, {0, 0}, {4, 1}, {0, 1}, {4, 2}, {0, 2}, {4, 3}}}),
    CaseName());

// A damaged settings file is told in a toast at the foot of the screen, in the cream of all
// text on a lighter panel, clear of the board and the difficulty buttons; then it is gone.
TEST_F(GameScreenshot, ADamagedSettingsFileIsToldInAToastThatThenGoes) {
  std::ofstream(harness.DataFile("GameSetting.txt")) << "not a settings file";
  Open(kGameView);
  Screenshot shot = Shot();
  KeepOnFailure(shot, "toast");
  const Region toastRegion = RegionOf("Toast");
  EXPECT_GT(Count(shot, toastRegion, engine::palette::kPanelLight, 0.03f), 10000);
  EXPECT_GT(Count(shot, toastRegion, engine::palette::kCream, 0.1f), 300);
  for (const char* clear : {"Board", "EasyButton", "MediumButton", "HardButton"}) {
    const engine::Rect rect = Get(clear).WorldRect();
    EXPECT_FALSE(rect.Overlaps(Get("Toast").WorldRect())) << clear;
  }

  game().Play(20000, 100);
  shot = Shot();
  EXPECT_GT(
      Count(shot, toastRegion, kNavy, 0.02f),
      (toastRegion.right - toastRegion.left) * (toastRegion.bottom - toastRegion.top) * 9 / 10);
  game().errors.clear();  // the damaged file was reported, as it should be
}

struct TurnCase {
  const char* name;
  const char* screen;
  bool singlePlayer;
  testing_support::Cells presses;
  std::int64_t thenWaitMs;
  bool firstSideLit;
  bool thinking;
};

class TurnScreenshot : public GameScreenshot, public testing::WithParamInterface<TurnCase> {};

// The header shows whose turn it is: the side to move in the cream of all text with a gold bar
// under its mark, the other side dimmed; while the computer's reply is pending, "thinking"
// under its name.
TEST_P(TurnScreenshot, TheSideToMoveIsLitAndTheOtherDimmed) {
  const TurnCase& c = GetParam();
  Options().singlePlayer = c.singlePlayer;
  Options()._3Grid = std::string_view(c.screen) == kGameView;
  Open(c.screen);
  PressCells(std::string_view(c.screen) == kGameView ? 3 : 5, c.presses);
  game().Advance(c.thenWaitMs);
  const Screenshot shot = Shot();
  KeepOnFailure(shot, std::string("turn-") + c.name);

  const auto lit = [&](const char* name, const char* bar) {
    return std::pair{Count(shot, RegionOf(name), engine::palette::kCream, 0.1f),
                     Count(shot, RegionOf(bar), engine::palette::kGold, 0.1f)};
  };
  const auto [firstName, firstBar] = lit("PlayerText", "PlayerTurnBar");
  const auto [secondName, secondBar] = lit("ComputerText", "ComputerTurnBar");
  EXPECT_GT(c.firstSideLit ? firstName : secondName, 40);
  EXPECT_EQ(c.firstSideLit ? secondName : firstName, 0);
  EXPECT_GT(c.firstSideLit ? firstBar : secondBar, 20);
  EXPECT_EQ(c.firstSideLit ? secondBar : firstBar, 0);
  const int thinkingInk = FindInk(shot, engine::palette::kPanel, RegionOf("ThinkingText")).count;
  if (c.thinking) {
    EXPECT_GT(thinkingInk, 40);
  } else {
    EXPECT_EQ(thinkingInk, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TurnScreenshot,
    testing::Values(
        TurnCase{"ThreeByThreeThePlayerToMove", kGameView, true, {}, 0, true, false},
        TurnCase{"ThreeByThreeTheComputerThinking", kGameView, true, {{1, 1}}, 100, false, true},
        TurnCase{"ThreeByThreeThePlayerAgain", kGameView, true, {{1, 1}}, 200, true, false},
        TurnCase{"ThreeByThreeTheSecondPlayer", kGameView, false, {{1, 1}}, 0, false, false},
        TurnCase{"FiveByFiveTheFirstPlayer", kGameView4, false, {}, 0, true, false},
        TurnCase{"FiveByFiveTheSecondPlayer", kGameView4, false, {{2, 2}}, 0, false, false}),
    CaseName());

struct SwitchCase {
  const char* name;
  bool sound;
  float knobX;  // the knob's centre, in world units
};

class SwitchScreenshot : public GameScreenshot, public testing::WithParamInterface<SwitchCase> {};

// The sound switch reads at a glance: its track is lit in teal while the sound is on, with the
// knob resting on the left and "ON" beside it, and dark with the knob on the right for "OFF".
// The other two switches choose between two ways to play, so their tracks stay dark.
TEST_P(SwitchScreenshot, TheSoundTrackIsLitWhileTheSoundIsOn) {
  const SwitchCase& c = GetParam();
  StoreOptions(testing_support::SeenNotice(true, true, c.sound));
  game().Start(kOptionsView);
  game().Frame();  // the first frame drawn: the track is lit from the start, not faded in
  const Screenshot shot = Shot();
  KeepOnFailure(shot, std::string("switch-") + c.name);

  // A point of the track beside the knob, on the side the knob is not.
  const engine::Rect track = Get("SoundButton").WorldRect();
  const Vec2 beside{track.centre.x - (c.knobX - track.centre.x), track.centre.y};
  const Color expected = c.sound ? engine::palette::kTeal : engine::palette::kPanelLight;
  EXPECT_TRUE(Near(At(shot, canvas.Pixel(beside)), expected, 0.03f))
      << Describe(At(shot, canvas.Pixel(beside)));
  EXPECT_NEAR(Get("SoundKnob").WorldRect().centre.x, c.knobX, 0.01f);
  EXPECT_EQ(Text("SoundText"), c.sound ? "ON" : "OFF");
  for (const char* other : {"MultiplayerButton", "GridButton"})
    EXPECT_EQ(Count(shot, RegionOf(other), engine::palette::kTeal, 0.03f), 0) << other;
}

INSTANTIATE_TEST_SUITE_P(Sound, SwitchScreenshot,
                         testing::Values(SwitchCase{"On", true, 90}, SwitchCase{"Off", false, 130}),
                         CaseName());

// A full name field says so in gold under it, between it and the next field.
TEST_F(GameScreenshot, AFullNameFieldSaysSoUnderIt) {
  game().Start(kOptionsView);
  game().ReplaceText("FirstPlayerInput", "");
  game().Press("FirstPlayerInput");
  game().Type("Maximilianus Rex");
  const Screenshot shot = Shot();
  KeepOnFailure(shot, "name-full");
  EXPECT_EQ(InputText("FirstPlayerInput"), "Maximilianus");
  EXPECT_GT(Count(shot, RegionOf("FirstPlayerInputFull"), engine::palette::kGold, 0.1f), 100);
  const engine::Rect hint = Get("FirstPlayerInputFull").WorldRect();
  for (const char* clear : {"FirstPlayerInput", "SecondPlayerInput"})
    EXPECT_FALSE(hint.Overlaps(Get(clear).WorldRect())) << clear;
}

// The longest message the game shows, the policy's place when no browser opens, with an
// address as long as a build folder gives it: every line of it lies inside the toast.
TEST_F(GameScreenshot, ALongMessageWrapsInsideTheToast) {
  Open(kGameView);
  screens::ToastScript& toast = game()
                                    .GetEngine()
                                    .Find("Toast", engine::Engine::Search::IncludingHidden)
                                    ->GetBehaviour<screens::ToastScript>();
  toast.Show(
      "No browser could be opened. The policy is at:\n"
      "file:///home/someone/games/tickrow/build/app/assets/privacy-policy.html");
  game().Frame();
  const Screenshot shot = Shot();
  KeepOnFailure(shot, "toast-long");
  // The text's ink: pixels nearer the cream of the text than the panel under it, looked for
  // down to well below the toast.
  const Region panel = RegionOf("Toast");
  const Region around{panel.left, panel.top, panel.right, panel.bottom + 60};
  const Ink text = FindPixels(
      shot, around, [](Color seen) { return Near(seen, engine::palette::kCream, 0.25f); });
  EXPECT_GT(text.count, 500);
  EXPECT_GE(text.left, panel.left);
  EXPECT_LE(text.right, panel.right);
  EXPECT_GE(text.top, panel.top);
  EXPECT_LE(text.bottom, panel.bottom);
  EXPECT_GT(text.Height(), (panel.bottom - panel.top) / 2);  // all its lines, not one
}

// The note of where the policy is, in the window: a real click on it puts it away and leaves
// the options as they were drawn before it came, and so does Escape.
TEST_F(GameScreenshot, TheNoteOfWhereThePolicyIsGoesWithAClickOrEscape) {
  for (const bool click : {true, false}) {
    SCOPED_TRACE(click ? "a click" : "Escape");
    Open(kOptionsView);
    Settle();
    const Screenshot before = Shot();
    game().browser.failure = engine::Error{"no browser is installed"};
    game().Press("OptionsPrivacyLink");
    Settle();
    const Region note = RegionOf("Toast");
    ASSERT_GT(Count(Shot(), note, screens::style::kPanelLight, 0.05f), 1000);
    const Vec2 middle = canvas.Pixel(Get("Toast").WorldRect().centre);
    if (click) {
      ASSERT_TRUE(PushMouse(*backend, engine::PointerAction::Down, middle).Succeeded());
      ASSERT_TRUE(PushMouse(*backend, engine::PointerAction::Up, middle).Succeeded());
    } else {
      ASSERT_TRUE(PushKey(*backend, DeviceKey::Escape).Succeeded());
    }
    backend->PumpEvents(game().GetEngine());
    game().Frame();
    ASSERT_TRUE(PushMouse(*backend, engine::PointerAction::Leave, middle).Succeeded());
    backend->PumpEvents(game().GetEngine());
    Settle();
    const Screenshot after = Shot();
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(game().GetEngine().QuitRequested());
    EXPECT_EQ(Screens(), std::vector<std::string>{kOptionsView});
    EXPECT_TRUE(after.rgba == before.rgba);
    KeepOnFailure(after, "note-put-away");
    ASSERT_TRUE(Reported("no browser is installed"));
    game().errors.clear();
  }
}

TEST_F(GameScreenshot, OnlyTheChosenDifficultyIsDrawnMarked) {
  GameState().difficulty = "MediumButton";
  Open(kGameView);
  const Screenshot shot = Shot();
  // A point inside each button, above its label.
  const auto inside = [&](const char* name) {
    const engine::Rect rect = Get(name).WorldRect();
    return At(shot, canvas.Pixel({rect.centre.x, rect.Top() - 8}));
  };
  EXPECT_TRUE(Near(inside("MediumButton"), kDeepTeal, 0.03f)) << Describe(inside("MediumButton"));
  EXPECT_TRUE(Near(inside("EasyButton"), kNavy, 0.03f)) << Describe(inside("EasyButton"));
  EXPECT_TRUE(Near(inside("HardButton"), kNavy, 0.03f)) << Describe(inside("HardButton"));
  KeepOnFailure(shot, "difficulty");
}

TEST_F(GameScreenshot, AfterTheFifthRematchTheAdsShowAndTheBannerStaysAtTheBottom) {
  Options().singlePlayer = false;
  Open(kGameView);
  game().Advance(1000);  // the banner and the interstitial have loaded
  for (int rematch = 1; rematch <= 5; ++rematch) {
    PressCells(3, kTopRowWin);
    game().Press("RematchButton");
  }
  game().Frame();
  Screenshot shot = Shot();
  // The interstitial covers the screen: the board is gone under it.
  EXPECT_EQ(Count(shot, RegionOf("Board"), screens::style::kPanelLight, 0.02f), 0);
  KeepOnFailure(shot, "interstitial");

  game().Press("AdCloseButton");
  shot = Shot();
  // At the foot of the screen, 640 x 100 units: its ad size of 320 x 50 in units of two.
  const Region banner{static_cast<int>(canvas.Pixel({-320, -540}).x),
                      static_cast<int>(canvas.Pixel({-320, -540}).y),
                      static_cast<int>(canvas.Pixel({320, -640}).x),
                      static_cast<int>(canvas.Pixel({320, -640}).y)};
  const int bannerPixels = (banner.right - banner.left) * (banner.bottom - banner.top);
  EXPECT_LT(Count(shot, banner, kNavy, 0.02f), bannerPixels / 2);  // art, not the background
  // Beside it, the bottom of the screen is the background.
  EXPECT_TRUE(Near(At(shot, canvas.Pixel({-345, -590})), kNavy, 0.02f));
  EXPECT_TRUE(Near(At(shot, canvas.Pixel({345, -590})), kNavy, 0.02f));
  KeepOnFailure(shot, "banner");
}

// F11 into full screen and out again: each frame is laid out for the window's real size, so
// the whole board shows in both with the background to the screen's edges, and back in the
// window the picture is the one it was.
TEST_F(GameScreenshot, FullScreenAndBackShowTheWholeBoard) {
  if (backend->ActiveRenderer() == backends::sdl::Renderer::Accelerated)
    GTEST_SKIP() << "SDL's offscreen window keeps its GL surface at the size it was made; "
                    "tests/e2e/WindowSizes.sh shows both renderers in a real window";
  Open(kGameView);
  const Screenshot before = Shot();
  const auto boardShare = [&](const Screenshot& shot, Region board) {
    const int pixels = (board.right - board.left) * (board.bottom - board.top);
    return static_cast<float>(Count(shot, board, screens::style::kPanelLight, 0.03f)) /
           static_cast<float>(pixels);
  };
  const float share = boardShare(before, RegionOf("Board"));
  ASSERT_GT(share, 0.3f);

  ASSERT_TRUE(PushKey(*backend, DeviceKey::F11).Succeeded());
  backend->PumpEvents(game().GetEngine());
  game().Frame();
  ASSERT_TRUE(backend->Fullscreen());
  const Screenshot full = Shot();
  const backends::sdl::WindowSize output = backend->GetOutputSize();
  EXPECT_EQ(full.width, output.width);
  EXPECT_EQ(full.height, output.height);
  ASSERT_GT(full.width, kWidth);  // the offscreen display is wider than the window
  const ExpectedCanvas large(full.width, full.height);
  EXPECT_NEAR(boardShare(full, RegionOf("Board", large)), share, 0.03f);
  EXPECT_TRUE(Near(At(full, {1, full.height / 2.0f}), kNavy));
  EXPECT_TRUE(Near(At(full, {full.width - 2.0f, full.height / 2.0f}), kNavy));
  KeepOnFailure(full, "full-screen");

  ASSERT_TRUE(PushKey(*backend, DeviceKey::F11).Succeeded());
  backend->PumpEvents(game().GetEngine());
  game().Frame();
  EXPECT_FALSE(backend->Fullscreen());
  const Screenshot after = Shot();
  EXPECT_EQ(after.width, kWidth);
  EXPECT_EQ(after.height, kHeight);
  EXPECT_TRUE(after.rgba == before.rgba);
  KeepOnFailure(after, "full-screen-and-back");
}

// A name typed with an emoji in the options, in the game screen's header, where the game's own
// font has no such character: it is drawn as itself, from a font that has it, neither as an
// empty box nor as the sign for a character no font has.
TEST_F(GameScreenshot, AnEmojiNameIsDrawnWithoutAnEmptyBox) {
  Options().firstPlayerName = "\U0001F3B2";
  Open(kGameView);
  const Screenshot shot = Shot();
  const Region name = RegionOf("PlayerText");
  const Color background = shot.At(name.left + 1, name.top + 1);
  const Ink ink = FindInk(shot, background, name);
  ASSERT_GT(ink.count, 0);
  EXPECT_GT(ink.Width(), 10);
  EXPECT_FALSE(EmptyBox(shot, background, ink));
  KeepOnFailure(shot, "emoji-name");

  Options().firstPlayerName = "\U0010FFFD";
  Open(kGameView);
  Settle();  // the screen it took the place of has faded
  const Screenshot sign = Shot();
  EXPECT_GT(FindInk(sign, background, name).count, 0);
  EXPECT_FALSE(sign.rgba == shot.rgba);
}

}  // namespace
