// Whole runs through the screens, and start-ups on settings files that cannot be read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "backends/posix/DiskFiles.h"
#include "support/FaultyFiles.h"
#include "support/TestPlayer.h"

namespace {

using testing_support::SeenNotice;
using testing_support::TestPlayer;
using namespace screens::layout;
using Screens = std::vector<std::string>;

const std::string kGarbage = "\x7f not a settings file \x01\x02\x03";

TEST(NavigationFlow, IntroThenStartThenAGame) {
  TestPlayer app;
  app.PlayIntro();
  ASSERT_EQ(app.Screens(), Screens{kStartView});
  app.game().Press("PrivacyCloseButton");
  app.game().Press("PlayButton");
  ASSERT_EQ(app.Screens(), Screens{kGameView});
  EXPECT_FALSE(app.ShowsMark("Button (4)"));
  app.game().Press("Button (4)");
  EXPECT_TRUE(app.ShowsMark("Button (4)"));
  EXPECT_TRUE(app.game().errors.empty());
}

TEST(NavigationFlow, OptionsOverAGameHoldItsRequestsUntilBack) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(false, true, true));  // two players: nobody moves on their own
  app.game().Start(kGameView);
  app.game().Press("Button (4)");
  app.game().Press("OptionsButton");
  ASSERT_EQ(app.Screens(), (Screens{kGameView, kOptionsView}));
  EXPECT_FALSE(app.GameState().optionsMenuClosed);

  app.game().Press("MultiplayerButton");
  // A rematch asked for just before the options opened waits the same way.
  app.GameState().rematch = true;
  app.game().Play(500);
  EXPECT_TRUE(app.GameState().resetGame);
  EXPECT_TRUE(app.GameState().rematch);
  EXPECT_TRUE(app.ShowsMark("Button (4)"));

  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.Screens(), Screens{kGameView});
  EXPECT_TRUE(app.GameState().optionsMenuClosed);
  EXPECT_FALSE(app.GameState().resetGame);
  EXPECT_FALSE(app.GameState().rematch);
  EXPECT_FALSE(app.ShowsMark("Button (4)"));
}

TEST(NavigationFlow, NewNamesReachTheGameUnderneathOnBack) {
  TestPlayer app;
  app.game().Start(kGameView);
  ASSERT_EQ(app.Text("PlayerText"), "Player");
  app.game().Press("OptionsButton");
  app.game().ReplaceText("FirstPlayerInput", "Ann");
  app.game().ReplaceText("SecondPlayerInput", "Bob");
  EXPECT_EQ(app.Text("PlayerText"), "Player");

  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.Screens(), Screens{kGameView});
  EXPECT_EQ(app.Text("PlayerText"), "Ann");
  EXPECT_EQ(app.Text("ComputerText"), "Bob");
  const auto stored = app.StoredOptions();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->firstPlayerName, "Ann");
  EXPECT_EQ(stored->secondPlayerName, "Bob");
}

TEST(NavigationFlow, BoardChangeSwitchesToTheOtherGameScreen) {
  for (const auto& [from, threeGrid, to] :
       {std::tuple{kGameView, true, kGameView4}, {kGameView4, false, kGameView}}) {
    SCOPED_TRACE(from);
    TestPlayer app;
    app.StoreOptions(SeenNotice(true, threeGrid, true));
    app.game().Start(from);
    app.game().Press("OptionsButton");
    app.game().ReplaceText("FirstPlayerInput", "Ann");
    app.game().Press("GridButton");
    app.game().Press("OptionsBackButton");
    EXPECT_EQ(app.Screens(), Screens{to});
    EXPECT_EQ(app.Text("PlayerText"), "Ann");
    EXPECT_FALSE(app.GameState().resetGame);
    const auto stored = app.StoredOptions();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->_3Grid, !threeGrid);
  }
}

