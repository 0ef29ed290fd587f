/*
 * Puts each run-long controller on a screen as the behaviour of its own root element, and later
 * hands it out through the static pointer its class holds, checked for null at every call.
 */
#include "screens/LongLivedObjects.h"

#include <stdexcept>
#include <string>

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

namespace {

// `what` and `field` only word the error: a null `gameController` gives "there is no game state
// controller (`gameController` is empty)...".
template <class T>
T& Published(T* published, const char* what, const char* field) {
  if (!published)
    throw std::logic_error(std::string("there is no ") + what + " (`" + field +
                           "` is empty): no screen that carries it has been entered");
  return *published;
}

}  // namespace

// Adds a root at every call without looking for an earlier copy, so dropping duplicates is left to
// the behaviour.
void AddOptionsState(engine::Screen& screen) {
  screen.AddRoot("OptionsState").AddBehaviour<state::OptionsControllerScript>();
}

void AddGameState(engine::Screen& screen) {
  screen.AddRoot("GameState").AddBehaviour<state::GameControllerScript>();
}

void AddAdController(engine::Screen& screen) {
  screen.AddRoot("AdControllerObject").AddBehaviour<ads::AdController>();
}

state::GameControllerScript& GameState() {
  return Published(state::GameControllerScript::gameController, "game state controller",
                   "gameController");
}

state::OptionsControllerScript& Options() {
  return Published(state::OptionsControllerScript::optionControl, "options state", "optionControl");
}

ads::AdController& AdControl() {
  return Published(ads::AdController::adController, "ad controller", "adController");
}

}  // namespace screens
