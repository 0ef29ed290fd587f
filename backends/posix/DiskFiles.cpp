#include "backends/posix/DiskFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace backends::posix {

using engine::Error;
using engine::Expected;
using engine::File;
using engine::FileLock;
using engine::NewFile;
using engine::Status;

namespace {

Error SystemError(const std::string& what, const std::string& path, int error = errno) {
  return Error{what + " " + path + ": " + std::strerror(error)};
}

// Where a link at `path` leads, as it is written in the link.
std::string LinkTarget(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  return length < 0 ? std::string("?") : std::string(target, static_cast<std::size_t>(length));
}

// The path a link's target names, read from where the link at `link` is.
std::string FromLink(const std::string& link, const std::string& target) {
  if (target.starts_with('/')) return target;
  const std::size_t slash = link.rfind('/');
  return slash == std::string::npos ? target : link.substr(0, slash + 1) + target;
}

bool IsLink(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Why `path` could not be reached, after a call that followed links failed with `error`. A
// link that leads nowhere is named as such, hop by hop to the one whose target is missing:
// "No such file or directory" would read as if nothing were there at all.
Error Unreachable(const std::string& what, const std::string& path, int error) {
  if (error == ELOOP) return Error{path + " is a link that goes round in a loop"};
  if (error != ENOENT || !IsLink(path)) return SystemError(what, path, error);
  std::string message = path;
  std::string hop = path;
  // A chain longer than the system follows fails with ELOOP above; the bound only keeps a
  // chain changed under the loop from going on for ever.
  for (int links = 0; links < 40 && IsLink(hop); ++links) {
    const std::string target = LinkTarget(hop);
    message += (links == 0 ? " is a link to " : ", which is a link to ") + target;
    hop = FromLink(hop, target);
  }
  return Error{message + ", which does not exist"};
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

// What is at `path`, which is no plain file: `info` is what the link at `path` leads to, when
// it is a link, or what is there.
Error NotAFile(const std::string& path, const struct stat& info) {
  char* target = IsLink(path) ? ::realpath(path.c_str(), nullptr) : nullptr;
  const std::string what =
      target ? path + " is a link to " + target + ", which is " : path + " is ";
  std::free(target);
  return Error{what + KindOf(info.st_mode) + ", not a file"};
}

class DiskFile final : public File {
 public:
  DiskFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~DiskFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  Expected<std::vector<std::uint8_t>> ReadAll(std::size_t limit) override {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
      const ssize_t got = ::read(descriptor_, chunk, sizeof chunk);
      if (got < 0) {
        if (errno == EINTR) continue;
        return SystemError("cannot read", path_);
      }
      if (got == 0) return bytes;
      if (bytes.size() + static_cast<std::size_t>(got) > limit)
        return Error{path_ + " is larger than " + std::to_string(limit) + " bytes"};
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  }

  Status Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t put = ::write(descriptor_, bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR) continue;
        return SystemError("cannot write", path_);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return {};
  }

  Status Flush() override {
    if (::fsync(descriptor_) != 0) return SystemError("cannot flush", path_);
    return {};
  }

  Status Close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) return SystemError("cannot close", path_);
    return {};
  }

 private:
  int descriptor_;
  std::string path_;
};

class DiskLock final : public FileLock {
 public:
  explicit DiskLock(int descriptor) : descriptor_(descriptor) {}
  ~DiskLock() override { ::close(descriptor_); }  // closing lets go of the lock
  DiskLock(const DiskLock&) = delete;
  DiskLock& operator=(const DiskLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace

Expected<bool> DiskFiles::Exists(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) return false;
  return SystemError("cannot look at", path);
}

Status DiskFiles::Delete(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return SystemError("cannot delete", path);
  return {};
}

Expected<NewFile> DiskFiles::CreateUnique(const std::string& prefix, const std::string& suffix) {
  // The process's id makes the name unique among the programs running now, the count among
  // this program's files; a name left by an ended program with the same id is simply taken
  // and the next count tried. O_EXCL makes the creation itself the test, so two programs
  // can never both be handed one file.
  static std::atomic<unsigned> count{0};
  const std::string start = prefix + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = start;
    path += std::to_string(++count);
    path += suffix;
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor >= 0)
      return NewFile{std::make_unique<DiskFile>(descriptor, path), std::move(path)};
    if (errno != EEXIST) return SystemError("cannot create", path);
  }
  return Error{"cannot create a new file at " + prefix + "*" + suffix +
               ": every name tried is taken"};
}

