#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Expected.h"

namespace engine {

// An open file. Every operation reports its failure (no space, no permission, ...) as an
// Error. Destroying a file that is still open closes it and drops any error of closing.
class File {
 public:
  virtual ~File() = default;
  // The whole rest of the file; fails when it holds more than `limit` bytes.
  virtual Expected<std::vector<std::uint8_t>> ReadAll(std::size_t limit) = 0;
  virtual Status Write(std::span<const std::uint8_t> bytes) = 0;
  // Makes what was written durable on the storage device.
  virtual Status Flush() = 0;
  virtual Status Close() = 0;
};

// The file operations the game uses. The real ones act on the disk; tests put a wrapper in
// front that makes chosen operations fail.
class Files {
 public:
  virtual ~Files() = default;
  virtual bool Exists(const std::string& path) = 0;
  virtual Status Delete(const std::string& path) = 0;
  // A new, empty file for writing; an existing file of that name is emptied.
  virtual Expected<std::unique_ptr<File>> Create(const std::string& path) = 0;
  // An existing file for reading.
  virtual Expected<std::unique_ptr<File>> Open(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step, replacing it.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder's list of names durable (after a rename, say).
  virtual Status SyncDirectory(const std::string& path) = 0;
};

}  // namespace engine
