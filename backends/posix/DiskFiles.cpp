#include "backends/posix/DiskFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace backends::posix {

using engine::Error;
using engine::Expected;
using engine::File;
using engine::Status;

namespace {

Error SystemError(const std::string& what, const std::string& path) {
  return Error{what + " " + path + ": " + std::strerror(errno)};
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
    return std::nullopt;
  }

  Status Flush() override {
    if (::fsync(descriptor_) != 0) return SystemError("cannot flush", path_);
    return std::nullopt;
  }

  Status Close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) return SystemError("cannot close", path_);
    return std::nullopt;
  }

 private:
  int descriptor_;
  std::string path_;
};

Expected<std::unique_ptr<File>> OpenWith(const std::string& path, int flags, const char* what) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (descriptor < 0) return SystemError(what, path);
  return std::unique_ptr<File>(std::make_unique<DiskFile>(descriptor, path));
}

}  // namespace

bool DiskFiles::Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

Status DiskFiles::Delete(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return SystemError("cannot delete", path);
  return std::nullopt;
}

Expected<std::unique_ptr<File>> DiskFiles::Create(const std::string& path) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC, "cannot create");
}

Expected<std::unique_ptr<File>> DiskFiles::Open(const std::string& path) {
  return OpenWith(path, O_RDONLY, "cannot open");
}

Status DiskFiles::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0)
    return SystemError("cannot rename " + from + " to", to);
  return std::nullopt;
}

Status DiskFiles::SyncDirectory(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return SystemError("cannot open folder", path);
  const bool synced = ::fsync(descriptor) == 0;
  const int savedErrno = errno;
  ::close(descriptor);
  errno = savedErrno;
  if (!synced) return SystemError("cannot flush folder", path);
  return std::nullopt;
}

}  // namespace backends::posix
