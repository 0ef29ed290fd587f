// Short games on the 3x3 screen, as a player plays them.

#include "screens/GameViewButtonClicked.h"
#include "state/SettingsFile.h"
#include "support/TestPlayer.h"

namespace {

using screens::GamePlayScript_3;
using namespace testing_support;
using namespace screens::layout;

class GameViewTest : public GameScreenTest {
 protected:
  void Press(int row, int column) { PressCell(3, row, column); }
  engine::Picture At(int row, int column) { return Shown(3, row, column); }
  char16_t Mark(int row, int column) { return GamePlayScript_3::board[row][column]; }
  GamePlayScript_3& controller() { return Get("Canvas").GetBehaviour<GamePlayScript_3>(); }

  // One-player game at `difficulty`, the computer's random draws taking the first free cell.
  void OpenOnePlayer(const char* difficulty) {
    game().SetRandom([](int lo, int) { return lo; });
    GameState().difficulty = difficulty;
    Open(kGameView);
  }
  void OpenTwoPlayers() {
    Options().singlePlayer = false;
    Open(kGameView);
  }
  // The player's press and the computer's reply after its pause.
  void Move(int row, int column) {
    Press(row, column);
    game().Advance(200);
  }
  // The player takes the first free cell until the game is over.
  void PlayOut() {
    while (!controller().gameEnd) {
      int cell = 0;
      while (Mark(cell / 3, cell % 3) != u' ') ++cell;
      Move(cell / 3, cell % 3);
    }
  }
  int Count(char16_t mark) {
    int n = 0;
    for (int cell = 0; cell < 9; ++cell) n += Mark(cell / 3, cell % 3) == mark;
    return n;
  }
};

TEST_F(GameViewTest, ThePlayersMarkShowsAtOnceAndTheComputersNotAFrameBefore200ms) {
  OpenOnePlayer("HardButton");
  Press(1, 1);
  EXPECT_EQ(At(1, 1), kTick);
  EXPECT_EQ(Mark(1, 1), u'P');
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds/place-first"}));
  for (int passed = 16; passed < 200; passed += 16) {
    game().Advance(16);
    ASSERT_EQ(At(0, 0), kNothing) << passed << " ms";
  }
  game().Advance(200 - 192);
  EXPECT_EQ(At(0, 0), kCross);  // the searched answer to the centre
  EXPECT_EQ(Mark(0, 0), u'C');
  EXPECT_EQ(Sounds().back(), "sounds/place-second");
}

TEST_F(GameViewTest, EasyRepliesAtRandom) {
  OpenOnePlayer("EasyButton");
  game().SetRandom([](int, int hi) { return hi - 1; });  // the last free cell
  Move(0, 0);
  EXPECT_EQ(Mark(2, 2), u'C');
  Move(0, 1);
  EXPECT_EQ(Mark(2, 1), u'C');  // still random where a search would block at [0,2]
}

TEST_F(GameViewTest, MediumRepliesAtRandomFirstThenBySearchAndAgainAfterAResetOrRematch) {
  OpenOnePlayer("MediumButton");
  game().SetRandom([](int, int hi) { return hi - 1; });
  Move(0, 0);
  EXPECT_EQ(Mark(2, 2), u'C');  // random
  Move(0, 1);
  EXPECT_EQ(Mark(0, 2), u'C');  // searched: the block
  EXPECT_FALSE(controller().computersFirstTurn);

  game().Press("ResetButton");
  Move(1, 1);
  EXPECT_EQ(Mark(2, 2), u'C');  // random again after the reset (the search would take [0,0])

  // After a rematch the computer opens at [0,0] by search, and its first reply after that is
  // random once more.
  PlayOut();
  game().Press("RematchButton");
  game().Advance(200);
  EXPECT_EQ(Mark(0, 0), u'C');
  EXPECT_TRUE(controller().computersFirstTurn);
  Move(1, 1);
  EXPECT_EQ(Mark(2, 2), u'C');
}

TEST_F(GameViewTest, AnUnknownDifficultyMakesNoReply) {
  OpenOnePlayer("HardButton");
  GameState().difficulty = "ImpossibleButton";
  Move(1, 1);
  game().Play(500);
  EXPECT_EQ(Count(u'C'), 0);
  Move(0, 0);  // the player moves again
  EXPECT_EQ(Mark(0, 0), u'P');
}

TEST_F(GameViewTest, HardNeverLosesToAPlayerWhoPlaysAnything) {
  OpenOnePlayer("HardButton");
  std::uint32_t seed = 7;
  const auto next = [&](int count) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(count));
  };
  for (int round = 0; round < 24; ++round) {
    while (!controller().gameEnd) {
      std::vector<int> free;
      for (int cell = 0; cell < 9; ++cell)
        if (Mark(cell / 3, cell % 3) == u' ') free.push_back(cell);
      const int cell = free[static_cast<std::size_t>(next(static_cast<int>(free.size())))];
      if (harness.network.InterstitialShowing()) game().Press("AdCloseButton");  // now and then
      Move(cell / 3, cell % 3);
    }
    ASSERT_NE(GamePlayScript_3::winner, "Player") << "game " << round;
    game().Press("RematchButton");
    game().Advance(200);
  }
  EXPECT_EQ(Text("WinsText"), "0");
}

