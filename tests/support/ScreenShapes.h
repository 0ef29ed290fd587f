#pragma once

// The shapes of screen the game is checked on, and the parts of each of its screens that must
// stand inside the safe area without overlapping: what the layout tests on the headless
// backend, the SDL window's screenshots and the browser's phone screenshots share.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Letterbox.h"
#include "support/TestPlayer.h"

namespace testing_support {

// An output of `width` x `height` pixels with the insets its screen keeps (a notch, rounded
// corners, a home indicator), as a phone's browser reports them in CSS pixels.
struct ScreenShape {
  const char* name;
  int width;
  int height;
  engine::Insets safe{};
};

// Phones from the smallest in use to the tallest, upright and turned, a tablet, and the
// desktop's default window and full screen. The phones' insets are those of a phone of that
// size with a notch or a hole for its camera and a home indicator.
inline const std::vector<ScreenShape>& ScreenShapes() {
  static const std::vector<ScreenShape> shapes = {
      {"Phone320x568", 320, 568},
      {"Phone360x640", 360, 640, {24, 0, 0, 0}},
      {"Phone390x844", 390, 844, {47, 0, 34, 0}},
      {"Phone412x915", 412, 915, {24, 0, 24, 0}},
      {"Phone430x932", 430, 932, {59, 0, 34, 0}},
      {"Phone844x390", 844, 390, {0, 47, 21, 47}},
      {"Tablet820x1180", 820, 1180, {24, 0, 20, 0}},
      {"Window450x800", 450, 800},
      {"Window1280x720", 1280, 720},
  };
  return shapes;
}

// A screen in one of its states, and the parts of it that must each lie inside the safe area,
// none overlapping another.
struct ShapedScreen {
  const char* name;
  std::vector<const char*> parts;
  // Brings the test player from the lobby to the screen in that state.
  void (*open)(TestPlayer& player);
};

inline const std::vector<ShapedScreen>& ShapedScreens() {
  static const std::vector<ShapedScreen> screens = {
      {"Intro",
       {"IntroLogo", "IntroTitle", "IntroTagline", "By"},
       [](TestPlayer& player) {
         player.game().GetEngine().LoadScreen(screens::kFirstScreen);
         player.game().Play(3100, 100);
       }},
      {"StartWithNotice",
       {"PrivacyTitle", "PrivacySummary", "PrivacyHereButton", "PrivacyCloseButton"},
       [](TestPlayer& player) { player.Open(screens::layout::kStartView); }},
      {"Start",
       {"StartLogo", "StartTitle", "PlayButton", "StartOptionsButton", "QuitButton"},
       [](TestPlayer& player) {
         TestPlayer::Options().privacyPolicyShown = true;
         player.StoreOptions(SeenNotice(true, true, true));
         player.Open(screens::layout::kStartView);
       }},
      {"ThreeByThree",
       {"OptionsButton", "ModeTitle", "ResetButton", "SidesPanel", "Board", "EasyButton",
        "MediumButton", "HardButton", "AdBanner"},
       [](TestPlayer& player) {
         player.Open(screens::layout::kGameView);
         player.game().Advance(1000);  // the banner has come
         player.PressCell(3, 1, 1);
       }},
      {"ThreeByThreeResult",
       {"OptionsButton", "ModeTitle", "ResetButton", "SidesPanel", "Board", "WinnerCard",
        "AdBanner"},
       [](TestPlayer& player) {
         TestPlayer::Options().singlePlayer = false;
         player.Open(screens::layout::kGameView);
         player.game().Advance(1000);
         player.PressCells(3, kTopRowWin);
       }},
      {"FiveByFive",
       {"OptionsButton", "ModeTitle", "ResetButton", "SidesPanel", "Board", "RuleText", "AdBanner"},
       [](TestPlayer& player) {
         TestPlayer::Options()._3Grid = false;
         player.Open(screens::layout::kGameView4);
         player.game().Advance(1000);
       }},
      {"Options",
       {"OptionsBackButton", "OptionsTitle", "OptionsTogglePanel", "OptionsNamesPanel",
        "OptionsPrivacyLink"},
       [](TestPlayer& player) { player.Open(screens::layout::kOptionsView); }},
      // The players switch locked, with the line that says why.
      {"OptionsWithFiveByFive",
       {"OptionsBackButton", "OptionsTitle", "OptionsTogglePanel", "OptionsNamesPanel",
        "OptionsPrivacyLink"},
       [](TestPlayer& player) {
         TestPlayer::Options()._3Grid = false;
         player.Open(screens::layout::kOptionsView);
       }},
      {"Interstitial",
       {"AdInterstitialBadge", "AdInterstitialHeadline", "AdCloseButton"},
       [](TestPlayer& player) {
         TestPlayer::Options().singlePlayer = false;
         player.Open(screens::layout::kGameView);
         player.game().Advance(1000);
         for (int rematch = 1; rematch <= 5; ++rematch) {
           player.PressCells(3, kTopRowWin);
           player.game().Press("RematchButton");
         }
         player.game().Frame();
       }},
  };
  return screens;
}

// Every screen in every shape, a test case each.
struct ShapeCase {
  std::string name;
  ScreenShape shape;
  ShapedScreen screen;
};

inline void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

inline std::vector<ShapeCase> ShapeCases() {
  std::vector<ShapeCase> cases;
  for (const ScreenShape& shape : ScreenShapes())
    for (const ShapedScreen& screen : ShapedScreens())
      cases.push_back({std::string(screen.name) + "In" + shape.name, shape, screen});
  return cases;
}

struct ShapeCaseName {
  std::string operator()(const testing::TestParamInfo<ShapeCase>& param) const {
    return param.param.name;
  }
};

// What is wrong with where the screen's parts stand on the engine's canvas: a part outside
// the safe area, or two that overlap; empty when nothing is.
inline std::vector<std::string> Misplaced(const engine::Engine& engine,
                                          const std::vector<const char*>& parts) {
  std::vector<std::string> wrong;
  const engine::Rect safe = engine.SafeArea();
  const auto inside = [&](const engine::Rect& r) {
    constexpr float kRounding = 0.01f;
    return r.Left() >= safe.Left() - kRounding && r.Right() <= safe.Right() + kRounding &&
           r.Bottom() >= safe.Bottom() - kRounding && r.Top() <= safe.Top() + kRounding;
  };
  std::vector<engine::Rect> rects;
  for (const char* part : parts) {
    const engine::Element* element = engine.Find(part);
    if (!element) {
      wrong.push_back(std::string(part) + " is not shown");
      rects.emplace_back();
      continue;
    }
    rects.push_back(element->WorldRect());
    if (!inside(rects.back())) wrong.push_back(std::string(part) + " is outside the safe area");
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (rects[i].Overlaps(rects[j]))
        wrong.push_back(std::string(parts[i]) + " overlaps " + parts[j]);
  return wrong;
}

}  // namespace testing_support
