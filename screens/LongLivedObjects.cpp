#include "screens/LongLivedObjects.h"

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

void AddOptionsState(platform::Screen& screen) {
  screen.AddRoot("OptionsState").AddBehaviour<state::OptionsControllerScript>();
}

void AddGameState(platform::Screen& screen) {
  screen.AddRoot("GameState").AddBehaviour<state::GameControllerScript>();
}

void AddAdController(platform::Screen& screen) {
  screen.AddRoot("AdControllerObject").AddBehaviour<ads::AdController>();
}

}  // namespace screens
