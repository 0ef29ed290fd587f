#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// How a lock is held: by any number of shared holders at once, or by one holder alone.
enum class LockMode { Shared, Exclusive };

// A hold on a name, against holders in this process and in others; it is let go when
// destroyed, and when its process ends, however it ends.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Why Files::Lock gave no lock. Held: another holder was still in the way when the patience
// ran out, so waiting longer, or trying later, may get it. Unsupported: the path cannot be
// locked at all (a file system without locks, say), so no process can hold it there and a
// lock tells nothing of what another process is doing.
struct LockError {
  enum class Reason { Held, Unsupported };
  Reason reason;
  std::string message;
};

// A file made by Files::CreateUnique, with the path it was given.
struct NewFile {
  std::unique_ptr<File> file;
  std::string path;
};

// The file operations the game uses. The real ones act on the disk; tests put a wrapper in
// front that makes chosen operations fail. A path is a folder's path, "/" and a name. Every
// error names the path it is about, so a caller passes it on as it is or says what it meant
// the path for, and never names that path again.
//
// Two copies of the game may use the same folder at once, so nothing here assumes it is
// alone: new files get names nobody else is handed, a replacement is seen whole or not at
// all, and a lock tells one copy what the other is doing. A store whose files are never seen
// half made by another process may grant every lock at once.
class Files {
 public:
  virtual ~Files() = default;
  // Whether anything is at `path`, a link that leads nowhere included; fails when that cannot
  // be told (no permission to look in the folder, a path longer than the system takes, ...),
  // which is not the same as nothing there.
  virtual Expected<bool> Exists(const std::string& path) = 0;
  virtual Status Delete(const std::string& path) = 0;
  // A new, empty file for writing where no file was before: its path is `prefix`, then a
  // part of the store's choosing, then `suffix`. No other caller, in this process or
  // another, is ever handed the same file.
  virtual Expected<NewFile> CreateUnique(const std::string& prefix, const std::string& suffix) = 0;
  // Whether `part` is one that CreateUnique puts between a prefix and a suffix, in this
  // process or another: what tells the files those calls made (and a program killed in the
  // middle of its work left behind) from the files of anyone else.
  virtual bool IsUniquePart(std::string_view part) const = 0;
  // An existing file for reading. Anything but a plain file (a named pipe, a device, a
  // folder, a link that leads nowhere) is refused with a word on what it is; opening never
  // waits.
  virtual Expected<std::unique_ptr<File>> Open(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step, replacing the file there: a reader of `to`
  // finds the old file or the new one, never a mix. A folder at `to` is never replaced.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Makes the folder's list of names durable (after a rename, say).
  virtual Status SyncDirectory(const std::string& path) = 0;
  // The names in the folder at `path`.
  virtual Expected<std::vector<std::string>> List(const std::string& path) = 0;
  // The path that a new file meant for `path` replaces: `path` itself, or, when it is a
  // link, the file the link leads to, so that the link stays. Fails for a link that leads
  // nowhere (or round in a loop): replacing it would quietly cut the link. Fails too where
  // what is there, or at the link's end, is neither a plain file nor a folder (a device, a
  // named pipe, a socket): replacing it would put a file in its place. A folder is left to
  // Rename, which never replaces one.
  virtual Expected<std::string> Resolve(const std::string& path) = 0;
  // A lock of `path` (a folder, say) held in `mode`, waiting up to `patience` while another
  // holder is in the way; fails as Held when one still is then, and as Unsupported when
  // `path` cannot be locked.
  virtual Expected<std::unique_ptr<FileLock>, LockError> Lock(
      const std::string& path, LockMode mode, std::chrono::milliseconds patience) = 0;
};

}  // namespace engine