// Four in a row with its result shown: the options open over it, by pointer or by keyboard. A
// name changed there starts the game over under the result when they close: the board is
// cleared and the game stays over, "Play again" in sight. "Play again" gives a fresh game with
// the other player opening, and the game started over is counted nowhere.
TEST(NavigationFlow, OptionsOpenOverAFourInARowResultAndPlayAgainGivesAFreshGame) {
  for (const bool byKeyboard : {false, true}) {
    SCOPED_TRACE(byKeyboard ? "keyboard" : "pointer");
    TestPlayer app;
    app.StoreOptions(SeenNotice(false, false, true, "Ann", "Bob"));
    app.PlayIntro();
    app.game().Press("PlayButton");
    ASSERT_EQ(app.Screens(), Screens{kGameView4});
    app.Get("WinsText").GetText().text = "2";
    app.PressCells(5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}});  // Ann's row
    ASSERT_EQ(app.Text("WinnerText"), "Ann Won !");

    if (byKeyboard) {
      engine::Element* options = &app.Get("OptionsButton");
      for (int tab = 0; tab < 10 && app.game().GetEngine().KeyboardFocus() != options; ++tab)
        app.game().Key(engine::Key::Tab);
      ASSERT_EQ(app.game().GetEngine().KeyboardFocus(), options);
      app.game().Key(engine::Key::Enter);
    } else {
      app.game().Press("OptionsButton");
    }
    ASSERT_EQ(app.Screens(), (Screens{kGameView4, kOptionsView}));
    app.game().ReplaceText("SecondPlayerInput", "Cleo");
    app.game().Press("OptionsBackButton");

    ASSERT_EQ(app.Screens(), Screens{kGameView4});
    EXPECT_EQ(app.Text("ComputerText"), "Cleo");
    for (int cell = 0; cell < 25; ++cell)
      EXPECT_FALSE(app.ShowsMark(screens::ButtonName(5, cell / 5, cell % 5))) << cell;
    EXPECT_EQ(app.Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
    EXPECT_FALSE(app.Interactable("ResetButton"));
    app.PressCell(5, 2, 2);  // the game is still over
    EXPECT_FALSE(app.ShowsMark("Button (12)"));

    app.game().Press("RematchButton");
    EXPECT_EQ(app.Get("WinnerPopUpBoxPanel").WorldPosition(), kPopUpAway);
    EXPECT_TRUE(app.Interactable("ResetButton"));
    EXPECT_EQ(app.Text("WinsText"), "2");
    EXPECT_EQ(app.Text("LosesText"), "0");
    EXPECT_EQ(app.Text("DrawsText"), "0");
    app.PressCell(5, 2, 2);  // Cleo opens, with the tick
    EXPECT_EQ(screens::GamePlayScript_4::board[2][2], u'C');
    EXPECT_EQ(app.Shown(5, 2, 2), testing_support::kTick);
    EXPECT_TRUE(app.game().errors.empty()) << app.game().errors.front();
  }
}

// A save that fails on the way out of the options keeps the player's change: the board in
// sight follows it, opening the options again shows it (the file is not read over it), and
// the next save writes it. The board underneath is then still the one chosen, and it plays.
TEST(NavigationFlow, AFailedSaveKeepsTheChangeAndTheBoardPlayable) {
  backends::posix::DiskFiles disk;
  testing_support::FaultyFiles faulty(disk);
  TestPlayer app(&faulty);
  app.StoreOptions(SeenNotice(false, true, true));
  app.game().Start(kGameView);
  app.game().Press("OptionsButton");
  app.game().Press("GridButton");
  faulty.FailAt(testing_support::FileStep::kWrite);
  app.game().Press("OptionsBackButton");
  ASSERT_TRUE(faulty.Failed());
  EXPECT_TRUE(app.Reported("the options could not be saved"));
  EXPECT_THAT(app.Toast(), testing::HasSubstr("Your options could not be saved"));
  EXPECT_EQ(app.Screens(), Screens{kGameView4});
  EXPECT_FALSE(app.Options()._3Grid);
  EXPECT_EQ(app.StoredOptions(), SeenNotice(false, true, true));

  app.game().Press("OptionsButton");
  EXPECT_FALSE(app.Options()._3Grid);
  EXPECT_EQ(app.Text("GridText"), "5x5");
  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.Screens(), Screens{kGameView4});
  EXPECT_EQ(app.StoredOptions(), SeenNotice(false, false, true));

  app.game().Press("Button (12)");
  EXPECT_TRUE(app.ShowsMark("Button (12)"));
}

// Another copy of the game may have saved other options meanwhile: the options screen shows
// what the file holds, and the game underneath follows it when the options close.
TEST(NavigationFlow, OptionsReadFromTheFileStartTheGameUnderneathOverWhenTheyDiffer) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(false, true, true));
  app.game().Start(kGameView);
  app.StoreOptions(SeenNotice(false, false, true, "Ann"));
  app.game().Press("OptionsButton");
  EXPECT_EQ(app.Text("GridText"), "5x5");
  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.Screens(), Screens{kGameView4});
  EXPECT_EQ(app.Text("PlayerText"), "Ann");
}

// The back key quits at once, also with the options open; what was changed there is saved
// first, as the back button would have saved it.
TEST(NavigationFlow, QuittingWithTheOptionsOpenKeepsTheChanges) {
  for (const char* under : {kStartView, kGameView}) {
    SCOPED_TRACE(under);
    TestPlayer app;
    app.StoreOptions(SeenNotice(true, true, true));
    app.game().Start(under);
    app.game().Press(std::string(under) == kStartView ? "StartOptionsButton" : "OptionsButton");
    ASSERT_EQ(app.Screens().back(), kOptionsView);
    app.game().Press("SoundButton");
    app.game().ReplaceText("FirstPlayerInput", "Ann");
    app.game().Back();
    EXPECT_TRUE(app.game().GetEngine().QuitRequested());
    EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, false, "Ann"));
  }
}

