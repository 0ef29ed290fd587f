#include "screens/Screens.h"

namespace screens {

void RegisterScreens(platform::Engine& engine, const ScreenSettings& settings) {
  engine.RegisterScreen(kFirstScreen, BuildAnimationView);
  // The start and options screens keep their own copy: the settings may go before they load.
  engine.RegisterScreen("StartView",
                        [settings](platform::Screen& screen) { BuildStartView(screen, settings); });
  engine.RegisterScreen("GameView", BuildGameView);
  engine.RegisterScreen("GameView4", BuildGameView4);
  engine.RegisterScreen(
      "OptionsView", [settings](platform::Screen& screen) { BuildOptionsView(screen, settings); });
}

}  // namespace screens
