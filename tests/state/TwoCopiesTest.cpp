// Two copies of the game on one data folder: the other copy is a real second process (the
// settings_saver program) saving and loading the options file next to this one, stopped or
// killed in the middle of a save.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SaverRecord.h"
#include "backends/posix/DiskFiles.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/FaultyFiles.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using saver_test::IsSaverRecord;
using saver_test::SaverRecord;
using testing_support::FileStep;

// A running settings_saver; one still running when the test ends is killed.
class Saver {
 public:
  Saver(const std::string& folder, const std::string& name, int rounds,
        const char* stopBefore = nullptr) {
    std::vector<std::string> arguments = {TICKROW_SETTINGS_SAVER, folder, name,
                                          std::to_string(rounds)};
    if (stopBefore) arguments.emplace_back(stopBefore);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Saver() {
    if (pid_ > 0) Kill();
  }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    status_ = status;
    pid_ = -1;
    return false;
  }
  // Waits until the saver has stopped itself in the middle of its first save.
  bool WaitUntilStopped() {
    int status = 0;
    return ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  void Continue() { ::kill(pid_, SIGCONT); }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  // Waits for the end; true when every round saved and loaded.
  bool Wait() {
    if (pid_ > 0) {
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

class TwoCopies : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()) << "no temporary folder"; }

  // The options file as this copy loads it: it must be whole (or missing).
  std::optional<state::OptionsSetting> Load() {
    const auto loaded = state::LoadOptionsSetting(disk_, folder_);
    if (!loaded) {
      ADD_FAILURE() << loaded.GetError().message;
      return std::nullopt;
    }
    return *loaded;
  }
  void Save(const state::OptionsSetting& setting) {
    const engine::Status failed = state::SaveSetting(disk_, folder_, setting);
    EXPECT_EQ(failed, std::nullopt) << failed->message;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    return names;
  }

  testing_support::TempFolder temp_;
  const std::string folder_ = temp_.Path();
  backends::posix::DiskFiles disk_;
};

// While a save holds the folder's lock (as the other copy's would, as far as the files can
// tell), its temporary file is not touched, and the settings in place are read; once it is
// let go, the next load removes the file as a leftover.
TEST_F(TwoCopies, TemporaryFileOfASaveUnderWayIsLeftAlone) {
  Save(SaverRecord("this", 0));
  const std::string live = folder_ + "/Options.txt.4321-7.tmp";
  std::ofstream(live) << "67";
  {
    const auto lock = disk_.Lock(folder_, engine::LockMode::Shared, std::chrono::milliseconds{0});
    ASSERT_TRUE(lock) << lock.GetError().message;
    EXPECT_EQ(Load(), SaverRecord("this", 0));
    EXPECT_TRUE(fs::exists(live));
  }
  EXPECT_EQ(Load(), SaverRecord("this", 0));
  EXPECT_FALSE(fs::exists(live));
}

// Both copies save and load as fast as they can: every save of either goes through, every
// load finds one whole file that one of them saved, and no temporary file is left.
TEST_F(TwoCopies, SavingAndLoadingAtOnceLoseNoSaveAndDamageNoFile) {
  Saver other(folder_, "other", 300);
  ASSERT_TRUE(other.Started());
  int round = 0;
  for (; other.Running(); ++round) {
    Save(SaverRecord("this", round));
    const auto loaded = Load();
    ASSERT_TRUE(loaded && IsSaverRecord(*loaded)) << "round " << round;
  }
  EXPECT_TRUE(other.Wait()) << "a save or load of the other copy failed (see its message)";
  EXPECT_GT(round, 0);
  Save(SaverRecord("this", round));
  EXPECT_EQ(Load(), SaverRecord("this", round));
  EXPECT_EQ(Names(), std::vector<std::string>{"Options.txt"});
}

// The other copy is killed at whatever moment it has reached, over and over, while this one
// saves: the file is always one whole record, and the leftovers are tidied by the loads.
TEST_F(TwoCopies, KilledAtAnyMomentNeverLeavesADamagedFile) {
  for (int round = 0; round < 100; ++round) {
    Saver other(folder_, "other", 0);
    ASSERT_TRUE(other.Started());
    for (int save = 0; save < 3; ++save) {
      Save(SaverRecord("this", round * 3 + save));
      const auto loaded = Load();
      ASSERT_TRUE(loaded && IsSaverRecord(*loaded)) << "round " << round;
    }
    other.Kill();
    const auto loaded = Load();
    ASSERT_TRUE(loaded && IsSaverRecord(*loaded)) << "round " << round;
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"Options.txt"});
}

// The other copy stops just before `step` of a save: meanwhile this copy reads the old
// settings whole and leaves the other's temporary file alone. Let go on, its save arrives;
// killed there, the old settings stay (the new ones once the rename is done) and the next
// load removes what it left.
struct StoppedCase {
  FileStep step;
  bool renamed;  // the new settings are in place at the stop
};

void PrintTo(const StoppedCase& c, std::ostream* out) {
  *out << testing_support::StepName(c.step);
}

class StoppedMidSave : public TwoCopies, public testing::WithParamInterface<StoppedCase> {};

TEST_P(StoppedMidSave, NoSaveIsLostAndTheFileIsWhole) {
  const state::OptionsSetting old = SaverRecord("this", 0);
  const state::OptionsSetting arriving = SaverRecord("other", 0);
  for (const bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "let go on" : "killed");
    Save(old);
    Saver other(folder_, "other", 1, testing_support::StepName(GetParam().step));
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(other.WaitUntilStopped());
    const std::vector<std::string> during = Names();

    EXPECT_EQ(Load(), GetParam().renamed ? arriving : old);
    EXPECT_EQ(Names(), during) << "the load touched the save under way";

    if (letGo) {
      other.Continue();
      EXPECT_TRUE(other.Wait()) << "the other copy's save failed (see its message)";
      EXPECT_EQ(Load(), arriving);
    } else {
      other.Kill();
      EXPECT_EQ(Load(), GetParam().renamed ? arriving : old);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"Options.txt"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoppedMidSave,
    testing::Values(StoppedCase{FileStep::kCreate, false}, StoppedCase{FileStep::kWrite, false},
                    StoppedCase{FileStep::kFlush, false}, StoppedCase{FileStep::kRename, false},
                    StoppedCase{FileStep::kSyncDirectory, true}),
    [](const auto& test) { return testing_support::StepName(test.param.step); });

}  // namespace
