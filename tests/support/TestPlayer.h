#pragma once

// A test player at the whole game on the headless backend, with a data folder of its own: what
// the screen tests do (open a screen, press, type, let time pass) and what they read back
// (texts, marks, knob positions, sounds, the settings files, the errors reported). A helper
// that cannot do what it was asked throws, and the exception ends the test that called it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/Screens.h"
#include "screens/Style.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsFile.h"
#include "support/GameHarness.h"
#include "support/Require.h"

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

namespace testing_support {

inline constexpr const char* kPolicyAddress = "https://tickrow.example/privacy";

using screens::style::kCross;
using screens::style::kGreenCross;
using screens::style::kGreenTick;
using screens::style::kRedCross;
using screens::style::kRedTick;
using screens::style::kTick;
inline const engine::Picture kNothing{};

// What a game screen's header says of whose turn it is: "first side" or "second side" (that
// side lit, with the bar under its mark, the other dimmed), "nobody" (both lit and no bar: the
// game is over), "neither" (both dimmed), or how each side stands when it is none of these;
// and whether the computer is shown thinking.
struct TurnShown {
  std::string lit;
  bool thinking;
  friend bool operator==(const TurnShown&, const TurnShown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TurnShown& t) {
    return out << t.lit << (t.thinking ? ", thinking" : "");
  }
};

// Presses on cells, each [row, column].
using Cells = std::vector<std::pair<int, int>>;

// Two players on the 3x3 board: the side that opens takes the top row, the other the row below.
inline const Cells kTopRowWin = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};

