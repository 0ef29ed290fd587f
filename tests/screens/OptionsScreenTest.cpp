// The options screen: what it shows for the stored options, how its toggles slide and what
// they change, and what its back button writes.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "backends/posix/DiskFiles.h"
#include "support/FaultyFiles.h"
#include "support/TestPlayer.h"

namespace {

using engine::Vec2;
using testing_support::kPolicyAddress;
using testing_support::SeenNotice;
using testing_support::TestPlayer;
using Options = state::OptionsControllerScript;
using namespace screens::layout;

// Opens the options screen as the first screen and lets it draw its first frame.
void OpenOptions(TestPlayer& app) {
  app.game().Start(kOptionsView);
  app.game().Frame();
}

struct StoredCase {
  bool singlePlayer, threeGrid, sound;
  const char* playersText;
  Vec2 playersKnob;
  bool playersPressable;
  const char* boardText;
  Vec2 boardKnob;
  const char* soundText;
  Vec2 soundKnob;
};

// With the 5x5 board the players toggle shows two players and takes no presses, whatever
// was stored for the 3x3 board.
const StoredCase kStoredCases[] = {
    {true, true, true, "1 P", kKnobFirstRest, true, "3x3", kKnobFirstRest, "ON", kKnobFirstRest},
    {false, true, true, "2 P", kKnobSecondRest, true, "3x3", kKnobFirstRest, "ON", kKnobFirstRest},
    {true, true, false, "1 P", kKnobFirstRest, true, "3x3", kKnobFirstRest, "OFF", kKnobSecondRest},
    {false, true, false, "2 P", kKnobSecondRest, true, "3x3", kKnobFirstRest, "OFF",
     kKnobSecondRest},
    {true, false, true, "2 P", kKnobSecondRest, false, "5x5", kKnobSecondRest, "ON",
     kKnobFirstRest},
    {false, false, true, "2 P", kKnobSecondRest, false, "5x5", kKnobSecondRest, "ON",
     kKnobFirstRest},
    {true, false, false, "2 P", kKnobSecondRest, false, "5x5", kKnobSecondRest, "OFF",
     kKnobSecondRest},
    {false, false, false, "2 P", kKnobSecondRest, false, "5x5", kKnobSecondRest, "OFF",
     kKnobSecondRest},
};

TEST(OptionsScreen, OpensShowingTheStoredOptions) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(testing::Message() << "stored singlePlayer " << c.singlePlayer << ", 3x3 "
                                    << c.threeGrid << ", sound " << c.sound);
    TestPlayer app;
    app.StoreOptions(SeenNotice(c.singlePlayer, c.threeGrid, c.sound, "Ann", "Bob"));
    OpenOptions(app);
    EXPECT_EQ(app.Text("MultiplayerText"), c.playersText);
    EXPECT_EQ(app.Knob("MultiplayerKnob"), c.playersKnob);
    EXPECT_EQ(app.Interactable("MultiplayerButton"), c.playersPressable);
    // A locked switch says why, and its knob is dimmed with its track.
    EXPECT_EQ(app.game().Find("PlayersLockedNote") != nullptr, !c.playersPressable);
    EXPECT_EQ(app.Get("MultiplayerKnob").GetImage().color.a < 1, !c.playersPressable);
    EXPECT_EQ(app.Text("GridText"), c.boardText);
    EXPECT_EQ(app.Knob("GridKnob"), c.boardKnob);
    EXPECT_EQ(app.Text("SoundText"), c.soundText);
    EXPECT_EQ(app.Knob("SoundKnob"), c.soundKnob);
    EXPECT_EQ(app.InputText("FirstPlayerInput"), "Ann");
    EXPECT_EQ(app.InputText("SecondPlayerInput"), "Bob");
    EXPECT_EQ(app.Options().singlePlayer, c.singlePlayer);
    EXPECT_TRUE(app.game().errors.empty());
  }
}

