#include "state/SettingsFile.h"

#include <cstdint>
#include <memory>
#include <span>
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

Error InFile(const std::string& path, const std::string& message) {
  return Error{"settings file " + path + ": " + message};
}

// Puts `bytes` in place of the file at `path` so that the old content stays until the new
// one is complete and durable.
Status ReplaceFile(Files& files, const std::string& directory, const std::string& path,
                   std::span<const std::uint8_t> bytes) {
  const std::string temporary = path + kTemporarySuffix;
  Expected<std::unique_ptr<engine::File>> created = files.Create(temporary);
  if (!created) return InFile(path, created.GetError().message);

  // From here on a failure leaves a temporary file behind; it is deleted so that it does not
  // linger, and an error of that delete is dropped because the first error is what matters
  // (Load deletes a leftover anyway).
  const auto abandon = [&](const Error& error) {
    created->reset();  // closes the file if it is still open
    static_cast<void>(files.Delete(temporary));
    return InFile(path, error.message);
  };
  engine::File& file = **created;
  if (Status failed = file.Write(bytes)) return abandon(*failed);
  if (Status failed = file.Flush()) return abandon(*failed);
  if (Status failed = file.Close()) return abandon(*failed);
  if (Status failed = files.Rename(temporary, path)) return abandon(*failed);

  // The rename has happened: the temporary name is gone and the new settings are in place, so
  // there is nothing to delete; what is not known is whether the rename is durable yet.
  if (Status failed = files.SyncDirectory(directory)) return InFile(path, failed->message);
  return std::nullopt;
}

template <class Record, class Decoder>
Status Save(Files& files, const std::string& directory, const char* name, const Record& setting,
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
  return ReplaceFile(files, directory, path, bytes);
}

template <class Record, class Decoder>
Expected<std::optional<Record>> Load(Files& files, const std::string& directory, const char* name,
                                     Decoder decode) {
  const std::string path = directory + name;
  const std::string temporary = path + kTemporarySuffix;
  // A temporary file is a write that never finished, so the player never got those settings
  // confirmed; it is dropped, and an error of dropping it does not stop the load.
  if (files.Exists(temporary)) static_cast<void>(files.Delete(temporary));
  if (!files.Exists(path)) return std::optional<Record>();

  // Every return below destroys the file, which closes it.
  Expected<std::unique_ptr<engine::File>> opened = files.Open(path);
  if (!opened) return InFile(path, opened.GetError().message);
  Expected<std::vector<std::uint8_t>> bytes = (*opened)->ReadAll(kMaxSettingsFileBytes);
  if (!bytes) return InFile(path, bytes.GetError().message);
  if (Status failed = (*opened)->Close()) return InFile(path, failed->message);
  Expected<Record> record = decode(*bytes);
  if (!record) return InFile(path, record.GetError().message);
  return std::optional<Record>(std::move(*record));
}

}  // namespace

Status SaveSetting(Files& files, const std::string& directory, const GameSetting& setting) {
  return Save(files, directory, kGameSettingFile, setting, DecodeGameSetting);
}

Status SaveSetting(Files& files, const std::string& directory, const OptionsSetting& setting) {
  return Save(files, directory, kOptionsFile, setting, DecodeOptionsSetting);
}

Expected<std::optional<GameSetting>> LoadGameSetting(Files& files, const std::string& directory) {
  return Load<GameSetting>(files, directory, kGameSettingFile, DecodeGameSetting);
}

Expected<std::optional<OptionsSetting>> LoadOptionsSetting(Files& files,
                                                           const std::string& directory) {
  return Load<OptionsSetting>(files, directory, kOptionsFile, DecodeOptionsSetting);
}

}  // namespace state
