#include "screens/Screens.h"

#include "screens/Layout.h"

namespace screens {

void RegisterScreens(engine::Engine& engine, const ScreenSettings& settings) {
  engine.RegisterScreen(layout::kAnimationView, BuildAnimationView);
  // The start and options screens keep their own copy: the settings may go before they load.
  engine.RegisterScreen(layout::kStartView,
                        [settings](engine::Screen& screen) { BuildStartView(screen, settings); });
  engine.RegisterScreen(layout::kGameView, BuildGameView);
  engine.RegisterScreen(layout::kGameView4, BuildGameView4);
  engine.RegisterScreen(layout::kOptionsView,
                        [settings](engine::Screen& screen) { BuildOptionsView(screen, settings); });
}

}  // namespace screens