TEST_F(GameViewTest, PressesWhileTheComputerIsToMoveChangeNothing) {
  OpenOnePlayer("HardButton");
  Press(1, 1);
  game().Advance(50);
  const std::size_t sounds = Sounds().size();
  Press(2, 2);  // an empty cell, during the reply's pause
  Press(1, 1);  // a taken one
  Press(2, 1);  // and another empty one after that
  EXPECT_EQ(At(2, 2), kNothing);
  EXPECT_EQ(At(2, 1), kNothing);
  EXPECT_EQ(Sounds().size(), sounds);
  game().Advance(150);
  EXPECT_EQ(Mark(0, 0), u'C');  // the computer's reply, once
  EXPECT_EQ(Count(u'C'), 1);
  Move(2, 2);  // and the player's turn after it
  EXPECT_EQ(Mark(2, 2), u'P');
}

TEST_F(GameViewTest, PressesDuringTheComputersOpeningAfterARematchChangeNothing) {
  OpenOnePlayer("HardButton");
  PlayOut();
  game().Press("RematchButton");
  game().Advance(100);
  Press(2, 2);
  EXPECT_EQ(At(2, 2), kNothing);
  game().Advance(100);
  EXPECT_EQ(At(0, 0), kTick);  // the computer opens, with the tick
  game().Play(1000);
  EXPECT_EQ(Count(u'C') + Count(u'P'), 1);  // it moved once, and not again
}

TEST_F(GameViewTest, AResetOrABoardSwitchDuringThePauseLeavesNoStaleMove) {
  OpenOnePlayer("HardButton");
  Press(1, 1);
  game().Advance(100);
  game().Press("ResetButton");
  game().Play(500);
  EXPECT_EQ(Count(u'C') + Count(u'P'), 0);
  Move(2, 2);  // the player can move right away
  EXPECT_EQ(Mark(2, 2), u'P');
  EXPECT_EQ(Mark(1, 1), u'C');

  Press(0, 2);
  game().Advance(100);
  Options()._3Grid = false;
  GameState().resetGame = true;
  game().Frame();
  EXPECT_EQ(game().GetEngine().LoadedScreens(), (std::vector<std::string>{kGameView4}));
  game().Play(500);
  for (int cell = 0; cell < 25; ++cell) EXPECT_EQ(Shown(5, cell / 5, cell % 5), kNothing);
}

TEST_F(GameViewTest, TwoPlayersAlternateWithoutAPauseAndNeverPickADifficulty) {
  OpenTwoPlayers();
  for (const char* name : {"EasyButton", "MediumButton", "HardButton"})
    EXPECT_FALSE(Interactable(name));
  Press(0, 0);
  EXPECT_EQ(At(0, 0), kTick);
  Press(0, 0);  // taken: still the second player's turn
  Press(1, 1);
  EXPECT_EQ(At(1, 1), kCross);
  EXPECT_EQ(Mark(1, 1), u'C');
  Press(2, 2);
  EXPECT_EQ(Mark(2, 2), u'P');
  game().Press("ResetButton");
  EXPECT_FALSE(Interactable("MediumButton"));
}

struct ResultCase {
  const char* name;
  std::vector<std::pair<int, int>> presses;  // two players, the first side opening
  const char* text;
  std::vector<std::pair<int, int>> highlighted;
  engine::Picture highlight;
  const char* tally;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

class GameViewResults : public GameViewTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(GameViewResults, ShowThePopUpTheLineAndSwitchTheButtons) {
  Options().singlePlayer = false;
  Options().firstPlayerName = "Ann";
  Options().secondPlayerName = "Bob";
  Open(kGameView);
  PressCells(3, GetParam().presses);
  EXPECT_TRUE(controller().gameEnd);
  EXPECT_EQ(Text("WinnerText"), GetParam().text);
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
  // The line shows the highlight; every other cell its plain mark (the first side has the
  // tick).
  for (int cell = 0; cell < 9; ++cell) {
    const std::pair<int, int> at{cell / 3, cell % 3};
    const bool inLine =
        std::count(GetParam().highlighted.begin(), GetParam().highlighted.end(), at);
    const char16_t mark = Mark(at.first, at.second);
    const engine::Picture plain = mark == u'P' ? kTick : mark == u'C' ? kCross : kNothing;
    EXPECT_EQ(At(at.first, at.second), inLine ? GetParam().highlight : plain) << cell;
  }
  for (const char* name : {"EasyButton", "MediumButton", "HardButton", "OptionsButton"})
    EXPECT_FALSE(Interactable(name)) << name;
  // After a result no press is taken.
  const rules::Board3 before = GamePlayScript_3::board;
  const bool turn = controller().isPlayerTurn;
  for (int cell = 0; cell < 9; ++cell) controller().ButtonClicked(cell / 3, cell % 3);
  EXPECT_EQ(GamePlayScript_3::board, before);
  EXPECT_EQ(controller().isPlayerTurn, turn);

