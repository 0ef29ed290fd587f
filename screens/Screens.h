#pragma once

#include <string>

#include "engine/Engine.h"
#include "screens/Layout.h"

namespace screens {

class ToastScript;

// The screen the game opens on: the intro, which goes on to "StartView".
inline constexpr const char* kFirstScreen = layout::kAnimationView;

// Settings the screens are built with.
struct ScreenSettings {
  // The privacy policy, opened in the browser from the start and options screens.
  std::string privacyPolicyAddress;
};

// Registers every screen of the game with the engine, and adds the toast they tell the
// player things in.
void RegisterScreens(engine::Engine& engine, const ScreenSettings& settings);

// The screens' set-ups. `toast` is where a screen tells the player what went wrong.
void BuildAnimationView(engine::Screen& screen);
void BuildStartView(engine::Screen& screen, const ScreenSettings& settings, ToastScript& toast);
void BuildGameView(engine::Screen& screen, ToastScript& toast);
void BuildGameView4(engine::Screen& screen, ToastScript& toast);
void BuildOptionsView(engine::Screen& screen, const ScreenSettings& settings, ToastScript& toast);

}  // namespace screens
