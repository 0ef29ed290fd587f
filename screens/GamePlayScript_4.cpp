#include "screens/GamePlayScript_4.h"

#include "ads/AdController.h"

namespace screens {

void GamePlayScript_4::OnStart() {
  LoadDifficulty();
  SetPlayerIconIdentifier();
  InitializeBoard(board);
  Object().AddSoundPlayer();
  ShowNames();
  ads::AdController::adController->ShowBanner();
  ShowWhoseTurn();
}

void GamePlayScript_4::OnFrame() {
  TakeRequests([this] { Reset(); }, [this] { Rematch(); });
  ShowWhoseTurn();
}

void GamePlayScript_4::ShowWhoseTurn() {
  ShowTurn(gameEnd ? Turn::Nobody : isFirstPlayerTurn ? Turn::FirstSide : Turn::SecondSide, false);
}

void GamePlayScript_4::Reset() {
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
  isFirstPlayerTurn = !isFirstPlayerTurn;
}

void GamePlayScript_4::Check_Winner_Tie_Display() {
  if (!FindResult(board)) return;
  gameEnd = true;
  Game().DisableButton("ResetButton");
  ShowResult();
}

void GamePlayScript_4::Rematch() {
  Game().adCounter += 1;
  gameEnd = false;
  firstPlayerHasStartingMove = !firstPlayerHasStartingMove;
  isFirstPlayerTurn = firstPlayerHasStartingMove;
  HideResult();
  CountResult();
  InitializeBoard(board);
  SetPlayerIconIdentifier();
  Game().EnableButton("ResetButton");
}

}  // namespace screens