TEST(OptionsScreen, BoardBackTo3x3BringsBackTheStoredSinglePlayer) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, false, true));
  OpenOptions(app);
  app.game().Press("MultiplayerButton");  // takes no press with the 5x5 board
  EXPECT_TRUE(app.Options().singlePlayer);
  EXPECT_EQ(app.Text("MultiplayerText"), "2 P");

  app.game().Press("GridButton");
  EXPECT_EQ(app.Text("GridText"), "3x3");
  EXPECT_EQ(app.Text("MultiplayerText"), "1 P");
  EXPECT_EQ(app.Knob("MultiplayerKnob"), kKnobFirstRest);
  EXPECT_TRUE(app.Interactable("MultiplayerButton"));
  app.game().Play(300);
  EXPECT_EQ(app.Knob("GridKnob"), kKnobFirstRest);

  app.game().Press("MultiplayerButton");
  app.game().Play(300);
  EXPECT_FALSE(app.Options().singlePlayer);
  EXPECT_EQ(app.Text("MultiplayerText"), "2 P");
  EXPECT_EQ(app.Knob("MultiplayerKnob"), kKnobSecondRest);
}

struct ToggleCase {
  const char* button;
  const char* knob;
  const char* text;
  const char* firstLabel;
  const char* secondLabel;
  bool Options::*option;
};

const ToggleCase kToggles[] = {
    {"MultiplayerButton", "MultiplayerKnob", "MultiplayerText", "1 P", "2 P",
     &Options::singlePlayer},
    {"GridButton", "GridKnob", "GridText", "3x3", "5x5", &Options::_3Grid},
    {"SoundButton", "SoundKnob", "SoundText", "ON", "OFF", &Options::sound},
};

TEST(OptionsScreen, TogglesSlideOverFramesOntoTheOtherRestAndBack) {
  for (const ToggleCase& t : kToggles) {
    SCOPED_TRACE(t.button);
    TestPlayer app;
    OpenOptions(app);
    ASSERT_EQ(app.Knob(t.knob), kKnobFirstRest);

    app.game().Press(t.button);
    EXPECT_FALSE(app.Options().*t.option);
    EXPECT_EQ(app.Text(t.text), t.secondLabel);
    app.game().Advance(100);
    EXPECT_NEAR(app.Knob(t.knob).x, 0, 0.5f);  // halfway after a tenth of a second
    app.game().Play(300);
    EXPECT_EQ(app.Knob(t.knob), kKnobSecondRest);

    app.game().Press(t.button);
    EXPECT_TRUE(app.Options().*t.option);
    EXPECT_EQ(app.Text(t.text), t.firstLabel);
    app.game().Play(300);
    EXPECT_EQ(app.Knob(t.knob), kKnobFirstRest);
  }
}

// Where the player asks for reduced motion a knob is on its other rest in the frame of the
// press, and stays there.
TEST(OptionsScreen, WithReducedMotionTogglesChangeWithoutASlide) {
  for (const ToggleCase& t : kToggles) {
    SCOPED_TRACE(t.button);
    TestPlayer app;
    app.game().GetEngine().SetReducedMotion(true);
    OpenOptions(app);
    app.game().Press(t.button);
    EXPECT_FALSE(app.Options().*t.option);
    EXPECT_EQ(app.Text(t.text), t.secondLabel);
    EXPECT_EQ(app.Knob(t.knob), kKnobSecondRest);
    app.game().Play(300);
    EXPECT_EQ(app.Knob(t.knob), kKnobSecondRest);
    app.game().Press(t.button);
    EXPECT_EQ(app.Knob(t.knob), kKnobFirstRest);
  }
}

