#pragma once

#include "engine/Behaviour.h"
#include "engine/Element.h"
#include "engine/Operation.h"

namespace screens {

// The intro screen: the game's name on its own for three seconds, then the "By" line, and two
// seconds later the start screen "StartView" in its place. It takes no input, so nothing can
// cut it short.
class AnimationViewScript : public engine::Behaviour {
 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Runs at once up to its first wait; the rest goes on later on the main loop.
  engine::Operation OpenStartView();
  engine::Wait WaitMethod(int delay) { return engine::Wait(delay); }

  engine::Element* byText = nullptr;
};

}  // namespace screens
