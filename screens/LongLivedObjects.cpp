#include "screens/LongLivedObjects.h"

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

void AddOptionsState(engine::Screen& screen) {
  screen.AddRoot("OptionsState").AddBehaviour<state::OptionsControllerScript>();
}

void AddGameState(engine::Screen& screen) {
  screen.AddRoot("GameState").AddBehaviour<state::GameControllerScript>();
}

void AddAdController(engine::Screen& screen) {
  screen.AddRoot("AdControllerObject").AddBehaviour<ads::AdController>();
}

}  // namespace screens
