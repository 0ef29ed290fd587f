#include "screens/Screens.h"

#include "screens/Layout.h"
#include "screens/Toast.h"

namespace screens {

void RegisterScreens(engine::Engine& engine, const ScreenSettings& settings) {
  // The toast is the engine's, like every overlay, so it outlives the screens.
  ToastScript& toast = AddToast(engine);
  engine.RegisterScreen(layout::kAnimationView, BuildAnimationView);
  // The start and options screens keep their own copy: the settings may go before they load.
  engine.RegisterScreen(layout::kStartView, [settings, &toast](engine::Screen& screen) {
    BuildStartView(screen, settings, toast);
  });
  engine.RegisterScreen(layout::kGameView,
                        [&toast](engine::Screen& screen) { BuildGameView(screen, toast); });
  engine.RegisterScreen(layout::kGameView4,
                        [&toast](engine::Screen& screen) { BuildGameView4(screen, toast); });
  engine.RegisterScreen(layout::kOptionsView, [settings, &toast](engine::Screen& screen) {
    BuildOptionsView(screen, settings, toast);
  });
}

}  // namespace screens
