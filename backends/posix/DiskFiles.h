#pragma once

#include "engine/Files.h"

namespace backends::posix {

// The files of the machine the game runs on.
class DiskFiles final : public engine::Files {
 public:
  bool Exists(const std::string& path) override;
  engine::Status Delete(const std::string& path) override;
  engine::Expected<std::unique_ptr<engine::File>> Create(const std::string& path) override;
  engine::Expected<std::unique_ptr<engine::File>> Open(const std::string& path) override;
  engine::Status Rename(const std::string& from, const std::string& to) override;
  engine::Status SyncDirectory(const std::string& path) override;
};

}  // namespace backends::posix