TEST(OptionsScreen, PressDuringASlideGoesOnFromWhereTheKnobIs) {
  TestPlayer app;
  OpenOptions(app);
  app.game().Press("SoundButton");
  app.game().Advance(100);
  const float from = app.Knob("SoundKnob").x;
  ASSERT_GT(from, kKnobFirstRest.x);
  ASSERT_LT(from, kKnobSecondRest.x);

  app.game().Press("SoundButton");
  EXPECT_TRUE(app.Options().sound);
  EXPECT_EQ(app.Text("SoundText"), "ON");
  // The new slide keeps the progress the old one had made: it is already halfway.
  EXPECT_NEAR(app.Knob("SoundKnob").x, from + 20, 0.5f);
  app.game().Play(300);
  EXPECT_EQ(app.Knob("SoundKnob"), (Vec2{from + 40, 0}));
  app.game().Play(300);
  EXPECT_EQ(app.Knob("SoundKnob"), (Vec2{from + 40, 0}));
}

TEST(OptionsScreen, OnlyExactlyTheSecondRestSlidesBack) {
  for (const auto& [from, to] : {std::pair{19.5f, 59.5f}, {20.0f, -20.0f}, {-20.0f, 20.0f}}) {
    SCOPED_TRACE(testing::Message() << "knob at " << from);
    TestPlayer app;
    OpenOptions(app);
    app.game().Get("SoundKnob").SetAnchoredPosition({from, 0});
    app.game().Press("SoundButton");
    app.game().Play(300);
    EXPECT_EQ(app.Knob("SoundKnob"), (Vec2{to, 0}));
  }
}

struct RequestCase {
  const char* what;
  std::function<void(backends::headless::HeadlessGame&)> act;
  bool startsOver;
};

TEST(OptionsScreen, PlayersBoardAndNamesAskTheGameToStartOverButSoundDoesNot) {
  const RequestCase cases[] = {
      {"sound toggle", [](auto& game) { game.Press("SoundButton"); }, false},
      {"players toggle", [](auto& game) { game.Press("MultiplayerButton"); }, true},
      {"board toggle", [](auto& game) { game.Press("GridButton"); }, true},
      {"first name", [](auto& game) { game.ReplaceText("FirstPlayerInput", "Ann"); }, true},
      {"second name, unchanged",
       [](auto& game) { game.ReplaceText("SecondPlayerInput", "Computer"); }, true},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestPlayer app;
    app.game().Start(kGameView);
    app.game().Press("OptionsButton");
    ASSERT_EQ(app.Screens().back(), kOptionsView);
    ASSERT_FALSE(app.GameState().resetGame);
    c.act(app.game());
    app.game().Play(300);  // the game underneath leaves the request pending
    EXPECT_EQ(app.GameState().resetGame, c.startsOver);
  }
}

TEST(OptionsScreen, NameEditsChangeTheNamesInMemoryAtOnce) {
  TestPlayer app;
  OpenOptions(app);
  app.game().ReplaceText("FirstPlayerInput", "Ann");
  EXPECT_EQ(app.Options().firstPlayerName, "Ann");
  app.game().ReplaceText("SecondPlayerInput", "");
  EXPECT_EQ(app.Options().secondPlayerName, "");
  app.game().ReplaceText("SecondPlayerInput", "A name too long to fit");
  EXPECT_EQ(app.Options().secondPlayerName, "A name too l");
  EXPECT_EQ(app.Options().firstPlayerName, "Ann");
}

