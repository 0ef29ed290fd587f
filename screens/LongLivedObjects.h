#pragma once

#include "platform/Element.h"

// The three objects that live for the whole run. A screen that may be the first to need one
// carries it; the first copy created is kept, later copies remove themselves.
namespace screens {

void AddOptionsState(platform::Screen& screen);
void AddGameState(platform::Screen& screen);
void AddAdController(platform::Screen& screen);

}  // namespace screens
