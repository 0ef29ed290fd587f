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
  bool computerTakingTurn = false;  // a press is being played out, its reply included

  void OnStart() override;
  void OnFrame() override;

  // A press on cell [xIndex, yIndex]. Runs at once up to the computer's pause and goes on
  // after it.
  engine::Operation ButtonClicked(int xIndex, int yIndex);
  engine::Operation Rematch();
  engine::Wait WaitMethod() { return engine::Wait(200); }

  void Check_Winner_Tie_Display(rules::Board3& grid);
  void SetPlayerIconIdentifier() { ChooseMarks(firstTurnIsOfPlayer); }
  void initalizeScores();
  void SetDifficultyButtonActive();
  void ComputerTurn();
  void ComputerRandomTurn();

 private:
  void ComputerReply();
  void ShowWhoseTurn();
  void Reset();
  // No move of the computer lands after this.
  void CancelComputerMove();
};

}  // namespace screens
