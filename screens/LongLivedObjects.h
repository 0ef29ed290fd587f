#pragma once

#include "engine/Element.h"

namespace ads {
class AdController;
}
namespace state {
class GameControllerScript;
class OptionsControllerScript;
}  // namespace state

// The three objects that live for the whole run. A screen that may be the first to need one
// carries it; the first copy created is kept, later copies remove themselves.
namespace screens {

void AddOptionsState(engine::Screen& screen);
void AddGameState(engine::Screen& screen);
void AddAdController(engine::Screen& screen);

// The published object, for a behaviour that uses it. On a screen entered before any screen
// that carries it, there is none: that is an error naming the missing object (a
// std::logic_error), which the engine reports for the step it ended, never a null pointer
// followed.
state::GameControllerScript& GameState();
state::OptionsControllerScript& Options();
ads::AdController& AdControl();

}  // namespace screens
