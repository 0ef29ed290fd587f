#include "screens/StartViewScript.h"

#include "engine/Engine.h"
#include "engine/Report.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/Toast.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsFile.h"

namespace screens {

void StartViewScript::OnStart() {
  state::OptionsControllerScript& options = Options();
  if (const engine::Status error = options.Load(); error.Failed()) {
    engine::Report(error.GetError().message + "; carrying on with the options in memory");
    // TRANSLATORS: a quiet message at the foot of the screen.
    toast->ShowOnce(state::kOptionsFile,
                    GetEngine().GetLanguage().Tr("Your saved options could not be read, so the "
                                                 "defaults are in use."));
  }
  // A file the game cannot get at may well say the notice was shown, and the notice's save
  // would replace it: that is no first run.
  if (options.privacyPolicyShown || options.FileUnreachable()) return;
  GetEngine().Get("PrivacyPolicy").SetLocalPosition(layout::kNoticeShown);
  options.privacyPolicyShown = true;
  // Saved at once, before the player has read or closed it: the notice comes once.
  if (const engine::Status error = options.Save(); error.Failed())
    engine::Report("the options could not be saved: " + error.GetError().message);
}

void StartViewScript::OnFrame() {
  if (GetEngine().BackKeyDown()) GetEngine().Quit();
}

void StartViewScript::ShowGamePlayScreen() {
  GetEngine().LoadScreen(Options()._3Grid ? layout::kGameView : layout::kGameView4);
}

void StartViewScript::ShowOptionsScreen(engine::Engine& engine, const std::string& newScene) {
  engine.LoadScreenOnTop(newScene);
  if (state::GameControllerScript* game = state::GameControllerScript::gameController)
    game->optionsMenuClosed = false;
}

void StartViewScript::QuitGame() {
  GetEngine().Quit();
}

// The toast lies above every screen for as long as the engine runs, so a failure told after
// the player has moved on still finds it.
void OpenPrivacyPolicy(engine::Engine& engine, const std::string& address, ToastScript& toast) {
  // TRANSLATORS: a quiet message at the foot of the screen; %s is where the policy's file
  // is, on a line of its own.
  std::string noBrowser =
      engine.GetLanguage().Tr("No browser could be opened. The policy is at:\n%s");
  engine.OpenUrl(address, [&toast, address, noBrowser](const engine::Error& failed) {
    engine::Report(failed.message);
    toast.ShowUntilLeft(engine::Filled(noBrowser, address));
  });
}

void StartViewButtonScript::HereButton() {
  OpenPrivacyPolicy(GetEngine(), privacyPolicyAddress, *toast);
}

void StartViewButtonScript::BackButton() {
  GetEngine().Get("PrivacyPolicy").SetLocalPosition(layout::kNoticeAway);
}

}  // namespace screens
