#pragma once

#include <string>

#include "platform/Engine.h"

namespace screens {

// The screen the game opens on: the intro, which goes on to "StartView".
inline constexpr const char* kFirstScreen = "AnimationView";

// Settings the screens are built with.
struct ScreenSettings {
  // The privacy policy, opened in the browser from the start and options screens.
  std::string privacyPolicyAddress;
};

// Registers every screen of the game with the engine.
void RegisterScreens(platform::Engine& engine, const ScreenSettings& settings);

// The screens' set-ups.
void BuildAnimationView(platform::Screen& screen);
void BuildStartView(platform::Screen& screen, const ScreenSettings& settings);
void BuildGameView(platform::Screen& screen);
void BuildGameView4(platform::Screen& screen);
void BuildOptionsView(platform::Screen& screen, const ScreenSettings& settings);

}  // namespace screens
