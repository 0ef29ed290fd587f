#pragma once

#include <cstddef>
#include <optional>
#include <string>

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

// Replaces the settings file in `directory` with `setting`. The bytes go to a temporary file
// of this save's own beside it first, are flushed, and only then renamed over the old file,
// so a failure at any step (reported as the error) leaves the previous settings readable,
// also while another copy of the game saves into the same folder. A copy of the game that
// keeps tidying the folder for longer than a save waits (it was stopped in the middle) makes
// the save fail, untouched, for the caller to try again later. A file that is a link stays a
// link: the file it leads to is replaced, and a link that leads nowhere is reported, not
// replaced. A record the reader could not read back (a name that is not UTF-8, a file over
// the limit) is refused before the disk is touched. Every error names the settings file
// once.
engine::Status SaveSetting(engine::Files& files, const std::string& directory,
                           const GameSetting& setting);
engine::Status SaveSetting(engine::Files& files, const std::string& directory,
                           const OptionsSetting& setting);

// The settings stored in `directory`: std::nullopt when there is no such file (a first
// launch), an error naming the file when it cannot be read or is not a valid settings file
// (a named pipe, a folder or a link that leads nowhere in its place included). Temporary
// files are never read; those that no save is writing any more are deleted, where the file
// system has locks to tell them from the files of saves under way.
engine::Expected<std::optional<GameSetting>> LoadGameSetting(engine::Files& files,
                                                             const std::string& directory);
engine::Expected<std::optional<OptionsSetting>> LoadOptionsSetting(engine::Files& files,
                                                                   const std::string& directory);

}  // namespace state
