// Two copies of the game on one data folder: the other copy is a real second process (the
// settings_saver program) saving and loading the options file next to this one, stopped or
// killed in the middle of a save.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SaverRecord.h"
#include "backends/posix/DiskFiles.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/FaultyFiles.h"
#include "support/Require.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using saver_test::IsSaverRecord;
using saver_test::SaverRecord;
using testing_support::FileStep;

// A running settings_saver; one still running when the test ends is killed. Once it has
// ended, and been waited for, nothing is sent to its process id again, which the system may
// have handed to another process by then.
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
  ~Saver() { Kill(); }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() { return pid_ > 0 && !Reaped(WNOHANG); }
  // Waits until the saver has stopped itself where it was told to; false when it ended instead.
  bool WaitUntilStopped() { return pid_ > 0 && !Reaped(WUNTRACED); }
  void Continue() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
  }
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    Wait();
  }
  // Waits for the end; true when every round saved and loaded.
  bool Wait() {
    if (pid_ > 0) Reaped(0);
    return succeeded_;
  }

 private:
  // One wait for the saver with `options`: true when it has ended, which is then taken in
  // (a wait that fails counts as an end that is no success); false while it runs or, with
  // WUNTRACED, when it has stopped.
  bool Reaped(int options) {
    int status = 0;
    pid_t waited;
    do {
      waited = ::waitpid(pid_, &status, options);
    } while (waited < 0 && errno == EINTR);
    if (waited == 0 || (waited == pid_ && WIFSTOPPED(status))) return false;
    succeeded_ = waited == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid_ = -1;
    return true;
  }

  pid_t pid_ = -1;
  bool succeeded_ = false;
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
    testing_support::Require(failed.Succeeded(), failed.Failed() ? failed.GetError().message : "");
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

// The other copy stops in the middle of tidying the folder, holding the lock alone: a save
// here waits a moment, then is not made (its temporary file could be taken for a leftover
// when the other copy goes on), and the settings in place stay. Once the other copy is done,
// saves go through again.
TEST_F(TwoCopies, ASaveIsNotMadeWhileAnotherCopyIsStoppedInTheMiddleOfTidying) {
  Saver other(folder_, "other", 1, testing_support::StepName(FileStep::kList));
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(other.WaitUntilStopped());
  const state::OptionsSetting arrived = SaverRecord("other", 0);

  const engine::Status refused = state::SaveSetting(disk_, folder_, SaverRecord("this", 0));
  ASSERT_TRUE(refused.Failed()) << "saved while the other copy tidies";
  EXPECT_NE(refused.GetError().message.find("another copy of the game"), std::string::npos)
      << refused.GetError().message;
  EXPECT_EQ(Load(), arrived);
  EXPECT_EQ(Names(), std::vector<std::string>{"Options.txt"});

  other.Continue();
  EXPECT_TRUE(other.Wait()) << "the other copy's load failed (see its message)";
  Save(SaverRecord("this", 1));
  EXPECT_EQ(Load(), SaverRecord("this", 1));
  EXPECT_EQ(Names(), std::vector<std::string>{"Options.txt"});
}

// The same through a link: the temporary files of saves of a linked settings file are made
// beside the file it leads to, and the lock that keeps a load from tidying away a save under
// way is the lock of that folder, whichever data folder the other copy linked it from.
TEST_F(TwoCopies, TemporaryFileOfASaveThroughALinkUnderWayIsLeftAlone) {
  testing_support::TempFolder elsewhere;
  const std::string target = elsewhere.Path() + "/mine.bin";
  std::ofstream(target) << "";
  fs::create_symlink(target, folder_ + "/Options.txt");
  Save(SaverRecord("this", 0));
  const std::string live = target + ".4321-7.tmp";
  std::ofstream(live) << "67";
  {
    const auto lock =
        disk_.Lock(elsewhere.Path(), engine::LockMode::Shared, std::chrono::milliseconds{0});
    ASSERT_TRUE(lock) << lock.GetError().message;
    EXPECT_EQ(Load(), SaverRecord("this", 0));
    EXPECT_TRUE(fs::exists(live)) << "a save under way was taken for a leftover";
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
