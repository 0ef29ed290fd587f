// What a screen reader tells a player of each screen, in the order it reads it, and what it
// announces as the game goes: the moves, the computer's pause, a new game, the result, a
// full-screen ad and a toast. The game is played here the way a screen reader plays it: by
// its presses of the elements it names.

#include <gtest/gtest.h>

#include "support/Spoken.h"
#include "support/TestPlayer.h"

namespace {

using engine::AccessAction;
using testing_support::Lines;
using testing_support::SeenNotice;
using testing_support::TestPlayer;
using namespace screens::layout;
using Said = std::vector<std::string>;

Said ReadOut(TestPlayer& app) {
  return Lines(app.game().GetEngine().BuildAccessibleTree());
}

// A screen reader's press of an element, and the frames of the 200 ms that may follow.
void Press(TestPlayer& app, std::string_view name) {
  app.game().Access(name, AccessAction::Press);
  app.game().Play(250);
}

// A game screen opened from the lobby, with the players and the board chosen there.
void OpenGame(TestPlayer& app, const char* screen, bool singlePlayer) {
  app.EnterLobby();
  TestPlayer::Options().singlePlayer = singlePlayer;
  TestPlayer::Options()._3Grid = screen == std::string(kGameView);
  app.Open(screen);
}

// The lines of a fresh game's grid, all its cells empty.
Said EmptyGrid(int n) {
  Said lines = {"grid \"Board\""};
  for (int r = 1; r <= n; ++r) {
    lines.push_back("  row");
    for (int c = 1; c <= n; ++c)
      lines.push_back("    cell \"row " + std::to_string(r) + ", column " + std::to_string(c) +
                      ", empty\"");
  }
  return lines;
}

Said Joined(std::initializer_list<Said> parts) {
  Said all;
  for (const Said& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Said kHeader = {
    "button \"Options\"",       "heading \"Noughts & Crosses\"",
    "button \"Start over\"",    "image \"tick\"",
    "text \"Player\"",          "text \"vs\"",
    "text \"Computer\"",        "image \"cross\"",
    "image \"Player to move\"", "text \"wins 0\"",
    "text \"draws 0\"",         "text \"wins 0\"",
};

TEST(ScreenReader, ReadsEachScreenAsItIsDrawnInReadingOrder) {
  struct Case {
    const char* screen;
    std::function<void(TestPlayer&)> reach;
    Said said;
  };
  const std::vector<Case> cases = {
      {"the intro",
       [](TestPlayer& app) {
         app.game().Start(screens::kFirstScreen);
         app.game().Play(3000, 100);
       },
       {"heading \"Tickrow\"", "text \"Noughts and crosses, four in a row\"",
        "text \"by the Tickrow team\""}},
      {"the privacy notice, a dialog over the start screen",
       [](TestPlayer& app) { app.PlayIntro(); },
       {"dialog \"Your privacy\"", "  heading \"Your privacy\"",
        "  text \"Tickrow keeps your options, the players' names and the chosen difficulty in "
        "two small files on this device, and nothing else. Nothing is sent anywhere: there are "
        "no accounts, no tracking and no analytics, and the ads are the game's own ads for its "
        "own modes.\"",
        "  button \"Read the policy\"", "  button \"Got it\""}},
      {"the start screen",
       [](TestPlayer& app) {
         app.StoreOptions(SeenNotice(true, true, true));
         app.game().Start(kStartView);
       },
       {"heading \"Tickrow\"", "button \"Play\"", "button \"Options\"", "button \"Quit\""}},
      {"the options over the start screen",
       [](TestPlayer& app) {
         app.StoreOptions(SeenNotice(true, true, false, "Zoë", ""));
         app.game().Start(kStartView);
         app.game().Press("StartOptionsButton");
       },
       {"button \"Back\"", "heading \"Options\"", "text \"Players\"", "switch \"Two players\"",
        "text \"1 P\"", "text \"Board\"", "switch \"5x5 board\"", "text \"3x3\"", "text \"Sound\"",
        "switch \"Sound\"", "text \"OFF\"", "field \"First player\" = \"Zoë\" (Type a name)",
        "field \"Second player\" = \"\" (Type a name)", "button \"Privacy policy\""}},
      {"a 3x3 game", [](TestPlayer& app) { OpenGame(app, kGameView, true); },
       Joined({kHeader,
               EmptyGrid(3),
               {"group \"Difficulty\"", "  radio \"Easy\" checked", "  radio \"Medium\"",
                "  radio \"Hard\""}})},
      {"a 5x5 game", [](TestPlayer& app) { OpenGame(app, kGameView4, false); },
       Joined({{"button \"Options\"", "heading \"Four in a Row\"", "button \"Start over\"",
                "image \"tick\"", "text \"Player\"", "text \"vs\"", "text \"Computer\"",
                "image \"cross\"", "image \"Player to move\"", "text \"wins 0\"",
                "text \"draws 0\"", "text \"wins 0\""},
               EmptyGrid(5),
               {"text \"Four in a line wins\""}})},
      {"a won 3x3 game, its line said, under the result's light shade",
       [](TestPlayer& app) {
         OpenGame(app, kGameView, false);
         app.PressCells(3, testing_support::kTopRowWin);
       },
       {"button \"Options\" disabled",
        "heading \"Noughts & Crosses\"",
        "button \"Start over\" disabled",
        "image \"tick\"",
        "text \"Player\"",
        "text \"vs\"",
        "text \"Computer\"",
        "image \"cross\"",
        "text \"wins 0\"",
        "text \"draws 0\"",
        "text \"wins 0\"",
        "grid \"Board\"",
        "  row",
        "    cell \"row 1, column 1, tick in the winning line\" disabled",
        "    cell \"row 1, column 2, tick in the winning line\" disabled",
        "    cell \"row 1, column 3, tick in the winning line\" disabled",
        "  row",
        "    cell \"row 2, column 1, cross\" disabled",
        "    cell \"row 2, column 2, cross\" disabled",
        "    cell \"row 2, column 3, empty\" disabled",
        "  row",
        "    cell \"row 3, column 1, empty\" disabled",
        "    cell \"row 3, column 2, empty\" disabled",
        "    cell \"row 3, column 3, empty\" disabled",
        "text \"Player Won !\"",
        "button \"Play again\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    TestPlayer app;
    c.reach(app);
    EXPECT_EQ(ReadOut(app), c.said);
    EXPECT_TRUE(app.game().errors.empty());
  }
}

// Played by a screen reader's presses alone, against Hard, which never loses: every move is
// heard with its cell, the computer's pause too, and the result last.
TEST(ScreenReader, AGameAgainstHardIsHeardMoveByMove) {
  TestPlayer app;
  OpenGame(app, kGameView, true);
  Press(app, "HardButton");
  EXPECT_EQ(ReadOut(app).back(), "  radio \"Hard\" checked focused");
  app.game().heard.clear();
  for (const char* cell : {"Button (4)", "Button (2)", "Button (7)"}) Press(app, cell);
  EXPECT_EQ(app.game().heard, (Said{
                                  "Player puts a tick in row 2, column 2.",
                                  "Computer is thinking",
                                  "Computer puts a cross in row 1, column 1.",
                                  "Player puts a tick in row 1, column 3.",
                                  "Computer is thinking",
                                  "Computer puts a cross in row 3, column 1.",
                                  "Player puts a tick in row 3, column 2.",
                                  "Computer is thinking",
                                  "Computer puts a cross in row 2, column 1.",
                                  "Computer Won !",
                              }));
  // A cell with a mark takes no press; the next game passes the tick to the computer.
  Press(app, "Button");
  EXPECT_EQ(app.game().heard.back(), "Computer Won !");
  app.game().heard.clear();
  Press(app, "RematchButton");
  EXPECT_EQ(app.game().heard,
            (Said{"New game: Computer opens with the tick.", "Computer is thinking",
                  "Computer puts a tick in row 1, column 1."}));
}

TEST(ScreenReader, SwitchesAndTheChosenDifficultyAreCheckedAsTheyShow) {
  TestPlayer app;
  OpenGame(app, kGameView, true);
  Press(app, "MediumButton");
  const Said read = ReadOut(app);
  const Said radios(read.end() - 3, read.end());
  EXPECT_EQ(radios,
            (Said{"  radio \"Easy\"", "  radio \"Medium\" checked focused", "  radio \"Hard\""}));

  Press(app, "OptionsButton");
  const auto switches = [&app] {
    Said found;
    for (const std::string& line : ReadOut(app))
      if (line.starts_with("switch")) found.push_back(line);
    return found;
  };
  EXPECT_EQ(switches(),
            (Said{"switch \"Two players\"", "switch \"5x5 board\"", "switch \"Sound\" checked"}));
  Press(app, "SoundButton");
  Press(app, "GridButton");  // four in a row is for two: the players switch shows two, off
  EXPECT_EQ(switches(), (Said{"switch \"Two players\" checked disabled",
                              "switch \"5x5 board\" checked focused", "switch \"Sound\""}));
}

TEST(ScreenReader, AFullScreenAdIsADialogThatSaysHowToCloseIt) {
  TestPlayer app;
  OpenGame(app, kGameView, false);
  app.game().Play(1000);  // the ads loaded
  for (int rematch = 0; rematch < 5; ++rematch) {
    app.PressCells(3, testing_support::kTopRowWin);
    Press(app, "RematchButton");
  }
  app.game().Play(2000);
  const Said read = ReadOut(app);
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.front(), "dialog \"Ad\"");
  EXPECT_EQ(read.size(), 5u) << "the game under it is out of sight";
  const auto said = [&app](const std::string& text) {
    return std::find(app.game().heard.begin(), app.game().heard.end(), text) !=
           app.game().heard.end();
  };
  EXPECT_TRUE(said("Close the ad with the button at the top right, or the back key."));
  Press(app, "AdCloseButton");
  EXPECT_EQ(ReadOut(app).front(), "button \"Options\"");
}

TEST(ScreenReader, WhatTheToastSaysIsHeard) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().browser.failure = engine::Error{"no opener"};
  app.game().Start(kStartView);
  Press(app, "StartOptionsButton");
  Press(app, "OptionsPrivacyLink");
  ASSERT_FALSE(app.Toast().empty());
  EXPECT_EQ(app.game().heard.back(), app.Toast());
  // The note of where the policy is stays, and is read at the foot of the screen with the button
  // that puts it away.
  const Said read = ReadOut(app);
  ASSERT_GE(read.size(), 2u);
  EXPECT_EQ(read[read.size() - 2], "text \"" + app.Toast() + "\"");
  EXPECT_EQ(read.back(), "button \"Close the note\"");
  Press(app, "ToastCloser");
  EXPECT_EQ(app.Toast(), "");
  for (const std::string& line : ReadOut(app)) EXPECT_EQ(line.find("note"), std::string::npos);
}

}  // namespace
