// The states every kind of control is drawn in, by the real renderer (offscreen) in the default
// 450x800 window: a difficulty pill, the Play button, a switch, the round gear and back buttons,
// a board cell and the note of where the policy is (its address broken after a separator), each
// at rest, under the pointer, held down and with the keyboard's focus, and where the kind has
// them chosen (alone, with the focus, under the pointer) and taking no presses. Each frame is
// kept in control-states/ beside the test and listed, with what it shows, in
// control-states/index.txt. The test holds the states to what they tell a player: the focus and
// a choice look different from each other and from rest, the focus as a ring outside the
// control; a pointer over any control lightens it, a chosen one too; a control that takes no
// presses looks dimmer than it does when it takes them, and the locked players switch says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "SdlGame.h"
#include "screens/Toast.h"
#include "support/TestPlayer.h"

namespace {

using namespace sdltest;
using namespace screens::layout;
using engine::PointerAction;
using engine::PointerEvent;
using testing_support::Require;
using testing_support::SeenNotice;
using testing_support::TestPlayer;

// What the player does to the control before the frame is drawn.
enum class Input { None, Pointer, Held, Focus };

using Opening = std::function<void(TestPlayer&)>;

// A state of a control: the frame's file, what it shows, the control, the screen it is on,
// what the player does to it there, and what else of the screen is looked at.
struct State {
  std::string file;
  std::string shows;
  std::string control;
  Opening open;
  Input input = Input::None;
  const char* beside = nullptr;
};

// The screens the controls are on, each opened as a player finds it. The game's difficulty is
// Medium, so that Easy is a pill not chosen beside it.
Opening AGame(bool againstTheComputer) {
  return [againstTheComputer](TestPlayer& player) {
    TestPlayer::Options().singlePlayer = againstTheComputer;
    TestPlayer::GameState().difficulty = "MediumButton";
    player.Open(kGameView);
  };
}

Opening AResult() {
  return [](TestPlayer& player) {
    AGame(false)(player);
    player.PressCells(3, testing_support::kTopRowWin);
  };
}

Opening TheStart() {
  return [](TestPlayer& player) {
    player.StoreOptions(SeenNotice(true, true, true));
    player.Open(kStartView);
  };
}

Opening TheOptions(bool threeByThree, bool sound) {
  return [threeByThree, sound](TestPlayer& player) {
    // The 5x5 board is for two.
    player.StoreOptions(SeenNotice(threeByThree, threeByThree, sound));
    player.Open(kOptionsView);
  };
}

// The longest note the game shows, over the start screen, with an address as long as a build
// folder gives it.
Opening TheNote() {
  return [](TestPlayer& player) {
    TheStart()(player);
    player.game()
        .GetEngine()
        .Find("Toast", engine::Engine::Search::IncludingHidden)
        ->GetBehaviour<screens::ToastScript>()
        .ShowUntilLeft(
            "No browser could be opened. The policy is at:\n"
            "file:///home/someone/games/tickrow/build/app/assets/privacy-policy.html");
    player.game().Frame();
  };
}

// The four states every control has, on `open`: `kind` names the files, `what` the control.
std::vector<State> Handled(const std::string& kind, const std::string& what,
                           const std::string& control, const Opening& open) {
  return {{kind + "-rest", what + " at rest", control, open},
          {kind + "-hovered", what + " under the pointer", control, open, Input::Pointer},
          {kind + "-pressed", what + " held down", control, open, Input::Held},
          {kind + "-focused", what + " with the keyboard's focus", control, open, Input::Focus}};
}

std::vector<State> States() {
  std::vector<State> states;
  const auto add = [&](std::vector<State> more) {
    states.insert(states.end(), more.begin(), more.end());
  };
  add(Handled("pill", "a difficulty not chosen (Easy)", "EasyButton", AGame(true)));
  add({{"pill-chosen", "the chosen difficulty (Medium)", "MediumButton", AGame(true)},
       {"pill-chosen-focused", "the chosen difficulty with the keyboard's focus", "MediumButton",
        AGame(true), Input::Focus},
       {"pill-chosen-hovered", "the chosen difficulty under the pointer", "MediumButton",
        AGame(true), Input::Pointer},
       {"pill-disabled", "a difficulty not chosen in a game of two, which takes no presses",
        "EasyButton", AGame(false)},
       {"pill-chosen-disabled", "the chosen difficulty in a game of two", "MediumButton",
        AGame(false)}});
  add(Handled("play", "the start screen's Play button", "PlayButton", TheStart()));
  add(Handled("switch", "the sound switch, off", "SoundButton", TheOptions(true, false)));
  add({{"switch-on", "the sound switch, on", "SoundButton", TheOptions(true, true)},
       {"switch-on-focused", "the sound switch, on, with the keyboard's focus", "SoundButton",
        TheOptions(true, true), Input::Focus},
       {"switch-on-hovered", "the sound switch, on, under the pointer", "SoundButton",
        TheOptions(true, true), Input::Pointer},
       {"switch-unlocked", "the players switch with the 3x3 board", "MultiplayerButton",
        TheOptions(true, true), Input::None, "PlayersLockedNote"},
       {"switch-locked", "the players switch locked by the 5x5 board, and the line saying why",
        "MultiplayerButton", TheOptions(false, true), Input::None, "PlayersLockedNote"}});
  add(Handled("gear", "the game screen's gear", "OptionsButton", AGame(true)));
  add({{"gear-disabled", "the gear while a result shows on the 3x3 board", "OptionsButton",
        AResult()}});
  add(Handled("back", "the options' back arrow", "OptionsBackButton", TheOptions(true, true)));
  add(Handled("cell", "an empty cell of the 3x3 board", screens::ButtonName(3, 1, 1),
              AGame(false)));
  add({{"cell-taken", "a cell with its mark, which the game takes no press on: the mark says so",
        screens::ButtonName(3, 1, 1), [](TestPlayer& player) {
          AGame(false)(player);
          player.PressCell(3, 1, 1);
        }}});
  add(Handled("note", "the note of where the policy is, its address broken after a separator",
              "ToastCloser", TheNote()));
  return states;
}

// A state as drawn: the frame, the control's box in it, with the focus the box of its ring, and
// the box of what else is looked at.
struct Drawn {
  Screenshot shot;
  engine::PixelRect box;
  std::optional<engine::PixelRect> ring;
  bool takesPresses = false;
  engine::PixelRect beside{};
};

class ControlStates : public testing::Test {
 protected:
  Drawn Draw(const State& state) {
    auto created = SdlBackend::Create(OffscreenOptions(450, 800));
    if (!created) throw std::runtime_error(created.GetError().message);
    const std::unique_ptr<SdlBackend> backend = std::move(*created);
    TestPlayer player;
    player.EnterLobby();
    engine::Engine& engine = player.game().GetEngine();
    backend->PumpEvents(engine);    // the engine lays the screens out for the window's output
    engine.SetReducedMotion(true);  // every screen at rest at once; the tints still fade
    state.open(player);
    const engine::Element& control = player.Get(state.control);
    const Vec2 middle = control.WorldRect().centre;
    switch (state.input) {
      case Input::None:
        break;
      case Input::Pointer:
        engine.QueueInput(PointerEvent{PointerAction::Move, middle});
        break;
      case Input::Held:
        engine.QueueInput(PointerEvent{PointerAction::Down, middle});
        break;
      case Input::Focus:
        for (int tab = 0; tab < 40 && engine.KeyboardFocus() != &control; ++tab)
          player.game().Key(engine::Key::Tab);
        Require(engine.KeyboardFocus() == &control, "Tab never reaches " + state.control);
        break;
    }
    player.game().Play(300);  // the tints have come to their states' colours
    const engine::DrawList list = engine.BuildDrawList();
    backend->Draw(list);
    auto taken = backend->TakeScreenshot();
    if (!taken) throw std::runtime_error(taken.GetError().message);
    Drawn drawn{std::move(*taken), engine.View().Snap(control.WorldRect()), std::nullopt,
                engine.StateOf(control) != engine::ButtonState::Disabled};
    if (state.beside) {
      const engine::Element* beside =
          engine.Find(state.beside, engine::Engine::Search::IncludingHidden);
      Require(beside, std::string("there is no ") + state.beside);
      drawn.beside = engine.View().Snap(beside->WorldRect());
    }
    for (const engine::DrawItem& item : list)
      if (const auto* ring = std::get_if<engine::FocusRingDraw>(&item.what)) {
        EXPECT_EQ(item.element, &control) << state.file << ": the ring is on another control";
        drawn.ring = engine.View().FocusRing(item.rect, ring->cornerRadius).box;
      }
    return drawn;
  }

