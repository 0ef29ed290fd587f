#pragma once

#include "engine/Behaviour.h"
#include "engine/Expected.h"

namespace state {

// A behaviour that keeps a setting in a file of its own. A change the file does not hold yet
// (one not saved yet, or one whose save failed) is the player's latest word: the holder keeps
// it over what a later read of the file says, and saves it again before the game ends and
// when the game is put where it may be ended without warning.
class SettingHolder : public engine::Behaviour {
 public:
  void OnQuit() final;
  void OnSuspend() final;

  // Writes the setting to its file. Until a save succeeds, memory stays newer than the file.
  engine::Status Save();
  // The player changed the setting and it is not saved yet.
  void NoteUnsavedChange() { unsaved_ = true; }

 protected:
  // `subject` names the setting in a report, as in "the options could not be saved".
  explicit SettingHolder(const char* subject) : subject_(subject) {}
  // Whether memory is newer than the file: a read of the file must then change nothing.
  bool Unsaved() const { return unsaved_; }

 private:
  virtual engine::Status Write() = 0;
  void SaveUnsaved(const char* when);

  const char* subject_;
  bool unsaved_ = false;
};

}  // namespace state
