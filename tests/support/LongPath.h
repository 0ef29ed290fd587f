#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Folders and files at paths near the system's limit (4,095 bytes), where a file's own path
// can be too long to open while its folder's is not: the folder is made one name at a time,
// and its files are written and read through the open folder.

// A folder at a path of exactly `length` bytes (at most 4,095) under `parent`; nothing when
// it cannot be made.
inline std::optional<std::string> MakeFolderOfLength(const std::string& parent,
                                                     std::size_t length) {
  std::string path = parent;
  while (path.size() < length) {
    const std::size_t left = length - path.size() - 1;  // after the slash
    // A name of at most 200 bytes, and never a last name of fewer than 10, so that the
    // length comes out exactly.
    const std::size_t name = left <= 210 ? left : 200;
    path += "/" + std::string(name, 'd');
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return std::nullopt;
  }
  return path.size() == length ? std::optional(path) : std::nullopt;
}

inline bool WriteInFolder(const std::string& folder, const char* name,
                          const std::vector<std::uint8_t>& bytes) {
  const int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (at < 0) return false;
  const int file = ::openat(at, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::close(at);
  if (file < 0) return false;
  const bool written =
      ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(file) == 0 && written;
}

// The file's bytes; nothing when it cannot be read.
inline std::optional<std::vector<std::uint8_t>> ReadInFolder(const std::string& folder,
                                                             const char* name) {
  const int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (at < 0) return std::nullopt;
  const int file = ::openat(at, name, O_RDONLY | O_CLOEXEC);
  ::close(at);
  if (file < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  ssize_t got;
  while ((got = ::read(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  ::close(file);
  return got == 0 ? std::optional(bytes) : std::nullopt;
}

}  // namespace testing_support