// The presses that lead to `board` (rows separated by '/', 'P' the opener's mark and 'C'
// the other's) with the two sides taking turns: the first side's cells and
// the second side's, each in reading order, one of each by turns.
inline Cells Alternating(std::string_view board) {
  Cells first;
  Cells second;
  int row = 0;
  int column = 0;
  for (const char c : board) {
    if (c == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (c == 'P') first.emplace_back(row, column);
    if (c == 'C') second.emplace_back(row, column);
    ++column;
  }
  Require(first.size() == second.size() || first.size() == second.size() + 1,
          "the sides' marks cannot have been placed by turns");
  Cells presses;
  for (std::size_t i = 0; i < first.size(); ++i) {
    presses.push_back(first[i]);
    if (i < second.size()) presses.push_back(second[i]);
  }
  return presses;
}

// A stored options file as a player who has seen the notice would have it.
inline state::OptionsSetting SeenNotice(bool singlePlayer, bool threeGrid, bool sound,
                                        std::string first = "Player",
                                        std::string second = "Computer") {
  return {singlePlayer, threeGrid, sound, std::move(first), std::move(second), true};
}

class TestPlayer {
 public:
  // Files default to the real ones, in the player's own folder.
  explicit TestPlayer(engine::Files* files = nullptr) : harness(1000, files) {
    engine::Engine& engine = game().GetEngine();
    screens::RegisterScreens(engine, {kPolicyAddress});
    engine.RegisterScreen(kLobby, [](engine::Screen& screen) {
      screens::AddGameState(screen);
      screens::AddOptionsState(screen);
      screens::AddAdController(screen);
    });
  }

  GameHarness harness;
  backends::headless::HeadlessGame& game() { return harness.game; }

  // ---- Starting

  // The intro from its first frame until the start screen has taken its place.
  void PlayIntro() {
    game().Start(screens::kFirstScreen);
    game().Play(5000, 100);
  }
  // A first screen with the long-lived objects and nothing else, as they would come from the
  // start screen, so that the options can be set before a game screen opens.
  void EnterLobby() { game().Start(kLobby); }
  // `screen` in place of what is loaded, after one frame.
  void Open(const char* screen) {
    game().GetEngine().LoadScreen(screen);
    game().Frame();
  }

  // ---- Playing

  // Frames until what moves only in the drawing has come to rest: a change of screens has
  // faded, a mark has been set down, a result has come up and its line has beaten. Timed
  // operations go on meanwhile (the computer's reply among them).
  void Settle() { game().Play(kSettleMs); }
  static constexpr std::int64_t kSettleMs = 3500;

  void PressCell(int n, int row, int column) { game().Press(screens::ButtonName(n, row, column)); }
  void PressCells(int n, const Cells& cells) {
    for (const auto& [row, column] : cells) PressCell(n, row, column);
  }

  // ---- What the player sees

  engine::Element& Get(std::string_view name) { return game().Get(name); }
  std::vector<std::string> Screens() { return game().GetEngine().LoadedScreens(); }
  std::string Text(std::string_view name) { return Get(name).GetText().text; }
  std::string InputText(std::string_view name) { return Get(name).GetInput().text; }
  engine::Vec2 Knob(std::string_view name) { return Get(name).AnchoredPosition(); }
  bool Interactable(std::string_view name) { return Get(name).GetButton().interactable; }
  // What a cell button shows: its picture, or nothing when it is transparent.
  engine::Picture Shown(std::string_view cell) {
    const engine::Image& image = Get(cell).GetImage();
    return image.color.a > 0 ? image.picture : kNothing;
  }
  engine::Picture Shown(int n, int row, int column) {
    return Shown(screens::ButtonName(n, row, column));
  }
  bool ShowsMark(std::string_view cell) { return !Shown(cell).Empty(); }
  // Whose turn the header shows, read from each side's name, mark and bar.
  TurnShown Turn() {
    const auto side = [this](const char* name, const char* mark, const char* bar) {
      const float nameAlpha = Get(name).GetText().color.a;
      const float markAlpha = Get(mark).GetImage().color.a;
      const bool barShown = game().Find(bar) != nullptr;
      if (nameAlpha == 1 && markAlpha == 1) return std::string(barShown ? "lit" : "plain");
      if (nameAlpha > 0 && nameAlpha < 1 && markAlpha > 0 && markAlpha < 1 && !barShown)
        return std::string("dimmed");
      return "name " + std::to_string(nameAlpha) + ", mark " + std::to_string(markAlpha) +
             (barShown ? ", bar" : "");
    };
    const std::string first = side("PlayerText", "PlayerImage", "PlayerTurnBar");
    const std::string second = side("ComputerText", "ComputerImage", "ComputerTurnBar");
    const bool thinking = game().Find("ThinkingText") != nullptr;
    if (first == "lit" && second == "dimmed") return {"first side", thinking};
    if (first == "dimmed" && second == "lit") return {"second side", thinking};
    if (first == "plain" && second == "plain") return {"nobody", thinking};
    if (first == "dimmed" && second == "dimmed") return {"neither", thinking};
    return {"first side " + first + "; second side " + second, thinking};
  }
  // The toast's message while it is in sight, nothing otherwise.
  std::string Toast() {
    engine::Element* text = game().Find("ToastText");
    return text ? text->GetText().text : "";
  }
  // The sounds played so far, by name.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const auto& played : game().audio.played) names.push_back(played.clip.name);
    return names;
  }
  // Some reported error mentions `what`.
  bool Reported(std::string_view what) {
    for (const std::string& error : game().errors)
      if (error.find(what) != std::string::npos) return true;
    return false;
  }

  // ---- The state behind the screens

  static state::OptionsControllerScript& Options() {
    Require(state::OptionsControllerScript::optionControl, "there is no options state yet");
    return *state::OptionsControllerScript::optionControl;
  }
  static state::GameControllerScript& GameState() {
    Require(state::GameControllerScript::gameController, "there is no game state controller yet");
    return *state::GameControllerScript::gameController;
  }

  // ---- The settings files

  engine::Files& Files() { return game().GetEngine().GetFiles(); }
  const std::string& Folder() const { return harness.folder.Path(); }

  void StoreOptions(const state::OptionsSetting& setting) {
    const engine::Status failed = state::SaveSetting(Files(), Folder(), setting);
    Require(failed.Succeeded(),
            "Options.txt cannot be stored: " + (failed.Failed() ? failed.GetError().message : ""));
  }
  void StoreGameSetting(const state::GameSetting& setting) {
    const engine::Status failed = state::SaveSetting(Files(), Folder(), setting);
    Require(failed.Succeeded(), "GameSetting.txt cannot be stored: " +
                                    (failed.Failed() ? failed.GetError().message : ""));
  }
  // A file as the game reads it: std::nullopt when there is none; one that cannot be read
  // ends the test.
  std::optional<state::OptionsSetting> StoredOptions() {
    auto stored = state::LoadOptionsSetting(Files(), Folder());
    Require(bool(stored),
            "Options.txt cannot be read: " + (stored ? "" : stored.GetError().message));
    return *stored;
  }
  std::optional<state::GameSetting> StoredGameSetting() {
    auto stored = state::LoadGameSetting(Files(), Folder());
    Require(bool(stored),
            "GameSetting.txt cannot be read: " + (stored ? "" : stored.GetError().message));
    return *stored;
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(harness.DataFile(name), std::ios::binary);
    out << bytes;
    Require(out.good(), name + " cannot be written");
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(harness.DataFile(name), std::ios::binary);
    Require(in.is_open(), name + " cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool HasFile(const std::string& name) {
    const engine::Expected<bool> there = Files().Exists(harness.DataFile(name));
    Require(bool(there),
            name + " cannot be looked for: " + (there ? "" : there.GetError().message));
    return *there;
  }
  void RemoveFile(const std::string& name) {
    const engine::Status failed = Files().Delete(harness.DataFile(name));
    Require(failed.Succeeded(),
            name + " cannot be removed: " + (failed.Failed() ? failed.GetError().message : ""));
  }

 private:
  static constexpr const char* kLobby = "Lobby";
};

// The game screens' tests: a test player in the lobby, and not one error reported by the end.
class GameScreenTest : public testing::Test, public TestPlayer {
 protected:
  GameScreenTest() { EnterLobby(); }
  ~GameScreenTest() override { EXPECT_TRUE(game().errors.empty()) << game().errors.front(); }
};

}  // namespace testing_support
