#pragma once

#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Expected.h"
#include "engine/Operation.h"
#include "state/SettingsFile.h"

namespace state {

// A behaviour that keeps a setting in a file of its own: public fields of the class `Self`
// that derives from it, which the other screens read and write directly, and which the file
// stores as one `Record`. Nobody who changes a field notes that it changed: whether the
// setting is saved is what memory holds compared with what the file holds, as far as this
// copy of the game knows (what it last wrote there or read from it, and before either, what
// a missing file means: the values a fresh `Self` starts with). So every change, made
// anywhere, is saved before the game ends and when the game is put where it may be ended
// without warning, and nothing is written when nothing changed.
//
// A read of the file replaces what memory holds, as the screens expect when they read it,
// with one exception: after a save that failed, the setting in memory is the player's latest
// word, and the file, older, is not read over it until a save goes through.
//
// A save that failed only in making the folder's list of names durable has put the setting in
// the file all the same: it counts as made, the caller hears of no failure, and whoever
// started the game is told what it was.
//
// A save refused because another copy of the game is in the middle of tidying the folder
// fails like any other, at once, for the caller to tell the player; it is then tried again
// every kSaveAgainMs in later frames, until it goes through or fails otherwise, or a newer
// save takes its place. Waiting for the lock instead, within the frame, would freeze the
// game for as long as the other copy stays stopped (it may never go on), and the game has
// no thread to wait on besides; a try costs a frame no more than kSavePatience.
//
// `Self` gives the record of its fields, `Record Stored() const`, and takes one read from the
// file, `engine::Status Take(const Record&)`, which fails, changing nothing, for a record
// that holds no setting the game knows.
template <class Self, class Record>
class SettingHolder : public engine::Behaviour {
 public:
  static constexpr std::int64_t kSaveAgainMs = 500;

  void OnQuit() final;
  void OnSuspend() final;

  // Writes the setting to its file.
  engine::Status Save();
  // Reads the setting from its file when there is one; a file that cannot be read, or holds
  // no setting the game knows, is reported and changes nothing. Not read at all while a
  // setting whose save failed is kept.
  engine::Status Load();
  // Whether memory holds another setting than the file, as far as this copy knows.
  bool Unsaved() const { return Fields() != (inFile_ ? *inFile_ : Fresh()); }
  // Whether the last read found a file that the game could not get at (LoadError's
  // Unreachable): one that may well hold the player's settings, so no first run.
  bool FileUnreachable() const { return fileUnreachable_; }

 protected:
  // `subject` names the setting in a report, as in "the options could not be saved".
  explicit SettingHolder(const char* subject) : subject_(subject) {}

 private:
  Record Fields() const { return static_cast<const Self&>(*this).Stored(); }
  static const Record& Fresh();
  SaveStatus Write(const Record& setting);
  engine::Operation SaveAgainLater(Record setting);
  void SaveUnsaved(const char* when);

  const char* subject_;
  std::optional<Record> inFile_;  // nothing: no file, or none read or written yet
  bool saveFailed_ = false;
  bool fileUnreachable_ = false;
};

}  // namespace state