// A name field takes twelve characters, counted as characters, not bytes. Once it is full, a
// line under it says so for as long as it is edited and full, so nothing typed after that
// is refused without a word; the other field's line stays away.
TEST(OptionsScreen, AFullNameFieldSaysSoWhileItIsEdited) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true, "", ""));
  OpenOptions(app);
  const auto hint = [&app](const char* name) {
    engine::Element* shown = app.game().Find(name);
    return shown ? shown->GetText().text : "";
  };
  app.game().Press("FirstPlayerInput");
  app.game().Type("Ångström Lee");  // 12 characters, 14 bytes
  EXPECT_EQ(app.InputText("FirstPlayerInput"), "Ångström Lee");
  EXPECT_EQ(hint("FirstPlayerInputFull"), "12 characters at most");
  app.game().Type("s");
  EXPECT_EQ(app.InputText("FirstPlayerInput"), "Ångström Lee");
  EXPECT_EQ(hint("FirstPlayerInputFull"), "12 characters at most");
  EXPECT_EQ(hint("SecondPlayerInputFull"), "");

  app.game().Key(engine::Key::Backspace);
  EXPECT_EQ(hint("FirstPlayerInputFull"), "");
  app.game().Type("e");
  app.game().Key(engine::Key::Enter);
  EXPECT_EQ(app.Options().firstPlayerName, "Ångström Lee");
  EXPECT_EQ(hint("FirstPlayerInputFull"), "");  // not edited any more
}

TEST(OptionsScreen, ChangesReachTheFileOnlyThroughBack) {
  TestPlayer app;
  const state::OptionsSetting stored = SeenNotice(true, true, true, "Ann", "Bob");
  app.StoreOptions(stored);
  OpenOptions(app);
  app.game().Press("SoundButton");
  app.game().Press("GridButton");
  app.game().ReplaceText("FirstPlayerInput", "Cy");
  app.game().Play(300);
  EXPECT_EQ(app.StoredOptions(), stored);

  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.StoredOptions(), SeenNotice(true, false, false, "Cy", "Bob"));
  EXPECT_TRUE(app.Screens().empty());
}

TEST(OptionsScreen, BackRewritesTheFileEvenWhenNothingChanged) {
  TestPlayer app;
  const state::OptionsSetting stored = SeenNotice(false, true, false, "Ann", "Bob");
  app.StoreOptions(stored);
  OpenOptions(app);
  app.RemoveFile("Options.txt");
  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.StoredOptions(), stored);
  EXPECT_TRUE(app.Screens().empty());
  EXPECT_EQ(app.game().Find("OptionsCanvas"), nullptr);
}

TEST(OptionsScreen, BackClosesTheScreenEvenWhenTheOptionsCannotBeSaved) {
  backends::posix::DiskFiles disk;
  testing_support::FaultyFiles faulty(disk);
  TestPlayer app(&faulty);
  const state::OptionsSetting stored = SeenNotice(true, true, true, "Ann", "Bob");
  app.StoreOptions(stored);
  OpenOptions(app);
  app.game().Press("SoundButton");
  faulty.FailAt(testing_support::FileStep::kWrite);
  app.game().Press("OptionsBackButton");
  EXPECT_TRUE(faulty.Failed());
  EXPECT_TRUE(app.Reported(testing_support::kInjectedFailure));
  EXPECT_TRUE(app.Screens().empty());
  EXPECT_EQ(app.StoredOptions(), stored);  // the file from before
  EXPECT_FALSE(app.Options().sound);       // and the player's change, still to be saved
}

TEST(OptionsScreen, PrivacyLinkOpensThePolicy) {
  TestPlayer app;
  OpenOptions(app);
  app.game().Press("OptionsPrivacyLink");
  EXPECT_EQ(app.game().browser.opened, std::vector<std::string>{kPolicyAddress});
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kOptionsView});
}

// On either screen, a link that opens no browser says so on screen, with the policy's address
// for the player to open by hand; the screen stays as it was. The desktop's opener may give up
// at once or only later, when the player may have gone on to another screen.
TEST(OptionsScreen, PrivacyLinkWithoutABrowserSaysWhereThePolicyIs) {
  for (const auto& [screen, link] : {std::pair{kOptionsView, "OptionsPrivacyLink"},
                                     std::pair{kStartView, "PrivacyHereButton"}}) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(std::string(screen) + (later ? ", failing later" : ", failing at once"));
      TestPlayer app;
      app.game().Start(screen);
      if (!later) app.game().browser.failure = engine::Error{"no browser is installed"};
      app.game().Press(link);
      if (later) {
        EXPECT_EQ(app.Toast(), "");
        ASSERT_EQ(app.game().browser.mayFailLater.size(), 1u);
        app.game().Start(kGameView);
        app.game().browser.mayFailLater.front()(engine::Error{"no browser is installed"});
        app.game().Frame();
      }
      EXPECT_TRUE(app.Reported("no browser is installed"));
      EXPECT_EQ(app.Toast(),
                std::string("No browser could be opened. The policy is at:\n") + kPolicyAddress);
      EXPECT_EQ(app.Screens(), std::vector<std::string>{later ? kGameView : screen});
    }
  }
}

