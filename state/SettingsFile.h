#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "engine/Expected.h"
#include "engine/Files.h"
#include "state/SettingsRecords.h"

namespace state {

// The settings files' names; a file's path is the data directory's path followed by its name.
inline constexpr const char* kGameSettingFile = "/GameSetting.txt";
inline constexpr const char* kOptionsFile = "/Options.txt";

// The most a settings file may hold. Real files are a few hundred bytes; the limit keeps a
// damaged or foreign file from being read whole into memory, and the writer never writes a
// file that the reader would refuse for its size.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// What came of a save: that it succeeded, or the error that stopped it. Busy() tells a save
// that was not made because another copy of the game is in the middle of tidying the folder:
// the same save made a moment later may well go through, which is worth trying without the
// player doing anything. InPlace() tells a save that failed only after the new settings had
// taken the old ones' place, in making the folder's list of names durable (a folder that may
// be written but not read cannot be synced): the file holds the new settings, though a crash
// of the system could still undo that.
class [[nodiscard]] SaveStatus : public engine::Status {
 public:
  enum class Failure { kNotMade, kBusy, kInPlace };

  SaveStatus() = default;
  SaveStatus(engine::Error error, Failure failure = Failure::kNotMade)
      : engine::Status(std::move(error)), failure_(failure) {}

  bool Busy() const { return Failed() && failure_ == Failure::kBusy; }
  bool InPlace() const { return Failed() && failure_ == Failure::kInPlace; }

 private:
  Failure failure_ = Failure::kNotMade;
};

// How long a save waits for another copy of the game to finish tidying the folder, which
// takes it well under a millisecond: long enough for that, and short enough that a copy
// stopped in the middle of it (from a terminal, say) never holds a frame up noticeably.
inline constexpr std::chrono::milliseconds kSavePatience{4};

// Replaces the settings file in `directory` with `setting`. The bytes go to a temporary file
// of this save's own beside it first, are flushed, and only then renamed over the old file,
// so a failure at any step (reported as the error) leaves the previous settings readable,
// also while another copy of the game saves into the same folder. A copy of the game that
// goes on tidying the folder for longer than kSavePatience (it was stopped in the middle)
// makes the save fail, untouched and Busy(). A file that is a link stays a link: the file it
// leads to is replaced, and a link that leads nowhere is reported, not replaced. A record the
// reader could not read back (a name that is not UTF-8, a file over the limit) is refused
// before the disk is touched. Every error names the settings file once.
SaveStatus SaveSetting(engine::Files& files, const std::string& directory,
                       const GameSetting& setting);
SaveStatus SaveSetting(engine::Files& files, const std::string& directory,
                       const OptionsSetting& setting);

// Why a settings file gave no settings, in a message that names it. Unreachable: the game
// could not get at it (no permission to look in its folder, a path longer than the system
// takes, something other than a file in its place), so it may well hold the player's
// settings: this is no first run. Damaged: it was opened, and what it holds is no settings
// file the game can use (cut short, of the other kind, garbage, too large, or not readable
// to its end), so nothing of the player's is lost when a save replaces it.
struct LoadError {
  enum class Reason { kUnreachable, kDamaged };
  Reason reason;
  std::string message;
};

template <class Record>
using Loaded = engine::Expected<std::optional<Record>, LoadError>;

// The settings stored in `directory`: std::nullopt when there is no such file (a first
// launch), an error when it cannot be read or is not a valid settings file (a named pipe, a
// folder or a link that leads nowhere in its place included). Nothing there and "cannot tell
// whether anything is there" are never mixed up. Temporary files are never read; those that
// no save is writing any more are deleted, where the file system has locks to tell them from
// the files of saves under way.
Loaded<GameSetting> LoadGameSetting(engine::Files& files, const std::string& directory);
Loaded<OptionsSetting> LoadOptionsSetting(engine::Files& files, const std::string& directory);

}  // namespace state