// Closing the window in the middle of typing a name keeps what was typed, as a press
// elsewhere would have.
TEST(NavigationFlow, ClosingTheWindowWhileANameIsTypedKeepsIt) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().Start(kGameView);
  app.game().Press("OptionsButton");
  app.game().Press("SecondPlayerInput");
  app.game().Type("y");
  ASSERT_NE(app.game().GetEngine().EditingInput(), nullptr);
  app.game().GetEngine().QueueInput(engine::QuitEvent{});
  app.game().Frame();
  EXPECT_TRUE(app.game().GetEngine().QuitRequested());
  EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, true, "Player", "Computery"));
}

// A game put in the background (where a phone may end it unseen) keeps the options as the
// player left them, a name half typed included, and goes on.
TEST(NavigationFlow, SuspendingTheGameWhileANameIsTypedSavesTheOptions) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().Start(kGameView);
  app.game().Press("OptionsButton");
  app.game().Press("SoundButton");
  app.game().Press("SecondPlayerInput");
  app.game().Type("y");
  app.game().GetEngine().Suspend();
  app.game().Frame();
  EXPECT_FALSE(app.game().GetEngine().QuitRequested());
  EXPECT_EQ(app.game().GetEngine().EditingInput(), nullptr);
  EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, false, "Player", "Computery"));
  EXPECT_EQ(app.Screens().back(), kOptionsView);
}

// A change that could not be saved is kept, is not replaced by what the file holds when the
// screen that made it reads the file again, and is tried once more when the game ends or is
// suspended: the options, changed on their screen, and the difficulty, chosen on the 3x3
// board.
TEST(NavigationFlow, AChangeThatCouldNotBeSavedIsSavedWhenTheGameQuitsOrIsSuspended) {
  for (const bool quits : {true, false}) {
    SCOPED_TRACE(quits ? "quits" : "is suspended");
    backends::posix::DiskFiles disk;
    testing_support::FaultyFiles faulty(disk);
    TestPlayer app(&faulty);
    app.StoreOptions(SeenNotice(true, true, true));
    app.StoreGameSetting(state::GameSetting{"EasyButton"});
    app.game().Start(kGameView);

    app.game().Press("OptionsButton");
    app.game().Press("SoundButton");
    faulty.FailAt(testing_support::FileStep::kRename);
    app.game().Press("OptionsBackButton");
    ASSERT_TRUE(faulty.Failed());
    EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, true));

    faulty.FailAt(testing_support::FileStep::kRename);
    app.game().Press("HardButton");
    ASSERT_TRUE(faulty.Failed());
    EXPECT_EQ(app.StoredGameSetting(), state::GameSetting{"EasyButton"});
    EXPECT_NE(app.Toast().find("Your difficulty could not be saved. It stays Hard"),
              std::string::npos)
        << app.Toast();

    // The game screen starts again and reads the file, as after a board switch.
    app.Open(kGameView);
    EXPECT_EQ(app.GameState().difficulty, "HardButton");
    EXPECT_EQ(app.Get("HardButton").GetButton().Colors().normalColor.a, 1);

    if (quits) {
      app.game().Back();
    } else {
      app.game().GetEngine().Suspend();
      app.game().Frame();
    }
    EXPECT_EQ(app.game().GetEngine().QuitRequested(), quits);
    EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, false));
    EXPECT_EQ(app.StoredGameSetting(), state::GameSetting{"HardButton"});
  }
}

struct DamagedCase {
  const char* file;
  bool repairedAtStart;  // the start screen saves the options when it shows the notice
};

TEST(DamagedSettings, GameStartsAndPlaysAndTheNextSaveRepairsTheFile) {
  for (const DamagedCase& c : {DamagedCase{"Options.txt", true}, {"GameSetting.txt", false}}) {
    SCOPED_TRACE(c.file);
    TestPlayer app;
    app.WriteFile(c.file, kGarbage);
    app.PlayIntro();
    ASSERT_EQ(app.Screens(), Screens{kStartView});
    app.game().Press("PrivacyCloseButton");
    app.game().Press("PlayButton");
    ASSERT_EQ(app.Screens(), Screens{kGameView});
    EXPECT_TRUE(app.Reported(c.file));

    app.game().Press("Button (4)");
    EXPECT_TRUE(app.ShowsMark("Button (4)"));
    app.game().Play(300);
    EXPECT_EQ(app.ReadFile(c.file) == kGarbage, !c.repairedAtStart);

    app.game().Press("MediumButton");  // saves the difficulty
    app.game().Press("OptionsButton");
    app.game().Press("OptionsBackButton");  // saves the options
    EXPECT_EQ(app.StoredGameSetting(), state::GameSetting{"MediumButton"});
    const auto options = app.StoredOptions();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->privacyPolicy);
  }
}

