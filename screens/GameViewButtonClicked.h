#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace screens {

class GamePlayScript_3;
class GamePlayScript_4;
class ToastScript;

// What the game screens' buttons call (one behaviour on each button, despite a name that reads
// like an event). A cell press goes to the controller of the board that the options select;
// the other buttons only set the game state controller's requests, which the game screen
// takes up in its next frame.
class GameViewButtonClicked : public engine::Behaviour {
 public:
  int xIndex = 0;  // the cell this button stands for: its row
  int yIndex = 0;  // and its column
  // Given by the set-up to each difficulty button: where the player is told that the choice
  // could not be saved.
  ToastScript* toast = nullptr;

  // Given by the set-up to each cell button: the controller of the board on its screen.
  void ServeBoard(GamePlayScript_3& controller) { gamePlay3 = &controller; }
  void ServeBoard(GamePlayScript_4& controller) { gamePlay4 = &controller; }

  // A press on this cell button.
  void GridButtonClicked();
  // Selects the difficulty of the pressed button, marks it, starts the game over and saves
  // the choice at once. A choice that cannot be saved stays, the toast says so, and the game
  // state controller saves it with the next choice or when the game quits.
  void DificultyButtonClicked(const std::string& buttonName);
  void ResetButtonClicked();
  // Only asks for the next game (`rematch`); the game screen plays it in its next frame.
  void Rematch();

 private:
  // One of the two; the other stays empty.
  GamePlayScript_3* gamePlay3 = nullptr;
  GamePlayScript_4* gamePlay4 = nullptr;
};

}  // namespace screens
