/*
 * Stands between a caller and a real Files, and can stop or fail a chosen call on the way. Each
 * faultable operation first asks ShouldFail, which runs a waiting action, counts the call and
 * decides; the operation then either returns a Failure or hands the call to the inner object.
 * Files that are opened or created come back wrapped in a FaultyFile, which asks the same owner,
 * so the counts run across all the files and not per file.
 */
#include "support/FaultyFiles.h"

#include <utility>

namespace testing_support {

using engine::Error;
using engine::Expected;
using engine::File;
using engine::Status;

// The settings_saver program matches its STEP argument against these words, and the StoppedMidSave
// tests take their case names from them, so they must stay distinct and purely alphanumeric.
const char* StepName(FileStep step) {
  switch (step) {
    case FileStep::kExists:
      return "Exists";
    case FileStep::kCreate:
      return "Create";
    case FileStep::kOpen:
      return "Open";
    case FileStep::kDelete:
      return "Delete";
    case FileStep::kRename:
      return "Rename";
    case FileStep::kSyncDirectory:
      return "SyncDirectory";
    case FileStep::kReadAll:
      return "ReadAll";
    case FileStep::kWrite:
      return "Write";
    case FileStep::kFlush:
      return "Flush";
    case FileStep::kClose:
      return "Close";
    case FileStep::kList:
      return "List";
    case FileStep::kResolve:
      return "Resolve";
    case FileStep::kLock:
      return "Lock";
  }
  return "?";
}

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFiles& owner, std::unique_ptr<File> inner, std::string path)
      : owner_(owner), inner_(std::move(inner)), path_(std::move(path)) {
    // Counted until destruction, so a file that was closed but is still held counts as live.
    ++owner_.liveFiles_;
  }
  ~FaultyFile() override { --owner_.liveFiles_; }

  Expected<std::vector<std::uint8_t>> ReadAll(std::size_t limit) override {
    if (owner_.ShouldFail(FileStep::kReadAll))
      return FaultyFiles::Failure(FileStep::kReadAll, path_);
    return inner_->ReadAll(limit);
  }

  Status Write(std::span<const std::uint8_t> bytes) override {
    if (owner_.ShouldFail(FileStep::kWrite)) {
      // Half is rounded down: of 5 bytes 2 are written, of 1 byte none. The inner result is
      // dropped because the caller is told of a failure either way.
      static_cast<void>(inner_->Write(bytes.first(bytes.size() / 2)));
      return FaultyFiles::Failure(FileStep::kWrite, path_);
    }
    return inner_->Write(bytes);
  }

  Status Flush() override {
    if (owner_.ShouldFail(FileStep::kFlush)) return FaultyFiles::Failure(FileStep::kFlush, path_);
    return inner_->Flush();
  }

  Status Close() override {
    if (owner_.ShouldFail(FileStep::kClose)) {
      static_cast<void>(inner_->Close());
      return FaultyFiles::Failure(FileStep::kClose, path_);
    }
    return inner_->Close();
  }

 private:
  FaultyFiles& owner_;
  std::unique_ptr<File> inner_;
  std::string path_;
};

// Replaces any earlier choice and starts all counts afresh, but leaves a waiting BeforeStep action
// in place. After FailAt(kWrite, 2) the first Write counts 1 and passes, the second counts 2 and
// fails, the third passes again.
void FaultyFiles::FailAt(FileStep step, int nth) {
  failStep_ = step;
  failAt_ = nth;
  calls_ = {};
  failed_ = false;
}

void FaultyFiles::BeforeStep(FileStep step, std::function<void()> action) {
  actionStep_ = step;
  action_ = std::move(action);
}

bool FaultyFiles::ShouldFail(FileStep step) {
  if (actionStep_ == step) {
    // Step and action are both cleared before the action runs, so it may use these files or set
    // another BeforeStep without being run twice. It also runs before the count, so a FailAt made
    // inside it already applies to this call.
    actionStep_.reset();
    std::exchange(action_, {})();
  }
  const int call = ++calls_[Index(step)];
  // Until FailAt is called failStep_ is empty, which differs from every step, so nothing fails.
  if (failStep_ != step || call != failAt_) return false;
  failed_ = true;
  return true;
}

Error FaultyFiles::Failure(FileStep step, const std::string& path) {
  return Error{std::string(StepName(step)) + " " + path + ": " + kInjectedFailure};
}

Expected<std::unique_ptr<File>> FaultyFiles::Wrap(Expected<std::unique_ptr<File>> opened,
                                                  const std::string& path) {
  // A real failure passes through unchanged, and no wrapper is counted for it.
  if (!opened) return opened;
  return std::unique_ptr<File>(std::make_unique<FaultyFile>(*this, std::move(*opened), path));
}

Expected<bool> FaultyFiles::Exists(const std::string& path) {
  if (ShouldFail(FileStep::kExists)) return Failure(FileStep::kExists, path);
  return inner_.Exists(path);
}

Status FaultyFiles::Delete(const std::string& path) {
  if (ShouldFail(FileStep::kDelete)) return Failure(FileStep::kDelete, path);
  return inner_.Delete(path);
}

Expected<engine::NewFile> FaultyFiles::CreateUnique(const std::string& prefix,
                                                    const std::string& suffix) {
  // No file has been made yet, so the message shows "*" where the unique part would stand.
  if (ShouldFail(FileStep::kCreate)) return Failure(FileStep::kCreate, prefix + "*" + suffix);
  Expected<engine::NewFile> created = inner_.CreateUnique(prefix, suffix);
  if (!created) return created;
  Expected<std::unique_ptr<File>> wrapped = Wrap(std::move(created->file), created->path);
  // Wrap fails only when given a failure, and this file was created, so its result is used
  // unchecked.
  return engine::NewFile{std::move(*wrapped), created->path};
}

Expected<std::unique_ptr<File>> FaultyFiles::Open(const std::string& path) {
  if (ShouldFail(FileStep::kOpen)) return Failure(FileStep::kOpen, path);
  return Wrap(inner_.Open(path), path);
}

Status FaultyFiles::Rename(const std::string& from, const std::string& to) {
  if (ShouldFail(FileStep::kRename)) return Failure(FileStep::kRename, from + " to " + to);
  return inner_.Rename(from, to);
}

Status FaultyFiles::SyncDirectory(const std::string& path) {
  if (ShouldFail(FileStep::kSyncDirectory)) return Failure(FileStep::kSyncDirectory, path);
  return inner_.SyncDirectory(path);
}

Expected<std::vector<std::string>> FaultyFiles::List(const std::string& path) {
  if (ShouldFail(FileStep::kList)) return Failure(FileStep::kList, path);
  return inner_.List(path);
}

Expected<std::string> FaultyFiles::Resolve(const std::string& path) {
  if (ShouldFail(FileStep::kResolve)) return Failure(FileStep::kResolve, path);
  return inner_.Resolve(path);
}

Expected<std::unique_ptr<engine::FileLock>, engine::LockError> FaultyFiles::Lock(
    const std::string& path, engine::LockMode mode, std::chrono::milliseconds patience) {
  // lockFailure is read at the moment of failing, so it can be set before or after FailAt.
  if (ShouldFail(FileStep::kLock))
    return engine::LockError{lockFailure, Failure(FileStep::kLock, path).message};
  return inner_.Lock(path, mode, patience);
}

}  // namespace testing_support
