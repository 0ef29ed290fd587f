#pragma once

#include "screens/MatchScript.h"

namespace screens {

// The controller of the 5x5 game screen "GameView4", on its element "Canvas": four in a row
// for two people taking turns. Nothing waits. A reset keeps the tally and the opening player;
// a rematch hands the opening and the tick to the other player.
class GamePlayScript_4 : public MatchScript<5> {
 public:
  bool isFirstPlayerTurn = true;           // the next accepted press is the first player's
  bool firstPlayerHasStartingMove = true;  // the first player opens the current game

  void OnStart() override;

  void ButtonClicked(int xIndex, int yIndex);
  void Rematch();
  void Check_Winner_Tie_Display();
  void SetPlayerIconIdentifier() { ChooseMarks(firstPlayerHasStartingMove); }

 private:
  void StartOver() override;
  void PlayNextGame() override { Rematch(); }
  void ShowWhoseTurn() override;
  std::optional<engine::Picture> MarkToMove() const override;
};

}  // namespace screens
