#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace screens {

// What the game screens' buttons call. A cell press goes to the controller of the board that
// the options select; the other buttons only set the game state controller's requests, which
// the game screen takes up in its next frame.
class GameViewButtonClicked : public engine::Behaviour {
 public:
  int xIndex = 0;  // the cell this button stands for: its row
  int yIndex = 0;  // and its column

  void GridButtonClicked();
  // Selects the difficulty of the pressed button, marks it, starts the game over and saves
  // the choice at once.
  void DificultyButtonClicked(const std::string& buttonName);
  void ResetButtonClicked();
  void Rematch();
};

}  // namespace screens
