#pragma once

#include "platform/Behaviour.h"
#include "platform/Element.h"
#include "platform/Operation.h"

namespace screens {

// The intro screen: the game's name on its own for three seconds, then the "By" line, and two
// seconds later the start screen "StartView" in its place. It takes no input, so nothing can
// cut it short.
class AnimationViewScript : public platform::Behaviour {
 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Runs at once up to its first wait; the rest goes on later on the main loop.
  platform::Operation OpenStartView();
  platform::Wait WaitMethod(int delay) { return platform::Wait(delay); }

  platform::Element* byText = nullptr;
};

}  // namespace screens
