#include "screens/Screens.h"

namespace screens {

void RegisterScreens(engine::Engine& engine, const ScreenSettings& settings) {
  engine.RegisterScreen(kFirstScreen, BuildAnimationView);
  // The start and options screens keep their own copy: the settings may go before they load.
  engine.RegisterScreen("StartView",
                        [settings](engine::Screen& screen) { BuildStartView(screen, settings); });
  engine.RegisterScreen("GameView", BuildGameView);
  engine.RegisterScreen("GameView4", BuildGameView4);
  engine.RegisterScreen("OptionsView",
                        [settings](engine::Screen& screen) { BuildOptionsView(screen, settings); });
}

}  // namespace screens
