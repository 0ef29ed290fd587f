#include "screens/GameViewButtonClicked.h"

#include "engine/Engine.h"
#include "engine/Report.h"
#include "screens/GamePlayScript_3.h"
#include "screens/GamePlayScript_4.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/Style.h"
#include "screens/Toast.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

// The board follows the option, not the screen: right after the board option changed, and
// before the screen has switched, this screen's board is not the chosen one and the press does
// nothing.
void GameViewButtonClicked::GridButtonClicked() {
  if (Options()._3Grid) {
    if (gamePlay3) gamePlay3->ButtonClicked(xIndex, yIndex);
  } else if (gamePlay4) {
    gamePlay4->ButtonClicked(xIndex, yIndex);
  }
}

void GameViewButtonClicked::DificultyButtonClicked(const std::string& buttonName) {
  state::GameControllerScript& game = GameState();
  game.MakeButtonInvisible(game.difficulty);
  style::ShowChoice(GetEngine().Get(game.difficulty), false);
  GetEngine().Get(game.difficulty).Accessibility().checked = false;
  game.difficulty = buttonName;
  game.MakeButtonVisible(buttonName);
  style::ShowChoice(GetEngine().Get(buttonName), true);
  GetEngine().Get(buttonName).Accessibility().checked = true;
  game.resetGame = true;
  if (const engine::Status error = game.Save(); error.Failed()) {
    engine::Report("the difficulty could not be saved: " + error.GetError().message);
    const engine::Language& language = GetEngine().GetLanguage();
    // TRANSLATORS: a quiet message at the foot of the screen; %s is a difficulty ("Hard").
    toast->Show(engine::Filled(language.Tr("Your difficulty could not be saved. It stays %s and "
                                           "is saved when you next choose one or quit."),
                               DifficultyWord(language, buttonName)));
  }
}

void GameViewButtonClicked::ResetButtonClicked() {
  GameState().resetGame = true;
}

void GameViewButtonClicked::Rematch() {
  GameState().rematch = true;
}

}  // namespace screens
