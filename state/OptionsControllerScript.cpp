#include "state/OptionsControllerScript.h"

#include "engine/Engine.h"
#include "state/SettingsFile.h"

namespace state {

OptionsControllerScript* OptionsControllerScript::optionControl = nullptr;

OptionsControllerScript::~OptionsControllerScript() {
  if (optionControl == this) optionControl = nullptr;
}

void OptionsControllerScript::OnCreate() {
  engine::PublishFirstInstance(optionControl, *this);
}

engine::Status OptionsControllerScript::Write() {
  return SaveSetting(GetEngine().GetFiles(), GetEngine().DataDirectory(),
                     OptionsSetting{singlePlayer, _3Grid, sound, firstPlayerName, secondPlayerName,
                                    privacyPolicyShown});
}

engine::Status OptionsControllerScript::Load() {
  if (Unsaved()) return {};
  auto stored = LoadOptionsSetting(GetEngine().GetFiles(), GetEngine().DataDirectory());
  if (!stored) return stored.GetError();
  if (!stored->has_value()) return {};
  const OptionsSetting& setting = **stored;
  singlePlayer = setting.singlePlayer;
  _3Grid = setting._3Grid;
  sound = setting.sound;
  firstPlayerName = setting.firstPlayerName.value_or("");
  secondPlayerName = setting.secondPlayerName.value_or("");
  privacyPolicyShown = setting.privacyPolicy;
  return {};
}

}  // namespace state
