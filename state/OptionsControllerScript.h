#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Expected.h"

namespace state {

// The player's options and whether the privacy notice has been shown, for every screen to
// read. Lives for the whole run like the game state controller (published in
// `optionControl`) and keeps them in the options file.
class OptionsControllerScript : public engine::Behaviour {
 public:
  static OptionsControllerScript* optionControl;

  bool singlePlayer = true;  // against the computer; the 5x5 board is always two people
  bool _3Grid = true;        // the 3x3 board, else the 5x5 one
  bool sound = true;
  std::string firstPlayerName = "Player";
  std::string secondPlayerName = "Computer";
  bool privacyPolicyShown = false;

  ~OptionsControllerScript() override;
  void OnCreate() override;
  // A change the file does not hold yet is saved before the game ends, and when it is put
  // where it may be ended without warning.
  void OnQuit() override;
  void OnSuspend() override;

  // Writes all six to the options file. Until a save succeeds, the options in memory stay
  // newer than the file.
  engine::Status Save();
  // Sets all six from the options file when there is one, only once it has been read whole;
  // a file that cannot be read is reported and changes nothing. A name stored as no string
  // reads as the empty name. While the options in memory are newer than the file (a change
  // not saved yet, or a save that failed), the file is not read at all: the player's change
  // is kept, and the next save writes it.
  engine::Status Load();

  // The player changed an option that is not saved yet.
  void NoteUnsavedChange() { unsaved_ = true; }

 private:
  void SaveUnsaved(const char* when);

  bool unsaved_ = false;
};

}  // namespace state
