#pragma once

#include "engine/Element.h"

// The three objects that live for the whole run. A screen that may be the first to need one
// carries it; the first copy created is kept, later copies remove themselves.
namespace screens {

void AddOptionsState(engine::Screen& screen);
void AddGameState(engine::Screen& screen);
void AddAdController(engine::Screen& screen);

}  // namespace screens
