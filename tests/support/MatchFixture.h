#pragma once

#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "rules/Board.h"
#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/LongLivedObjects.h"
#include "screens/Screens.h"
#include "screens/Style.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "support/GameHarness.h"

namespace testing_support {

// The game screens on the headless backend. The long-lived objects come from a first,
// empty screen, as they would from the start screen, so a test can set the options before
// the game screen starts.
class MatchFixture : public testing::Test {
 protected:
  MatchFixture() {
    engine::Engine& engine = harness.game.GetEngine();
    engine.RegisterScreen("Lobby", [](engine::Screen& screen) {
      screens::AddGameState(screen);
      screens::AddOptionsState(screen);
      screens::AddAdController(screen);
    });
    engine.RegisterScreen(screens::layout::kGameView, screens::BuildGameView);
    engine.RegisterScreen(screens::layout::kGameView4, screens::BuildGameView4);
    harness.game.Start("Lobby");
  }

  ~MatchFixture() override { EXPECT_TRUE(game().errors.empty()) << game().errors.front(); }

  void Open(const char* screen) {
    game().GetEngine().LoadScreen(screen);
    game().Frame();
  }

  backends::headless::HeadlessGame& game() { return harness.game; }
  state::GameControllerScript& gc() { return *state::GameControllerScript::gameController; }
  state::OptionsControllerScript& options() {
    return *state::OptionsControllerScript::optionControl;
  }
  engine::Element& Get(std::string_view name) { return game().Get(name); }
  std::string Text(std::string_view name) { return Get(name).GetText().text; }
  bool Interactable(std::string_view name) { return Get(name).GetButton().interactable; }

  // What a cell of an n x n board shows: its picture, or nothing when it is transparent.
  engine::Picture Shown(int n, int row, int column) {
    const engine::Image& image = Get(screens::ButtonName(n, row, column)).GetImage();
    return image.color.a > 0 ? image.picture : engine::Picture{};
  }
  void PressCell(int n, int row, int column) { game().Press(screens::ButtonName(n, row, column)); }

  // The sounds played so far, by name.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const auto& played : game().audio.played) names.push_back(played.clip.name);
    return names;
  }

  GameHarness harness{1000};
};

using screens::style::kCross;
using screens::style::kGreenCross;
using screens::style::kGreenTick;
using screens::style::kRedCross;
using screens::style::kRedTick;
using screens::style::kTick;
inline const engine::Picture kNothing{};

}  // namespace testing_support
