/*
 * Plays a match between two people on the 5x5 board, handling each press to its end at once.
 * ButtonClicked places the mark of the side to move, looks for a result and passes the turn. A
 * result sets gameEnd, which blocks further presses, and Rematch clears it.
 */
#include "screens/GamePlayScript_4.h"

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

void GamePlayScript_4::OnStart() {
  LoadDifficulty();
  SetPlayerIconIdentifier();
  InitializeBoard(board);
  Object().AddSoundPlayer();
  ShowNames();
  AdControl().ShowBanner();
  ShowWhoseTurn();
}

void GamePlayScript_4::ShowWhoseTurn() {
  ShowTurn(gameEnd ? Turn::Nobody : isFirstPlayerTurn ? Turn::FirstSide : Turn::SecondSide, false);
}

std::optional<engine::Picture> GamePlayScript_4::MarkToMove() const {
  if (gameEnd) return std::nullopt;
  return isFirstPlayerTurn ? playerImage : computerImage;
}

void GamePlayScript_4::StartOver() {
  InitializeBoard(board);
  isFirstPlayerTurn = firstPlayerHasStartingMove;
  ShowNames();
}

void GamePlayScript_4::ButtonClicked(int xIndex, int yIndex) {
  if (!IsButtonClickable(xIndex, yIndex) || gameEnd) return;
  if (isFirstPlayerTurn) {
    PlayerTurn(xIndex, yIndex);
  } else {
    SecondPlayerTurn(xIndex, yIndex);
  }
  Check_Winner_Tie_Display();
  // Passes even after the move that ends the game; Rematch and StartOver set the turn afresh from
  // firstPlayerHasStartingMove.
  isFirstPlayerTurn = !isFirstPlayerTurn;
}

void GamePlayScript_4::Check_Winner_Tie_Display() {
  if (!FindResult(board)) return;
  gameEnd = true;
  GameState().DisableButton("ResetButton");
  ShowResult();
}

void GamePlayScript_4::Rematch() {
  GameState().CountRematch();
  gameEnd = false;
  // Flipped before the turn is taken from it: true becomes false, so the second player opens the
  // next game.
  firstPlayerHasStartingMove = !firstPlayerHasStartingMove;
  isFirstPlayerTurn = firstPlayerHasStartingMove;
  HideResult();
  CountResult(winner);
  InitializeBoard(board);
  SetPlayerIconIdentifier();
  GameState().EnableButton("ResetButton");
}

}  // namespace screens
