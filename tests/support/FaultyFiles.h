#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace testing_support {

// The file operations that FaultyFiles can make fail.
enum class FileStep {
  kExists,
  kCreate,
  kOpen,
  kDelete,
  kRename,
  kSyncDirectory,
  kReadAll,
  kWrite,
  kFlush,
  kClose,
  kList,
  kResolve,
  kLock  // the last one
};
inline constexpr std::size_t kFileStepCount = static_cast<std::size_t>(FileStep::kLock) + 1;

const char* StepName(FileStep step);
inline void PrintTo(FileStep step, std::ostream* out) {
  *out << StepName(step);
}

// What an injected failure says.
inline constexpr const char* kInjectedFailure = "no space left on device";

// A Files that passes every operation on to `inner`, except one chosen call that fails as a
// full or broken disk would. The files it hands out are wrapped the same way, so their Write,
// Flush, Close and ReadAll can fail too. It must outlive the files it hands out.
class FaultyFiles final : public engine::Files {
 public:
  explicit FaultyFiles(engine::Files& inner) : inner_(inner) {}

  // Makes the `nth` call of `step` (counting from 1, from now on) fail; every other call goes
  // through. A failing Write writes half of its bytes first, a failing Close still releases
  // the file: that is what a real disk leaves behind. A failing Lock fails as `lockFailure`
  // says: as held by another copy of the game unless told otherwise.
  void FailAt(FileStep step, int nth = 1);
  engine::LockError::Reason lockFailure = engine::LockError::Reason::Held;
  // Runs `action` just before the first call of `step` from now on goes through (a test
  // stops the program there, say). One action at a time; it is run once.
  void BeforeStep(FileStep step, std::function<void()> action);

  // How many times `step` was called since the last FailAt (or since creation).
  int Calls(FileStep step) const { return calls_[Index(step)]; }
  // Whether the chosen failure has happened.
  bool Failed() const { return failed_; }
  // How many of the files handed out still exist (a destroyed file is a closed file).
  int LiveFiles() const { return liveFiles_; }

  engine::Expected<bool> Exists(const std::string& path) override;
  engine::Status Delete(const std::string& path) override;
  engine::Expected<engine::NewFile> CreateUnique(const std::string& prefix,
                                                 const std::string& suffix) override;
  bool IsUniquePart(std::string_view part) const override { return inner_.IsUniquePart(part); }
  engine::Expected<std::unique_ptr<engine::File>> Open(const std::string& path) override;
  engine::Status Rename(const std::string& from, const std::string& to) override;
  engine::Status SyncDirectory(const std::string& path) override;
  engine::Expected<std::vector<std::string>> List(const std::string& path) override;
  engine::Expected<std::string> Resolve(const std::string& path) override;
  engine::Expected<std::unique_ptr<engine::FileLock>, engine::LockError> Lock(
      const std::string& path, engine::LockMode mode, std::chrono::milliseconds patience) override;

 private:
  friend class FaultyFile;

  static std::size_t Index(FileStep step) { return static_cast<std::size_t>(step); }
  // Counts a call of `step`; true when this call is the one to fail.
  bool ShouldFail(FileStep step);
  static engine::Error Failure(FileStep step, const std::string& path);
  engine::Expected<std::unique_ptr<engine::File>> Wrap(
      engine::Expected<std::unique_ptr<engine::File>> opened, const std::string& path);

  engine::Files& inner_;
  std::optional<FileStep> failStep_;
  int failAt_ = 0;
  std::array<int, kFileStepCount> calls_{};
  std::optional<FileStep> actionStep_;
  std::function<void()> action_;
  bool failed_ = false;
  int liveFiles_ = 0;
};

}  // namespace testing_support
