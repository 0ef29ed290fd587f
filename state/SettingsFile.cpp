#include "state/SettingsFile.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "state/SettingsCodec.h"

namespace state {

namespace {

using engine::Error;
using engine::Expected;
using engine::Files;
using engine::Status;

constexpr const char* kTemporarySuffix = ".tmp";

// An error of the settings file at `path` whose message does not name it.
Error InFile(const std::string& path, const std::string& message) {
  return Error{"settings file " + path + ": " + message};
}

// An error of the files about `subject`, as an error of the settings file at `path`. The files'
// messages name the path they are about: one about the settings file itself is passed on as
// it is, one about another path (a temporary file, the folder) says which settings file it
// concerns, so that no message names the settings file twice.
Error FromFiles(const std::string& path, const std::string& subject, const Error& error) {
  return subject == path ? error : InFile(path, error.message);
}

// The folder part and the name part of a path.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Whether `entry` is a temporary file of a save of `name`: the name, a dot, a part of the
// kind the files choose for a new file, and ".tmp"; or the name and ".tmp", as earlier
// versions of the game wrote it. Nothing else is, however alike its name ("Options.txt.my
// backup.tmp" is somebody's backup).
bool IsTemporaryOf(const Files& files, std::string_view entry, const std::string& name) {
  const std::string_view suffix = kTemporarySuffix;
  if (entry.size() < name.size() + suffix.size() || !entry.starts_with(name) ||
      !entry.ends_with(suffix))
    return false;  // the size counts for a file whose own name ends in ".tmp"
  const std::string_view between =
      entry.substr(name.size(), entry.size() - name.size() - suffix.size());
  return between.empty() || (between.starts_with('.') && files.IsUniquePart(between.substr(1)));
}

// Puts `bytes` in place of the file at `path` so that the old content stays until the new
// one is complete and durable. The new bytes go to a temporary file of this save's own, so
// another copy of the game saving at the same time can neither write into it nor rename it
// away; each rename puts one whole file in place.
SaveStatus ReplaceFile(Files& files, const std::string& path, std::span<const std::uint8_t> bytes) {
  // A link the player made stays a link: the file it leads to is replaced. A link that leads
  // nowhere is reported and kept, never quietly turned into a plain file.
  const Expected<std::string> target = files.Resolve(path);
  if (!target) return FromFiles(path, path, target.GetError());
  const std::string folder = FolderOf(*target);

  // Held, shared with other saves, while this save's temporary file exists, on the folder
  // the temporary file is made in: a load tidies leftovers there only while it holds the
  // lock alone, so it never takes the file of a save under way for a leftover. While a load
  // holds it (a copy of the game stopped in the middle of tidying), this save is not made:
  // its temporary file could be taken for a leftover. Where nobody can lock the folder, the
  // save goes on without the lock, since no load tidies there.
  const Expected<std::unique_ptr<engine::FileLock>, engine::LockError> lock =
      files.Lock(folder, engine::LockMode::Shared, kSavePatience);
  if (!lock && lock.GetError().reason == engine::LockError::Reason::Held)
    return {InFile(path, "not written while another copy of the game tidies the folder (" +
                             lock.GetError().message + ")"),
            SaveStatus::Failure::kBusy};

  Expected<engine::NewFile> created = files.CreateUnique(*target + ".", kTemporarySuffix);
  if (!created) return InFile(path, created.GetError().message);
  const std::string temporary = created->path;

  // From here on a failure leaves a temporary file behind; it is deleted so that it does not
  // linger, and an error of that delete is dropped because the first error is what matters
  // (a later load removes a leftover anyway).
  const auto abandon = [&](const std::string& subject, const Error& error) {
    created->file.reset();  // closes the file if it is still open
    static_cast<void>(files.Delete(temporary));
    return FromFiles(path, subject, error);
  };
  engine::File& file = *created->file;
  if (Status failed = file.Write(bytes); failed.Failed())
    return abandon(temporary, failed.GetError());
  if (Status failed = file.Flush(); failed.Failed()) return abandon(temporary, failed.GetError());
  if (Status failed = file.Close(); failed.Failed()) return abandon(temporary, failed.GetError());
  if (Status failed = files.Rename(temporary, *target); failed.Failed())
    return abandon(*target, failed.GetError());

  // The rename has happened: the temporary name is gone and the new settings are in place, so
  // there is nothing to delete; what is not known is whether the rename is durable yet.
  if (Status failed = files.SyncDirectory(folder); failed.Failed())
    return {InFile(path, failed.GetError().message), SaveStatus::Failure::kInPlace};
  return {};
}

// Removes the temporary files of saves of `path` that never finished (a copy of the game was
// killed in the middle of one), in the folder they are made in, which for a link is the
// folder of the file it leads to. Only while the lock of that folder is held alone, and so
// while no save is under way there in any copy of the game, is every temporary file found a
// leftover; when another copy holds the lock, the tidying waits for a later load. On a file
// system without locks a leftover cannot be told from the file of a save under way in another
// copy, so nothing is removed there (a leftover is never read either). Nothing here stops
// the load.
void RemoveLeftovers(Files& files, const std::string& path) {
  const Expected<std::string> target = files.Resolve(path);
  if (!target) return;  // the load reports what is wrong with the path
  const std::string folder = FolderOf(*target);
  const Expected<std::unique_ptr<engine::FileLock>, engine::LockError> lock =
      files.Lock(folder, engine::LockMode::Exclusive, std::chrono::milliseconds{0});
  if (!lock) return;
  const std::string inFolder = folder + "/";
  const Expected<std::vector<std::string>> entries = files.List(inFolder);
  if (!entries) return;
  for (const std::string& entry : *entries)
    if (IsTemporaryOf(files, entry, NameOf(*target)))
      static_cast<void>(files.Delete(inFolder + entry));
}

template <class Record, class Decoder>
SaveStatus Save(Files& files, const std::string& directory, const char* name, const Record& setting,
                Decoder decode) {
  const std::string path = directory + name;
  const std::vector<std::uint8_t> bytes = Encode(setting);
  // A file that Load would refuse loses the player's settings just as surely as a failed
  // write, so it is not written at all and the old file stays.
  if (bytes.size() > kMaxSettingsFileBytes)
    return InFile(path, "not written: " + std::to_string(bytes.size()) +
                            " bytes are more than a settings file may hold (" +
                            std::to_string(kMaxSettingsFileBytes) + ")");
  const Expected<Record> check = decode(bytes);
  if (!check)
    return InFile(path, "not written, it could not be read back: " + check.GetError().message);
  return ReplaceFile(files, path, bytes);
}

template <class Record, class Decoder>
Loaded<Record> Load(Files& files, const std::string& directory, const char* name, Decoder decode) {
  const std::string path = directory + name;
  const auto failed = [&](LoadError::Reason reason, const Error& error) {
    return LoadError{reason, FromFiles(path, path, error).message};
  };
  using enum LoadError::Reason;
  // A temporary file is a write that never finished, so the player never got those settings
  // confirmed: it is never read, and a leftover is removed.
  RemoveLeftovers(files, path);
  const Expected<bool> there = files.Exists(path);
  if (!there) return failed(kUnreachable, there.GetError());
  if (!*there) return std::optional<Record>();

  // Every return below destroys the file, which closes it.
  Expected<std::unique_ptr<engine::File>> opened = files.Open(path);
  if (!opened) return failed(kUnreachable, opened.GetError());
  Expected<std::vector<std::uint8_t>> bytes = (*opened)->ReadAll(kMaxSettingsFileBytes);
  if (!bytes) return failed(kDamaged, bytes.GetError());
  if (Status closed = (*opened)->Close(); closed.Failed())
    return failed(kDamaged, closed.GetError());
  Expected<Record> record = decode(*bytes);
  if (!record) return LoadError{kDamaged, InFile(path, record.GetError().message).message};
  return std::optional<Record>(std::move(*record));
}

}  // namespace

SaveStatus SaveSetting(Files& files, const std::string& directory, const GameSetting& setting) {
  return Save(files, directory, kGameSettingFile, setting, DecodeGameSetting);
}

SaveStatus SaveSetting(Files& files, const std::string& directory, const OptionsSetting& setting) {
  return Save(files, directory, kOptionsFile, setting, DecodeOptionsSetting);
}

Loaded<GameSetting> LoadGameSetting(Files& files, const std::string& directory) {
  return Load<GameSetting>(files, directory, kGameSettingFile, DecodeGameSetting);
}

Loaded<OptionsSetting> LoadOptionsSetting(Files& files, const std::string& directory) {
  return Load<OptionsSetting>(files, directory, kOptionsFile, DecodeOptionsSetting);
}

}  // namespace state