// The note of where the policy is stays for as long as it takes to copy out, on the screen it
// came over, and goes with it; a note that only tells fades as before.
TEST(OptionsScreen, TheNoteOfWhereThePolicyIsStaysUntilThePlayerLeaves) {
  TestPlayer app;
  app.game().Start(kOptionsView);
  app.game().browser.failure = engine::Error{"no browser is installed"};
  app.game().Press("OptionsPrivacyLink");
  app.game().Advance(60000);
  EXPECT_EQ(app.Toast(),
            std::string("No browser could be opened. The policy is at:\n") + kPolicyAddress);
  app.game().Press("OptionsBackButton");
  app.game().Frame();
  EXPECT_EQ(app.Toast(), "");
}

// The player puts the note away once done with it, however the player plays. Over the notice
// the back key takes the note first and only then ends the game, as it does on the start screen;
// a tap on the note, or a screen reader's press of its button, puts it away and nothing else.
TEST(OptionsScreen, ThePlayerPutsTheNoteOfWhereThePolicyIsAway) {
  const auto overTheNotice = [](TestPlayer& app) {
    app.game().Start(kStartView);  // a first run: the notice shows
    app.game().Press("PrivacyHereButton");
  };
  const auto overTheOptions = [](TestPlayer& app) {
    app.StoreOptions(SeenNotice(true, true, true));
    app.game().Start(kStartView);
    app.game().Press("StartOptionsButton");
    app.game().Press("OptionsPrivacyLink");
  };
  const auto tap = [](TestPlayer& app) { app.game().PressAt(app.Get("Toast").WorldRect().centre); };
  struct Way {
    const char* name;
    std::function<void(TestPlayer&)> open;
    std::function<void(TestPlayer&)> putAway;
  };
  const Way ways[] = {
      {"the back key over the notice", overTheNotice, [](TestPlayer& app) { app.game().Back(); }},
      {"a tap over the notice", overTheNotice, tap},
      {"the back key over the options", overTheOptions, [](TestPlayer& app) { app.game().Back(); }},
      {"a tap over the options", overTheOptions, tap},
      {"a screen reader over the options", overTheOptions,
       [](TestPlayer& app) { app.game().Access("ToastCloser", engine::AccessAction::Press); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TestPlayer app;
    app.game().browser.failure = engine::Error{"no browser is installed"};
    way.open(app);
    ASSERT_NE(app.Toast(), "");
    const std::vector<std::string> screens = app.Screens();
    const engine::Vec3 notice = app.Get("PrivacyPolicy").LocalPosition();
    const std::size_t heard = app.game().heard.size();

    way.putAway(app);
    EXPECT_EQ(app.Toast(), "");
    EXPECT_EQ(app.Screens(), screens);
    EXPECT_EQ(app.Get("PrivacyPolicy").LocalPosition(), notice);  // shown or away, as it was
    EXPECT_EQ(app.game().browser.opened.size(), 1u);
    EXPECT_EQ(app.game().heard.size(), heard);  // nothing more to hear
    EXPECT_FALSE(app.game().GetEngine().QuitRequested());
    app.game().Back();  // and the back key is the game's again
    EXPECT_TRUE(app.game().GetEngine().QuitRequested());
  }
}

}  // namespace
