#pragma once

#include "engine/Files.h"

namespace backends::posix {

// The files of the machine the game runs on. Locks are advisory locks of the whole file or
// folder (flock): they hold between processes, and the system lets go of a lock when its
// process ends, so a copy of the game killed mid-save never leaves its folder locked.
class DiskFiles final : public engine::Files {
 public:
  engine::Expected<bool> Exists(const std::string& path) override;
  engine::Status Delete(const std::string& path) override;
  engine::Expected<engine::NewFile> CreateUnique(const std::string& prefix,
                                                 const std::string& suffix) override;
  // A process's id, a dash and a count, both in decimal digits.
  bool IsUniquePart(std::string_view part) const override;
  engine::Expected<std::unique_ptr<engine::File>> Open(const std::string& path) override;
  engine::Status Rename(const std::string& from, const std::string& to) override;
  engine::Status SyncDirectory(const std::string& path) override;
  engine::Expected<std::vector<std::string>> List(const std::string& path) override;
  engine::Expected<std::string> Resolve(const std::string& path) override;
  engine::Expected<std::unique_ptr<engine::FileLock>, engine::LockError> Lock(
      const std::string& path, engine::LockMode mode, std::chrono::milliseconds patience) override;
};

}  // namespace backends::posix