// Where a damaged file is met first, the player is told, once, that it was not used; later
// reads of the same file, by the options screen or the other game screen, tell nothing more.
TEST(DamagedSettings, ThePlayerIsToldOnceOnScreenThatTheDefaultsAreInUse) {
  const std::pair<const char*, const char*> cases[] = {
      {"Options.txt", "Your saved options could not be read, so the defaults are in use."},
      {"GameSetting.txt", "Your saved difficulty could not be read, so it is Easy for now."},
  };
  for (const auto& [file, told] : cases) {
    SCOPED_TRACE(file);
    TestPlayer app;
    app.WriteFile(file, kGarbage);
    app.PlayIntro();
    app.game().Press("PrivacyCloseButton");
    app.game().Press("PlayButton");
    EXPECT_EQ(app.Toast(), told);
    app.game().Play(20000, 100);
    EXPECT_EQ(app.Toast(), "");

    app.WriteFile(file, kGarbage);  // still damaged, or damaged again
    app.game().Press("OptionsButton");
    app.game().Press("GridButton");
    app.game().Press("OptionsBackButton");
    ASSERT_EQ(app.Screens(), Screens{kGameView4});
    app.WriteFile(file, kGarbage);
    app.game().Press("ResetButton");
    app.game().Frame();
    EXPECT_EQ(app.Toast(), "");
  }
}

TEST(DamagedSettings, OptionsScreenShowsTheOptionsInMemoryAndBackRepairsTheFile) {
  TestPlayer app;
  app.WriteFile("Options.txt", kGarbage);
  app.game().Start(kOptionsView);
  app.game().Frame();
  EXPECT_TRUE(app.Reported("Options.txt"));
  EXPECT_EQ(app.Text("MultiplayerText"), "1 P");
  EXPECT_EQ(app.Text("GridText"), "3x3");
  EXPECT_EQ(app.Text("SoundText"), "ON");
  EXPECT_EQ(app.InputText("FirstPlayerInput"), "Player");
  EXPECT_EQ(app.InputText("SecondPlayerInput"), "Computer");
  EXPECT_EQ(app.ReadFile("Options.txt"), kGarbage);

  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.StoredOptions(),
            (state::OptionsSetting{true, true, true, "Player", "Computer", false}));
}

// A named pipe and a link that leads nowhere in the settings files' places: start-up goes on
// without waiting on the pipe, each is reported by name and what it is, and the game plays.
// A save replaces only a file: the options' save leaves the pipe as it is, and the
// difficulty's save reports the link and keeps it.
TEST(StrangeSettings, PipeAndLinkToNowhereAreReportedAndTheGameGoesOn) {
  TestPlayer app;
  const std::string options = app.harness.DataFile("Options.txt");
  const std::string game = app.harness.DataFile("GameSetting.txt");
  ASSERT_EQ(::mkfifo(options.c_str(), 0644), 0);
  if (!std::filesystem::is_fifo(options)) GTEST_SKIP() << "this file system has no named pipes";
  std::filesystem::create_symlink("elsewhere/GameSetting.txt", game);

  app.PlayIntro();
  ASSERT_EQ(app.Screens(), Screens{kStartView});
  EXPECT_TRUE(app.Reported(options + " is a named pipe, not a file"));
  app.game().Press("PrivacyCloseButton");
  app.game().Press("PlayButton");
  ASSERT_EQ(app.Screens(), Screens{kGameView});
  EXPECT_TRUE(app.Reported(game + " is a link to elsewhere/GameSetting.txt, which does not exist"));

  app.game().Press("Button (4)");
  EXPECT_TRUE(app.ShowsMark("Button (4)"));
  const std::size_t reported = app.game().errors.size();
  app.game().Press("MediumButton");
  ASSERT_EQ(app.game().errors.size(), reported + 1);
  EXPECT_TRUE(app.Reported("the difficulty could not be saved: " + game +
                           " is a link to elsewhere/GameSetting.txt, which does not exist"));
  EXPECT_EQ(app.Toast(),
            "Your difficulty could not be saved. It stays Medium and is saved when you next "
            "choose one or quit.");
  EXPECT_EQ(std::filesystem::read_symlink(game), "elsewhere/GameSetting.txt");
  app.game().Press("OptionsButton");
  app.game().Press("OptionsBackButton");
  EXPECT_TRUE(app.Reported("the options could not be saved: " + options +
                           " is a named pipe, not a file; only a file is replaced"));
  EXPECT_TRUE(std::filesystem::is_fifo(options));
}

}  // namespace
