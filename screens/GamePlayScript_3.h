#pragma once

#include "engine/Operation.h"
#include "screens/MatchScript.h"

namespace screens {

// The controller of the 3x3 game screen "GameView", on its element "Canvas": noughts and
// crosses against the computer (one player) or a second person on the same device. In
// one-player mode the computer replies 200 ms after the player's move, so the reply feels
// natural, and opens every other game after the same pause. While the computer is to move,
// the board takes no presses; a reset, a rematch or leaving the screen cancels its move.
class GamePlayScript_3 : public MatchScript<3> {
 public:
  bool isPlayerTurn = true;         // the next accepted press is the first side's move
  bool computersFirstTurn = true;   // Medium's random first reply is still to come
  bool firstTurnIsOfPlayer = true;  // the first side opens the current game
  // A press of the first side is being played out, its reply included; with two players too,
  // and during the computer's opening pause after a rematch.
  bool computerTakingTurn = false;

  void OnStart() override;

  // A press on cell [xIndex, yIndex]. Runs at once up to the computer's pause and goes on
  // after it.
  engine::Operation ButtonClicked(int xIndex, int yIndex);
  engine::Operation Rematch();
  engine::Wait WaitMethod() { return engine::Wait(200); }

  void Check_Winner_Tie_Display(rules::Board3& grid);
  void SetPlayerIconIdentifier() { ChooseMarks(firstTurnIsOfPlayer); }
  // The tally back to "0" under all three headings.
  void initalizeScores();
  // Marks the stored difficulty's button, once, at start-up.
  void SetDifficultyButtonActive();
  // The computer's searched move, and its random one.
  void ComputerTurn();
  void ComputerRandomTurn();

 private:
  void StartOver() override;
  void PlayNextGame() override;
  // In one-player mode the computer's turn is the pause before its move: it is thinking.
  void ShowWhoseTurn() override;
  std::optional<engine::Picture> MarkToMove() const override;
  void ComputerReply();
  // No move of the computer lands after this.
  void CancelComputerMove();
};

}  // namespace screens
