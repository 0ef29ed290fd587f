/*
 * Publishes one options holder for the run and copies a record read from the file into its fields.
 */
#include "state/OptionsControllerScript.h"

#include "engine/Engine.h"

namespace state {

OptionsControllerScript* OptionsControllerScript::optionControl = nullptr;

OptionsControllerScript::~OptionsControllerScript() {
  if (optionControl == this) optionControl = nullptr;
}

void OptionsControllerScript::OnCreate() {
  engine::PublishFirstInstance(optionControl, *this);
}

engine::Status OptionsControllerScript::Take(const OptionsSetting& stored) {
  singlePlayer = stored.singlePlayer;
  _3Grid = stored._3Grid;
  sound = stored.sound;
  // A null name becomes empty here, so the next save writes an empty string instead of null.
  firstPlayerName = stored.firstPlayerName.value_or("");
  secondPlayerName = stored.secondPlayerName.value_or("");
  privacyPolicyShown = stored.privacyPolicy;
  return {};
}

}  // namespace state