  game().Press("RematchButton");
  EXPECT_EQ(Text(GetParam().tally), "1");
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").WorldPosition(), kPopUpAway);
  EXPECT_TRUE(Interactable("OptionsButton"));
  EXPECT_FALSE(Interactable("EasyButton"));  // two players
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameViewResults,
    testing::Values(ResultCase{"FirstSideWins",
                               kTopRowWin,
                               "Ann Won !",
                               {{0, 0}, {0, 1}, {0, 2}},
                               kGreenTick,
                               "WinsText"},
                    ResultCase{"SecondSideWins",
                               {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 2}, {0, 2}},
                               "Bob Won !",
                               {{2, 0}, {1, 1}, {0, 2}},
                               kRedCross,
                               "LosesText"},
                    ResultCase{
                        "Tie",
                        {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 2}},
                        "It's a Tie !",
                        {},
                        kNothing,
                        "DrawsText"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameViewTest, ARematchSwapsTheOpenerAndTheTickAndTheComputerOpens200msLater) {
  OpenOnePlayer("EasyButton");
  Get("WinsText").GetText().text = "2";
  // The player wins a row: Easy's random draws take the first free cell.
  Move(2, 0);   // computer [0,0]
  Move(2, 1);   // computer [0,1]
  Press(2, 2);  // the player's row
  ASSERT_EQ(GamePlayScript_3::winner, "Player");
  game().Press("RematchButton");
  EXPECT_EQ(Text("WinsText"), "3");
  EXPECT_EQ(Get("PlayerImage").GetImage().picture, kCross);
  EXPECT_EQ(Get("ComputerImage").GetImage().picture, kTick);
  EXPECT_FALSE(Interactable("EasyButton"));  // until the computer has opened
  game().Advance(199);
  EXPECT_EQ(At(0, 0), kNothing);
  game().Advance(1);
  EXPECT_EQ(At(0, 0), kTick);  // "Button", searched at every difficulty
  EXPECT_TRUE(Interactable("EasyButton"));
  Press(1, 1);
  EXPECT_EQ(At(1, 1), kCross);
}

TEST_F(GameViewTest, ATallyThatIsNotANumberCountsFromZero) {
  OpenTwoPlayers();
  Get("WinsText").GetText().text = "many";
  PressCells(3, kTopRowWin);
  game().Press("RematchButton");
  EXPECT_EQ(Text("WinsText"), "1");
}

TEST_F(GameViewTest, AResetClearsBoardAndTallyAndTheFirstSideOpens) {
  OpenTwoPlayers();
  PressCells(3, kTopRowWin);
  game().Press("RematchButton");
  Press(2, 2);  // the second player opens now
  EXPECT_EQ(Mark(2, 2), u'C');
  game().Press("ResetButton");
  EXPECT_EQ(Text("WinsText"), "0");
  EXPECT_EQ(Mark(2, 2), u' ');
  EXPECT_EQ(Get("PlayerImage").GetImage().picture, kTick);
  Press(1, 1);
  EXPECT_EQ(Mark(1, 1), u'P');
}

TEST_F(GameViewTest, AResetWhileTheResultShowsKeepsTheGameOverUntilTheNextRematch) {
  OpenTwoPlayers();
  PressCells(3, kTopRowWin);
  GameState().resetGame = true;  // the reset button lies under the pop-up's shade
  game().Frame();
  EXPECT_EQ(Text("WinsText"), "0");
  EXPECT_EQ(GamePlayScript_3::winner, "None");
  EXPECT_TRUE(controller().gameEnd);
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
  GameState().rematch = true;
  game().Frame();
  EXPECT_EQ(Text("WinsText"), "0");  // nothing to count
  Press(1, 1);
  EXPECT_EQ(Mark(1, 1), u'C');  // the second side opens
}

TEST_F(GameViewTest, RequestsWaitWhileTheOptionsLieOnTopAndAreTakenInTheFirstFrameAfter) {
  OpenOnePlayer("EasyButton");
  Move(0, 0);
  GameState().optionsMenuClosed = false;
  game().Press("ResetButton");
  game().Play(100);
  EXPECT_TRUE(GameState().resetGame);
  EXPECT_EQ(Mark(0, 0), u'P');
  game().Back();  // the back key quits even now
  EXPECT_TRUE(game().GetEngine().QuitRequested());
  GameState().optionsMenuClosed = true;
  game().Frame();
  EXPECT_FALSE(GameState().resetGame);
  EXPECT_EQ(Mark(0, 0), u' ');
}

TEST_F(GameViewTest, ACellButtonReachesItsOwnCellAndAPressGoesToTheChosenBoard) {
  OpenTwoPlayers();
  game().Press("Button (7)");
  EXPECT_EQ(Mark(2, 1), u'P');
  EXPECT_EQ(Get("Button (7)").GetBehaviour<screens::GameViewButtonClicked>().xIndex, 2);
  // The board option changed, the screen has not switched yet: the press does nothing.
  Options()._3Grid = false;
  game().Press("Button (8)");
  EXPECT_EQ(Mark(2, 2), u' ');
  EXPECT_EQ(At(2, 2), kNothing);
}

TEST_F(GameViewTest, ADifficultyPressMarksItSavesAtOnceAndStartsOver) {
  OpenOnePlayer("EasyButton");
  const auto normalAlpha = [&](const char* name) {
    return Get(name).GetButton().Colors().normalColor.a;
  };
  EXPECT_EQ(normalAlpha("EasyButton"), 1);
  EXPECT_EQ(normalAlpha("HardButton"), 0);
  Move(1, 1);
  Get("HardButton").GetButton().onPress();  // the moment of the press, before any frame
  EXPECT_EQ(normalAlpha("EasyButton"), 0);
  EXPECT_EQ(normalAlpha("MediumButton"), 0);
  EXPECT_EQ(normalAlpha("HardButton"), 1);
  const auto stored = state::LoadGameSetting(game().GetEngine().GetFiles(), harness.folder.Path());
  ASSERT_TRUE(stored && stored->has_value());
  EXPECT_EQ((*stored)->difficulty, "HardButton");
  EXPECT_EQ(Mark(1, 1), u'P');
  game().Frame();
  EXPECT_EQ(Mark(1, 1), u' ');

  Move(1, 1);
  game().Press("HardButton");  // the one already chosen: still marked, still starts over
  EXPECT_EQ(normalAlpha("HardButton"), 1);
  EXPECT_EQ(Count(u'P'), 0);
}

TEST_F(GameViewTest, TheStoredDifficultyIsMarkedAtStartUp) {
  StoreGameSetting(state::GameSetting{"MediumButton"});
  Open(kGameView);
  EXPECT_EQ(GameState().difficulty, "MediumButton");
  EXPECT_EQ(Get("MediumButton").GetButton().Colors().normalColor.a, 1);
  EXPECT_EQ(Get("EasyButton").GetButton().Colors().normalColor.a, 0);
}

TEST_F(GameViewTest, SoundOffPlacesMarksSilently) {
  Options().sound = false;
  OpenOnePlayer("HardButton");
  Move(1, 1);
  EXPECT_EQ(Mark(0, 0), u'C');
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(GameViewTest, TheHeaderShowsWhoseTurnItIsAndTheComputerThinking) {
  OpenOnePlayer("HardButton");
  EXPECT_EQ(Turn(), (TurnShown{"first side", false}));
  Press(1, 1);
  EXPECT_EQ(Turn(), (TurnShown{"second side", true}));
  game().Advance(199);
  EXPECT_EQ(Turn(), (TurnShown{"second side", true}));
  game().Advance(1);
  EXPECT_EQ(Turn(), (TurnShown{"first side", false}));

  Press(0, 1);
  game().Press("ResetButton");  // a reset during the pause ends the thinking
  EXPECT_EQ(Turn(), (TurnShown{"first side", false}));

  PlayOut();
  EXPECT_EQ(Turn(), (TurnShown{"nobody", false}));
}

TEST_F(GameViewTest, TwoPlayersTakeTheLitTurnInTurnsAndAfterTheGameNobodyHasIt) {
  OpenTwoPlayers();
  const TurnShown expected[] = {
      {"second side", false}, {"first side", false}, {"second side", false}, {"first side", false}};
  for (std::size_t move = 0; move < 4; ++move) {
    PressCell(3, kTopRowWin[move].first, kTopRowWin[move].second);
    EXPECT_EQ(Turn(), expected[move]) << "after move " << move + 1;
  }
  PressCell(3, kTopRowWin[4].first, kTopRowWin[4].second);
  EXPECT_EQ(Turn(), (TurnShown{"nobody", false}));
}

}  // namespace
