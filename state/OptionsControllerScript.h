#pragma once

#include <string>

#include "engine/Expected.h"
#include "state/SettingHolder.h"

namespace state {

// The player's options and whether the privacy notice has been shown, for every screen to
// read. Lives for the whole run like the game state controller (published in
// `optionControl`) and keeps them in the options file.
class OptionsControllerScript : public SettingHolder {
 public:
  static OptionsControllerScript* optionControl;

  bool singlePlayer = true;  // against the computer; the 5x5 board is always two people
  bool _3Grid = true;        // the 3x3 board, else the 5x5 one
  bool sound = true;
  // The stored names, as typed (an empty one too); the options screen's inputs have the same
  // names, and the game screens show a default for an empty one.
  std::string firstPlayerName = "Player";
  std::string secondPlayerName = "Computer";  // the second player's too, with two players
  bool privacyPolicyShown = false;            // the notice on the start screen, not the policy

  OptionsControllerScript() : SettingHolder("the options") {}
  ~OptionsControllerScript() override;
  void OnCreate() override;
  // Sets all six from the options file when there is one, only once it has been read whole;
  // a file that cannot be read is reported and changes nothing. A name stored as no string
  // reads as the empty name. While the options in memory are newer than the file (a change
  // not saved yet, or a save that failed), the file is not read at all: the player's change
  // is kept, and the next save writes it.
  engine::Status Load();

 private:
  // Writes all six to the options file.
  engine::Status Write() override;
};

}  // namespace state
