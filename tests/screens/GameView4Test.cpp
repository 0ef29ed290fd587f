// Four in a row on the 5x5 screen, two people taking turns.

#include "support/TestPlayer.h"

namespace {

using screens::GamePlayScript_4;
using namespace testing_support;
using namespace screens::layout;

class GameView4Test : public GameScreenTest {
 protected:
  GameView4Test() {
    Options()._3Grid = false;
    Options().firstPlayerName = "Ann";
    Options().secondPlayerName = "Bob";
    Open(kGameView4);
  }
  void Press(int row, int column) { PressCell(5, row, column); }
  engine::Picture At(int row, int column) { return Shown(5, row, column); }
  char16_t Mark(int row, int column) { return GamePlayScript_4::board[row][column]; }
  GamePlayScript_4& controller() { return Get("Canvas").GetBehaviour<GamePlayScript_4>(); }
};

// Ann on the top row's first four cells, Bob below her.
const Cells kAnnWins = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}};
// Bob on the last four cells of column 4; Ann wanders.
const Cells kBobWins = {{0, 0}, {1, 4}, {2, 0}, {2, 4}, {4, 0}, {3, 4}, {0, 2}, {4, 4}};

TEST_F(GameView4Test, MarksAlternateFromTheOpenerWithoutAPause) {
  Press(2, 2);
  EXPECT_EQ(At(2, 2), kTick);
  Press(2, 2);  // taken: still Bob's turn
  Press(0, 4);
  EXPECT_EQ(At(0, 4), kCross);
  EXPECT_EQ(Mark(0, 4), u'C');
  Press(4, 0);
  EXPECT_EQ(Mark(4, 0), u'P');
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds/place-first", "sounds/place-second",
                                                "sounds/place-first"}));
}

TEST_F(GameView4Test, AWinOfTheFirstPlayerLightsHerLineAndTurnsTheResetButtonOff) {
  PressCells(5, kAnnWins);
  EXPECT_TRUE(controller().gameEnd);
  EXPECT_EQ(GamePlayScript_4::winningLine, "Row10");
  EXPECT_EQ(Text("WinnerText"), "Ann Won !");
  for (int c = 0; c < 4; ++c) EXPECT_EQ(At(0, c), kGreenTick);
  EXPECT_EQ(At(1, 0), kCross);
  EXPECT_FALSE(Interactable("ResetButton"));
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
  Press(4, 4);  // the game is over
  EXPECT_EQ(Mark(4, 4), u' ');
}

TEST_F(GameView4Test, AWinOfTheSecondPlayerShowsTheRedMarks) {
  PressCells(5, kBobWins);
  EXPECT_EQ(Text("WinnerText"), "Bob Won !");
  EXPECT_EQ(GamePlayScript_4::winningLine, "Column24");
  for (int r = 1; r < 5; ++r) EXPECT_EQ(At(r, 4), kRedCross);
}

TEST_F(GameView4Test, AFullBoardWithoutALineIsATie) {
  // Rows P P C C P / C C P P C / ..., entered so that the turns alternate.
  const char* rows[] = {"PPCCP", "CCPPC", "PPCCP", "CCPPC", "PPCCP"};
  Cells first, second;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) (rows[r][c] == 'P' ? first : second).emplace_back(r, c);
  for (std::size_t i = 0; i < first.size(); ++i) {
    Press(first[i].first, first[i].second);
    if (i < second.size()) Press(second[i].first, second[i].second);
  }
  EXPECT_EQ(Text("WinnerText"), "It's a Tie !");
  EXPECT_EQ(GamePlayScript_4::winningLine, "None");
  EXPECT_EQ(At(0, 0), kTick);  // nothing highlighted
}

