#pragma once

// The game in one language on the headless backend, with the screens, the toast and the
// house ads as the program puts them together, and the ways to the states a player meets.

#include <optional>
#include <string>
#include <vector>

#include "app/Languages.h"
#include "backends/headless/HeadlessGame.h"
#include "engine/Engine.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Layout.h"
#include "screens/Screens.h"
#include "support/TempFolder.h"

namespace languages {

class Scene {
 public:
  // The screens laid out for an output of `width` x `height` pixels.
  explicit Scene(const std::string& language, int width = 720, int height = 1280)
      : game_(folder_.Path()) {
    engine::Engine& engine = game_.GetEngine();
    engine.SetOutput(width, height);
    engine.SetLanguage(app::LoadLanguage(language, TICKROW_CATALOGUE_FOLDER));
    network_.emplace(engine, 0);
    engine.SetAdNetwork(*network_);
    screens::RegisterScreens(engine, {"file:///usr/share/tickrow/privacy-policy.html"});
  }

  backends::headless::HeadlessGame& Game() { return game_; }
  houseads::LocalAdNetwork& Network() { return *network_; }

  // The first run, from the intro to the privacy notice, as it comes up over the start screen.
  void ToNotice() {
    game_.Start(screens::layout::kAnimationView);
    game_.Play(5400);
  }
  // The start screen, the notice closed.
  void ToStart() {
    ToNotice();
    game_.Press("PrivacyCloseButton");
    game_.Play(300);
  }
  // The options, opened from the start screen.
  void ToOptions() {
    ToStart();
    game_.Press("StartOptionsButton");
    game_.Play(300);
  }
  // A game of two players on the 3x3 board that the first side has won.
  void ToWonGame() {
    game_.Start(screens::layout::kGameView);
    game_.Play(100);
    game_.Press("OptionsButton");
    game_.Play(100);
    game_.Press("MultiplayerButton");
    game_.Play(400);
    game_.Press("OptionsBackButton");
    game_.Play(300);
    PlayCells(3, {0, 3, 1, 4, 2});
  }

  // Plays the cells of an n x n board in the order given.
  void PlayCells(int n, const std::vector<int>& cells) {
    for (const int k : cells) {
      game_.Press(screens::ButtonName(n, k / n, k % n));
      game_.Play(100);
    }
  }

 private:
  testing_support::TempFolder folder_;
  backends::headless::HeadlessGame game_;
  std::optional<houseads::LocalAdNetwork> network_;
};

}  // namespace languages