  // The mean luminance of the control's box.
  static float Brightness(const Drawn& drawn) {
    const engine::PixelRect& box = drawn.box;
    double sum = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
      for (int x = box.x; x < box.x + box.width; ++x) sum += Luminance(drawn.shot.At(x, y));
    return static_cast<float>(sum / (box.width * box.height));
  }

  // How many pixels of `region` of one frame the other draws differently, where it stands in the
  // same place of the other's control (two controls of a kind are the same size); with
  // `outsideTheBox`, only those outside the control's box.
  static int Changed(const Drawn& a, const Drawn& b, const engine::PixelRect& region,
                     bool outsideTheBox = false) {
    int changed = 0;
    const engine::PixelRect& box = a.box;
    const int dx = b.box.x - box.x;
    const int dy = b.box.y - box.y;
    for (int y = region.y; y < region.y + region.height; ++y)
      for (int x = region.x; x < region.x + region.width; ++x) {
        const bool inBox =
            x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
        const bool inBoth = x >= 0 && y >= 0 && x < a.shot.width && y < a.shot.height &&
                            x + dx >= 0 && y + dy >= 0 && x + dx < b.shot.width &&
                            y + dy < b.shot.height;
        if ((outsideTheBox && inBox) || !inBoth) continue;
        changed += !Near(a.shot.At(x, y), b.shot.At(x + dx, y + dy), 0.02f);
      }
    return changed;
  }
  // Whether the control's box reads differently in the two frames: a tenth of it changed.
  static bool LooksDifferent(const Drawn& a, const Drawn& b) {
    return Changed(a, b, a.box) * 10 > a.box.width * a.box.height;
  }
};

TEST_F(ControlStates, EachStateReadsAsWhatItIs) {
  const std::vector<State> states = States();
  std::map<std::string, Drawn> drawn;
  namespace fs = std::filesystem;
  fs::create_directories("control-states");
  const char* renderer = std::getenv("TICKROW_RENDERER");
  const std::string prefix = std::string(renderer ? renderer : "any") + "-";
  std::ofstream index("control-states/" + prefix + "index.txt");
  for (const State& state : states) {
    SCOPED_TRACE(state.file);
    const Drawn& made = drawn.emplace(state.file, Draw(state)).first->second;
    const std::string file = prefix + state.file + ".png";
    EXPECT_TRUE(SdlBackend::SaveScreenshotPng(made.shot, "control-states/" + file).Succeeded());
    index << file << "\t" << state.file.substr(state.file.find('-') + 1) << "\t" << state.shows
          << "\n";
  }
  const auto of = [&](const std::string& file) -> const Drawn& { return drawn.at(file); };

  for (const char* kind : {"pill", "play", "switch", "gear", "back", "cell", "note"}) {
    SCOPED_TRACE(kind);
    const std::string k = kind;
    const Drawn& rest = of(k + "-rest");
    // The focus shows as a ring outside the control, a band of it all round.
    const Drawn& focused = of(k + "-focused");
    ASSERT_TRUE(focused.ring);
    EXPECT_GT(Changed(focused, rest, *focused.ring, true), focused.box.width + focused.box.height);
    // One hover rule: a pointer over the control lightens it.
    EXPECT_GT(Brightness(of(k + "-hovered")), Brightness(rest));
    EXPECT_TRUE(LooksDifferent(of(k + "-pressed"), rest));
  }

  // A choice, the focus and rest are three looks, also where the focus is on the chosen one.
  for (const char* kind : {"pill", "switch"}) {
    SCOPED_TRACE(kind);
    const std::string k = kind;
    const std::string chosen = k == "pill" ? "pill-chosen" : "switch-on";
    EXPECT_TRUE(LooksDifferent(of(chosen), of(k + "-rest")));
    EXPECT_TRUE(LooksDifferent(of(chosen), of(k + "-focused")));
    EXPECT_TRUE(LooksDifferent(of(chosen + "-focused"), of(k + "-focused")));
    const Drawn& chosenFocused = of(chosen + "-focused");
    ASSERT_TRUE(chosenFocused.ring);
    EXPECT_GT(Changed(chosenFocused, of(chosen), *chosenFocused.ring, true),
              chosenFocused.box.width + chosenFocused.box.height);
    EXPECT_GT(Brightness(of(chosen + "-hovered")), Brightness(of(chosen)));
  }
  // A focused pill is no second chosen one: inside its ring it is drawn as at rest.
  const engine::PixelRect pill = of("pill-rest").box;
  const int edge = pill.height / 5;
  const engine::PixelRect inside{pill.x + edge, pill.y + edge, pill.width - 2 * edge,
                                 pill.height - 2 * edge};
  EXPECT_EQ(Changed(of("pill-focused"), of("pill-rest"), inside), 0);

  // What takes no presses looks it.
  for (const auto& [off, on] : {std::pair{"pill-disabled", "pill-rest"},
                                {"pill-chosen-disabled", "pill-chosen"},
                                {"switch-locked", "switch-unlocked"},
                                {"gear-disabled", "gear-rest"}}) {
    SCOPED_TRACE(off);
    EXPECT_FALSE(of(off).takesPresses);
    EXPECT_TRUE(of(on).takesPresses);
    EXPECT_LT(Brightness(of(off)), Brightness(of(on)));
  }
  // A cell that has its mark is told from an empty one by the mark alone.
  EXPECT_TRUE(LooksDifferent(of("cell-taken"), of("cell-rest")));
  // and the locked switch says why, in a line under it that the unlocked one has not.
  const Drawn& locked = of("switch-locked");
  EXPECT_GT(Changed(locked, of("switch-unlocked"), locked.beside), 100);
}

}  // namespace
