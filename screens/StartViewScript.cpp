#include "screens/StartViewScript.h"

#include "engine/Engine.h"
#include "screens/Layout.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

void StartViewScript::OnStart() {
  state::OptionsControllerScript& options = *state::OptionsControllerScript::optionControl;
  if (const engine::Status error = options.Load())
    GetEngine().ReportError(error->message + "; carrying on with the options in memory");
  if (options.privacyPolicyShown) return;
  GetEngine().Get("PrivacyPolicy").SetLocalPosition(layout::kNoticeShown);
  options.privacyPolicyShown = true;
  // Saved at once, before the player has read or closed it: the notice comes once.
  if (const engine::Status error = options.Save())
    GetEngine().ReportError("the options could not be saved: " + error->message);
}

void StartViewScript::OnFrame() {
  if (GetEngine().BackKeyDown()) GetEngine().Quit();
}

void StartViewScript::ShowGamePlayScreen() {
  GetEngine().LoadScreen(state::OptionsControllerScript::optionControl->_3Grid
                             ? layout::kGameView
                             : layout::kGameView4);
}

void StartViewScript::ShowOptionsScreen(engine::Engine& engine, const std::string& newScene) {
  engine.LoadScreenOnTop(newScene);
  if (state::GameControllerScript* game = state::GameControllerScript::gameController)
    game->optionsMenuClosed = false;
}

void StartViewScript::QuitGame() {
  GetEngine().Quit();
}

void StartViewButtonScript::HereButton() {
  if (const engine::Status failed = GetEngine().OpenUrl(privacyPolicyAddress))
    GetEngine().ReportError(failed->message);
}

void StartViewButtonScript::BackButton() {
  GetEngine().Get("PrivacyPolicy").SetLocalPosition(layout::kNoticeAway);
}

}  // namespace screens
