#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Engine;
}

namespace screens {

class ToastScript;

// Opens the privacy policy in the browser; when none opens, the toast says so and where the
// policy is.
void OpenPrivacyPolicy(engine::Engine& engine, const std::string& address, ToastScript& toast);

// The start screen "StartView": loads the options, brings the privacy notice into view on
// the first run, and takes the play, options and quit buttons and the back key.
class StartViewScript : public engine::Behaviour {
 public:
  ToastScript* toast = nullptr;  // given by the set-up

  // Options that cannot be read are reported, and the player told once that the defaults are
  // in use.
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
  ToastScript* toast = nullptr;      // given by the set-up
  void HereButton();                 // opens the policy
  void BackButton();                 // puts the notice away; the game has no screen to go back to
};

}  // namespace screens
