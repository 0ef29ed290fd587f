#include "screens/GameViewButtonClicked.h"

#include "engine/Engine.h"
#include "engine/Report.h"
#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/Layout.h"
#include "screens/Toast.h"

namespace screens {

namespace {
state::GameControllerScript& Game() {
  return *state::GameControllerScript::gameController;
}
}  // namespace

// The board follows the option, not the screen: right after the board option changed, and
// before the screen has switched, this screen's board is not the chosen one and the press does
// nothing.
void GameViewButtonClicked::GridButtonClicked() {
  if (state::OptionsControllerScript::optionControl->_3Grid) {
    if (gamePlay3) gamePlay3->ButtonClicked(xIndex, yIndex);
  } else if (gamePlay4) {
    gamePlay4->ButtonClicked(xIndex, yIndex);
  }
}

void GameViewButtonClicked::DificultyButtonClicked(const std::string& buttonName) {
  state::GameControllerScript& game = Game();
  game.MakeButtonInvisible(game.difficulty);
  game.difficulty = buttonName;
  game.MakeButtonVisible(buttonName);
  game.resetGame = true;
  if (const engine::Status error = game.Save(); error.Failed()) {
    engine::Report("the difficulty could not be saved: " + error.GetError().message);
    toast->Show("Your difficulty could not be saved. It stays " + DifficultyWord(buttonName) +
                " and is saved when you next choose one or quit.");
  }
}

void GameViewButtonClicked::ResetButtonClicked() {
  Game().resetGame = true;
}

void GameViewButtonClicked::Rematch() {
  Game().rematch = true;
}

}  // namespace screens
