#pragma once

#include <string>

#include "engine/Expected.h"
#include "state/SettingHolder.h"
#include "state/SettingsRecords.h"

namespace state {

// The player's options and whether the privacy notice has been shown, for every screen to
// read. Lives for the whole run like the game state controller (published in
// `optionControl`) and keeps them in the options file: `Save` writes all six, `Load` sets all
// six at once once the file has been read whole (SettingHolder); a name stored as no string
// reads as the empty name.
class OptionsControllerScript : public SettingHolder<OptionsControllerScript, OptionsSetting> {
 public:
  static OptionsControllerScript* optionControl;

  // Written directly by the screens; saved when the options screen is left and after the
  // privacy notice, and also before quitting whenever they are not what the file holds,
  // whoever changed them.
  bool singlePlayer = true;  // against the computer; the 5x5 board is always two people
  bool _3Grid = true;        // the 3x3 board, else the 5x5 one
  bool sound = true;
  // The names the options start with.
  static constexpr const char* kFirstPlayerDefault = "Player";
  static constexpr const char* kSecondPlayerDefault = "Computer";

  // The stored names, as typed (an empty one too); the options screen's inputs have the same
  // names, and the game screens show a default for an empty one.
  std::string firstPlayerName = kFirstPlayerDefault;
  std::string secondPlayerName = kSecondPlayerDefault;  // the second player's, with two players
  bool privacyPolicyShown = false;  // the notice on the start screen, not the policy

  OptionsControllerScript() : SettingHolder("the options") {}
  ~OptionsControllerScript() override;
  void OnCreate() override;

 private:
  friend SettingHolder;
  OptionsSetting Stored() const {
    return {singlePlayer, _3Grid, sound, firstPlayerName, secondPlayerName, privacyPolicyShown};
  }
  engine::Status Take(const OptionsSetting& stored);
};

}  // namespace state
