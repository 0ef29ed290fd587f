/*
 * Runs the turns of a 3x3 match whose second side is either the computer or another person. A
 * press goes through ButtonClicked, which places the mark, looks for a result and, against the
 * computer, waits before placing the reply. isPlayerTurn and computerTakingTurn together say who
 * is to move, the latter staying true while a computer move is pending. A restart or the next game
 * therefore cancels that move before it touches the board.
 */
#include "screens/GamePlayScript_3.h"

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "rules/Opponent.h"
#include "screens/Style.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

void GamePlayScript_3::OnStart() {
  LoadDifficulty();
  SetDifficultyButtonActive();
  SetPlayerIconIdentifier();
  InitializeBoard(board);
  if (!Options().singlePlayer) GameState().DifficultyButtonsNonInteractable();
  Object().AddSoundPlayer();
  ShowNames();
  AdControl().ShowBanner();
  ShowWhoseTurn();
}

void GamePlayScript_3::ShowWhoseTurn() {
  // With one player isPlayerTurn stays true through the reply's pause, so computerTakingTurn is
  // what gives the turn to the second side there.
  const Turn turn = gameEnd                               ? Turn::Nobody
                    : isPlayerTurn && !computerTakingTurn ? Turn::FirstSide
                                                          : Turn::SecondSide;
  ShowTurn(turn, turn == Turn::SecondSide && Options().singlePlayer);
}

std::optional<engine::Picture> GamePlayScript_3::MarkToMove() const {
  // While the computer is to move the board is not the player's.
  if (gameEnd || (computerTakingTurn && Options().singlePlayer)) return std::nullopt;
  return isPlayerTurn && !computerTakingTurn ? playerImage : computerImage;
}

void GamePlayScript_3::StartOver() {
  // Comes first, since a reply still waiting would otherwise resume and put its mark on the new
  // board.
  CancelComputerMove();
  InitializeBoard(board);
  initalizeScores();
  firstTurnIsOfPlayer = isPlayerTurn = computersFirstTurn = true;
  SetPlayerIconIdentifier();
  GameState().ButtonsInteractable();
  if (Options().singlePlayer) {
    GameState().DifficultyButtonsInteractable();
  } else {
    GameState().DifficultyButtonsNonInteractable();
  }
  ShowNames();
}

void GamePlayScript_3::PlayNextGame() {
  CancelComputerMove();
  Rematch();
}

void GamePlayScript_3::CancelComputerMove() {
  CancelOperations();
  // A cancelled operation does not reach its own line that clears this flag, and left true it
  // would turn away every press in one-player mode.
  computerTakingTurn = false;
}

engine::Operation GamePlayScript_3::ButtonClicked(int xIndex, int yIndex) {
  const bool singlePlayer = Options().singlePlayer;
  // The computer is to move (its reply or its opening): the board is not the player's.
  if (singlePlayer && computerTakingTurn) co_return;
  if (IsButtonClickable(xIndex, yIndex) && !gameEnd) {
    if (isPlayerTurn && !computerTakingTurn) {
      computerTakingTurn = true;
      PlayerTurn(xIndex, yIndex);
      // Checked before the pause, so a move that wins or ties gets no reply: a ninth mark that
      // fills the board ends the game here. With two players this branch is always taken, and the
      // turn passes to the second side.
      if (rules::CheckWinner(board) != 0 || rules::CheckTie(board) || !singlePlayer) {
        Check_Winner_Tie_Display(board);
        if (!singlePlayer) isPlayerTurn = false;
      } else {
        co_await WaitMethod();
        ComputerReply();
        Check_Winner_Tie_Display(board);
      }
    } else {
      SecondPlayerTurn(xIndex, yIndex);
      Check_Winner_Tie_Display(board);
      if (!singlePlayer) isPlayerTurn = true;
    }
  }
  computerTakingTurn = false;
}

void GamePlayScript_3::ComputerReply() {
  switch (rules::ChooseReply(GameState().difficulty, computersFirstTurn)) {
    case rules::Reply::Random:
      ComputerRandomTurn();
      break;
    case rules::Reply::Searched:
      ComputerTurn();
      break;
    case rules::Reply::None:
      break;
  }
}

void GamePlayScript_3::ComputerTurn() {
  // When the search yields no cell, nothing is placed.
  if (const auto cell = rules::SearchedMove(board)) SecondPlayerTurn(cell->row, cell->column);
}

void GamePlayScript_3::ComputerRandomTurn() {
  const auto random = [this](int lo, int hi) { return GetEngine().RandomRange(lo, hi); };
  if (const auto cell = rules::RandomMove(board, random)) SecondPlayerTurn(cell->row, cell->column);
}

void GamePlayScript_3::Check_Winner_Tie_Display(rules::Board3& grid) {
  if (!FindResult(grid)) return;
  gameEnd = true;
  GameState().ButtonsNonInteractable();
  ShowResult();
}

engine::Operation GamePlayScript_3::Rematch() {
  GameState().CountRematch();
  gameEnd = false;
  firstTurnIsOfPlayer = !firstTurnIsOfPlayer;
  computersFirstTurn = true;
  HideResult();
  CountResult(winner);
  InitializeBoard(board);
  SetPlayerIconIdentifier();
  const bool singlePlayer = Options().singlePlayer;
  if (firstTurnIsOfPlayer) {
    isPlayerTurn = true;
  } else if (singlePlayer) {
    // Set before the pause so that presses are turned away until the opening mark is down. One
    // mark cannot make a line, so no result is looked for afterwards.
    computerTakingTurn = true;
    co_await WaitMethod();
    ComputerTurn();
    isPlayerTurn = true;
    computerTakingTurn = false;
  } else {
    isPlayerTurn = false;
  }
  GameState().ButtonsInteractable();
  if (!singlePlayer) GameState().DifficultyButtonsNonInteractable();
}

void GamePlayScript_3::initalizeScores() {
  winsText->text = "0";
  losesText->text = "0";
  drawsText->text = "0";
}

void GamePlayScript_3::SetDifficultyButtonActive() {
  // The stored difficulty is also the name of its button's element, so OnStart loads it before
  // calling this.
  GameState().MakeButtonVisible(GameState().difficulty);
  style::ShowChoice(Get(GameState().difficulty), true);
  Get(GameState().difficulty).Accessibility().checked = true;
}

}  // namespace screens