bool DiskFiles::IsUniquePart(std::string_view part) const {
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t dash = part.find('-');
  return dash != std::string_view::npos && digits(part.substr(0, dash)) &&
         digits(part.substr(dash + 1));
}

Expected<std::unique_ptr<File>> DiskFiles::Open(const std::string& path) {
  // Only a plain file is opened: opening a device can set it going (a tape rewinds, a
  // watchdog starts counting), and opening a named pipe waits for a writer.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return Unreachable("cannot open", path, errno);
  if (!S_ISREG(info.st_mode)) return NotAFile(path, info);
  // Not blocking, and what was opened is looked at again through the open file itself, so a
  // pipe put in the file's place between the look above and the open cannot hold the game.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return Unreachable("cannot open", path, errno);
  auto file = std::make_unique<DiskFile>(descriptor, path);  // closes it on every return
  if (::fstat(descriptor, &info) != 0) return SystemError("cannot look at", path);
  if (!S_ISREG(info.st_mode)) return NotAFile(path, info);
  return std::unique_ptr<File>(std::move(file));
}

Status DiskFiles::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return SystemError("cannot rename " + from + " to", to);
  return {};
}

Status DiskFiles::SyncDirectory(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return SystemError("cannot open folder", path);
  const bool synced = ::fsync(descriptor) == 0;
  const int error = errno;
  ::close(descriptor);
  if (!synced) return SystemError("cannot flush folder", path, error);
  return {};
}

Expected<std::vector<std::string>> DiskFiles::List(const std::string& path) {
  DIR* folder = ::opendir(path.c_str());
  if (!folder) return SystemError("cannot list folder", path);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (!entry) break;
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int error = errno;
  ::closedir(folder);
  if (error != 0) return SystemError("cannot list folder", path, error);
  return names;
}

Expected<std::string> DiskFiles::Resolve(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return path;  // nothing there yet: the new file goes at the path
    return SystemError("cannot look at", path);
  }
  std::string target = path;
  if (S_ISLNK(info.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return Unreachable("cannot follow the link", path, errno);
    target = resolved;
    std::free(resolved);
    if (::lstat(target.c_str(), &info) != 0) return SystemError("cannot look at", target);
  }
  // A file renamed over a device, a named pipe or a socket takes its place: run as root with
  // a link to /dev/zero, a save would replace the machine's /dev/zero. Only a file is
  // replaced. A folder needs no look here, since the system never renames a file over one.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    Error refused = NotAFile(path, info);
    refused.message += "; only a file is replaced, so it is left as it is";
    return refused;
  }
  return target;
}

Expected<std::unique_ptr<FileLock>, engine::LockError> DiskFiles::Lock(
    const std::string& path, engine::LockMode mode, std::chrono::milliseconds patience) {
  using Reason = engine::LockError::Reason;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return engine::LockError{Reason::Unsupported, SystemError("cannot open", path).message};
  auto lock = std::make_unique<DiskLock>(descriptor);  // closes the descriptor on every return
  const auto deadline = std::chrono::steady_clock::now() + patience;
  const int operation = (mode == engine::LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  // Locks are held for moments (a save, a tidying of a folder); a short sleep between tries
  // keeps a wait from spinning.
  constexpr std::chrono::milliseconds kBetweenTries{1};
  for (;;) {
    if (::flock(descriptor, operation) == 0) return std::unique_ptr<FileLock>(std::move(lock));
    if (errno == EINTR) continue;
    // Anything but another holder (no locks on this file system, none left in the kernel):
    // nobody can hold this lock, so waiting gets nothing.
    if (errno != EWOULDBLOCK)
      return engine::LockError{Reason::Unsupported, SystemError("cannot lock", path).message};
    if (std::chrono::steady_clock::now() >= deadline)
      return engine::LockError{Reason::Held, path + " is locked by another program"};
    std::this_thread::sleep_for(kBetweenTries);
  }
}

}  // namespace backends::posix
