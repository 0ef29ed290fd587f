#pragma once

// The whole game on the headless backend with a data folder of its own, as the navigation
// tests drive it, and what they read back: texts, knob positions, the settings files.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "screens/Screens.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsFile.h"
#include "support/GameHarness.h"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace state {
inline void PrintTo(const OptionsSetting& s, std::ostream* out) {
  *out << "{singlePlayer " << s.singlePlayer << ", _3Grid " << s._3Grid << ", sound " << s.sound
       << ", \"" << s.firstPlayerName.value_or("<none>") << "\", \""
       << s.secondPlayerName.value_or("<none>") << "\", privacyPolicy " << s.privacyPolicy << "}";
}
}  // namespace state

namespace navigation_test {

inline constexpr const char* kPolicyAddress = "https://tickrow.example/privacy";

// A stored options file as a player who has seen the notice would have it.
inline state::OptionsSetting SeenNotice(bool singlePlayer, bool threeGrid, bool sound,
                                        std::string first = "Player",
                                        std::string second = "Computer") {
  return {singlePlayer, threeGrid, sound, std::move(first), std::move(second), true};
}

class NavigationGame {
 public:
  explicit NavigationGame(engine::Files* files = nullptr) : harness(1000, files) {
    screens::RegisterScreens(game.GetEngine(), {kPolicyAddress});
  }

  testing_support::GameHarness harness;
  backends::headless::HeadlessGame& game = harness.game;

  // The intro from its first frame until the start screen has taken its place.
  void PlayIntro() {
    game.Start(screens::kFirstScreen);
    game.Play(5000, 100);
  }

  std::vector<std::string> Screens() { return game.GetEngine().LoadedScreens(); }
  std::string Text(std::string_view name) { return game.Get(name).GetText().text; }
  std::string InputText(std::string_view name) { return game.Get(name).GetInput().text; }
  engine::Vec2 Knob(std::string_view name) { return game.Get(name).AnchoredPosition(); }
  bool Interactable(std::string_view name) { return game.Get(name).GetButton().interactable; }
  // A cell of a game board shows a mark.
  bool ShowsMark(std::string_view cell) {
    const engine::Image& image = game.Get(cell).GetImage();
    return !image.picture.Empty() && image.color.a > 0;
  }

  static state::OptionsControllerScript& Options() {
    return *state::OptionsControllerScript::optionControl;
  }
  static state::GameControllerScript& GameState() {
    return *state::GameControllerScript::gameController;
  }

  engine::Files& Files() { return game.GetEngine().GetFiles(); }
  const std::string& Folder() const { return harness.folder.Path(); }

  void StoreOptions(const state::OptionsSetting& setting) {
    ASSERT_EQ(state::SaveSetting(Files(), Folder(), setting), std::nullopt);
  }
  // The options file as the game reads it: std::nullopt when there is none; a file that
  // cannot be read fails the test.
  std::optional<state::OptionsSetting> StoredOptions() {
    auto stored = state::LoadOptionsSetting(Files(), Folder());
    if (!stored) {
      ADD_FAILURE() << "Options.txt cannot be read: " << stored.GetError().message;
      return std::nullopt;
    }
    return *stored;
  }
  std::optional<state::GameSetting> StoredGameSetting() {
    auto stored = state::LoadGameSetting(Files(), Folder());
    if (!stored) {
      ADD_FAILURE() << "GameSetting.txt cannot be read: " << stored.GetError().message;
      return std::nullopt;
    }
    return *stored;
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(harness.DataFile(name), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(harness.DataFile(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool HasFile(const std::string& name) { return Files().Exists(harness.DataFile(name)); }
  void RemoveFile(const std::string& name) {
    ASSERT_EQ(Files().Delete(harness.DataFile(name)), std::nullopt);
  }

  // Some reported error mentions `what`.
  bool Reported(std::string_view what) const {
    for (const std::string& error : game.errors)
      if (error.find(what) != std::string::npos) return true;
    return false;
  }
};

}  // namespace navigation_test
