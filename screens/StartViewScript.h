#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Engine;
}

namespace screens {

// The start screen "StartView": loads the options, brings the privacy notice into view on
// the first run, and takes the play, options and quit buttons and the back key.
class StartViewScript : public engine::Behaviour {
 public:
  void OnStart() override;
  void OnFrame() override;

  void ShowGamePlayScreen();
  // Loads `newScene` on top of the loaded screens and tells a game screen underneath that the
  // options lie on top. The game screens' options buttons call it too, so it needs nothing of
  // the start screen itself.
  static void ShowOptionsScreen(engine::Engine& engine, const std::string& newScene);
  void QuitGame();
};

// The privacy notice's two buttons.
class StartViewButtonScript : public engine::Behaviour {
 public:
  std::string privacyPolicyAddress;  // given by the set-up
  void HereButton();
  void BackButton();
};

}  // namespace screens