// The header lights the side to move after every move, nobody once four in a line are down,
// and the side that opens the rematch.
TEST_F(GameView4Test, TheHeaderShowsWhoseTurnItIs) {
  EXPECT_EQ(Turn(), (TurnShown{"first side", false}));
  for (std::size_t move = 0; move + 1 < kAnnWins.size(); ++move) {
    Press(kAnnWins[move].first, kAnnWins[move].second);
    EXPECT_EQ(Turn(), (TurnShown{move % 2 == 0 ? "second side" : "first side", false}))
        << "after move " << move + 1;
  }
  Press(kAnnWins.back().first, kAnnWins.back().second);
  EXPECT_EQ(Turn(), (TurnShown{"nobody", false}));
  game().Press("RematchButton");  // Bob opens this one
  EXPECT_EQ(Turn(), (TurnShown{"second side", false}));
}

TEST_F(GameView4Test, ARematchCountsTheWinAndHandsTheTickToTheOtherPlayer) {
  Get("WinsText").GetText().text = "2";
  PressCells(5, kAnnWins);
  game().Press("RematchButton");
  EXPECT_EQ(Text("WinsText"), "3");
  EXPECT_TRUE(Interactable("ResetButton"));
  EXPECT_EQ(Get("PlayerImage").GetImage().picture, kCross);
  EXPECT_EQ(Get("ComputerImage").GetImage().picture, kTick);
  Press(2, 2);  // Bob opens, with the tick
  EXPECT_EQ(Mark(2, 2), u'C');
  EXPECT_EQ(At(2, 2), kTick);

  PressCells(5, {{0, 0}, {2, 1}, {4, 4}, {2, 3}, {4, 3}, {2, 4}});  // Bob's row wins: Row22
  ASSERT_EQ(GamePlayScript_4::winningLine, "Row22");
  for (int c = 1; c < 5; ++c) EXPECT_EQ(At(2, c), kRedTick);
  game().Press("RematchButton");
  EXPECT_EQ(Text("LosesText"), "1");
}

TEST_F(GameView4Test, AResetKeepsTheTallyAndTheOpener) {
  PressCells(5, kAnnWins);
  game().Press("RematchButton");  // Bob opens this one
  Press(0, 0);
  Press(1, 1);
  game().Press("ResetButton");
  EXPECT_EQ(Mark(0, 0), u' ');
  EXPECT_EQ(Text("WinsText"), "1");
  EXPECT_EQ(Get("PlayerImage").GetImage().picture, kCross);
  Press(3, 3);
  EXPECT_EQ(Mark(3, 3), u'C');  // Bob again
}

TEST_F(GameView4Test, AResetAfterAResultClearsTheBoardButTheGameStaysOver) {
  PressCells(5, kAnnWins);
  GameState().resetGame = true;  // as the options screen would ask
  game().Frame();
  EXPECT_EQ(Mark(0, 0), u' ');
  EXPECT_EQ(GamePlayScript_4::winner, "None");
  EXPECT_TRUE(controller().gameEnd);
  EXPECT_FALSE(Interactable("ResetButton"));
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
  Press(2, 2);
  EXPECT_EQ(Mark(2, 2), u' ');
  game().Press("RematchButton");
  EXPECT_EQ(Text("WinsText"), "0");  // nothing was counted
  Press(2, 2);
  EXPECT_EQ(Mark(2, 2), u'C');  // and Bob opens
}

TEST_F(GameView4Test, AResetWithThe3x3BoardChosenLoadsItsScreen) {
  Options()._3Grid = true;
  game().Press("ResetButton");
  EXPECT_EQ(game().GetEngine().LoadedScreens(), (std::vector<std::string>{kGameView}));
}

TEST_F(GameView4Test, ACellButtonReachesItsOwnCellAndAPressGoesToTheChosenBoard) {
  game().Press("Button (7)");
  EXPECT_EQ(Mark(1, 2), u'P');
  // The board option changed, the screen has not switched yet: the press does nothing.
  Options()._3Grid = true;
  game().Press("Button (8)");
  EXPECT_EQ(Mark(1, 3), u' ');
}

TEST_F(GameView4Test, TheBackKeyQuitsAlsoWithRequestsPending) {
  GameState().optionsMenuClosed = false;
  GameState().rematch = true;
  game().Back();
  EXPECT_TRUE(game().GetEngine().QuitRequested());
  EXPECT_TRUE(GameState().rematch);
}

}  // namespace
