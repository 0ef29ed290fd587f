// Saving while another copy of the game is stopped in the middle of tidying the data folder,
// holding its lock alone (the lock is taken here, in this process, which the system counts
// the same as another's). The game goes on frame by frame on its fake clock: the save fails
// at once and the player is told as for any failed save, it is tried again every
// kSaveAgainMs while the lock is held, quietly, and goes through at the first try once the
// other copy lets go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/posix/DiskFiles.h"
#include "support/FaultyFiles.h"
#include "support/TestPlayer.h"

namespace {

using state::GameSetting;
using testing_support::FileStep;
using testing_support::SeenNotice;
using testing_support::TestPlayer;
using namespace screens::layout;

constexpr std::int64_t kAgain = state::GameControllerScript::kSaveAgainMs;
static_assert(kAgain == state::OptionsControllerScript::kSaveAgainMs);
constexpr std::int64_t kFrame = 50;  // the fake clock's step between frames

// A save made in a game screen, and how it shows in the files: the difficulty chosen, or the
// options left after a change.
struct BusyCase {
  const char* name;
  void (*change)(TestPlayer& app);
  void (*save)(TestPlayer& app);  // one press, in one frame
  bool (*saved)(TestPlayer& app);
  const char* told;
  const char* reported;
  const char* reportedAtQuitting;
};

void PrintTo(const BusyCase& c, std::ostream* out) {
  *out << c.name;
}

class BusyFolder : public testing::Test {
 protected:
  BusyFolder() {
    app_.StoreOptions(SeenNotice(true, true, true));
    app_.StoreGameSetting(GameSetting{"EasyButton"});
    app_.game().Start(kGameView);
  }

  // The other copy stops in the middle of tidying: it holds the folder's lock alone.
  void OtherCopyStops() {
    auto lock =
        disk_.Lock(app_.Folder(), engine::LockMode::Exclusive, std::chrono::milliseconds{0});
    testing_support::Require(bool(lock), "the folder cannot be locked here");
    tidying_ = std::move(*lock);
  }
  void OtherCopyGoesOn() { tidying_.reset(); }

  // Frames of kFrame ms, `ms` in all: the saves tried meanwhile, counted by the folder's locks
  // taken (nothing else locks it while a game screen is shown).
  int TriesIn(std::int64_t ms) {
    files_.FailAt(FileStep::kLock, 0);  // fails nothing; counts afresh
    app_.game().Play(ms, kFrame);
    return files_.Calls(FileStep::kLock);
  }

  backends::posix::DiskFiles disk_;
  testing_support::FaultyFiles files_{disk_};
  TestPlayer app_{&files_};
  std::unique_ptr<engine::FileLock> tidying_;
};

class SaveWhileAnotherCopyTidies : public BusyFolder,
                                   public testing::WithParamInterface<BusyCase> {};

TEST_P(SaveWhileAnotherCopyTidies, FailsAtOnceAndIsTriedAgainInLaterFramesUntilItGoesThrough) {
  const BusyCase& c = GetParam();
  OtherCopyStops();
  c.change(app_);
  files_.FailAt(FileStep::kLock, 0);
  c.save(app_);
  EXPECT_EQ(files_.Calls(FileStep::kLock), 1) << "the save was tried more than once in its frame";
  EXPECT_EQ(app_.Toast(), c.told);
  EXPECT_TRUE(app_.Reported(c.reported));
  EXPECT_TRUE(app_.Reported("not written while another copy of the game tidies the folder"));
  EXPECT_FALSE(c.saved(app_));
  const std::size_t reported = app_.game().errors.size();

  // Each wait of kAgainMs ends in one more try, refused as quietly as the lock stays held.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(TriesIn(kAgain - kFrame), 0) << "round " << round;
    EXPECT_EQ(TriesIn(kFrame), 1) << "round " << round;
    EXPECT_FALSE(c.saved(app_));
  }
  EXPECT_EQ(app_.game().errors.size(), reported);

  OtherCopyGoesOn();
  EXPECT_EQ(TriesIn(kAgain - kFrame), 0);
  EXPECT_FALSE(c.saved(app_));
  EXPECT_EQ(TriesIn(kFrame), 1);
  EXPECT_TRUE(c.saved(app_));
  ASSERT_EQ(app_.game().errors.size(), reported + 1);
  EXPECT_TRUE(app_.Reported("after all, once another copy of the game had let go of the folder"));
  EXPECT_EQ(TriesIn(4 * kAgain), 0) << "saved, and tried again";
}

// A newer save takes the place of the one waiting to be tried again: once the folder is let
// go, the one try writes the player's latest choice.
TEST_F(BusyFolder, ANewerSaveTakesThePlaceOfTheOneWaiting) {
  OtherCopyStops();
  app_.game().Press("HardButton");
  app_.game().Advance(kAgain / 2);
  app_.game().Press("MediumButton");
  OtherCopyGoesOn();
  EXPECT_EQ(TriesIn(kAgain - kFrame), 0);
  EXPECT_EQ(TriesIn(kFrame), 1);
  EXPECT_EQ(app_.StoredGameSetting(), GameSetting{"MediumButton"});
  EXPECT_EQ(TriesIn(4 * kAgain), 0);
}

// Quitting, which has no later frame to try again in, tries once, and says so when the
// folder is still held.
TEST_P(SaveWhileAnotherCopyTidies, QuittingTriesOnceAndSaysSoWhenTheFolderIsStillHeld) {
  const BusyCase& c = GetParam();
  OtherCopyStops();
  c.change(app_);
  c.save(app_);
  files_.FailAt(FileStep::kLock, 0);
  app_.game().Back();
  EXPECT_TRUE(app_.game().GetEngine().QuitRequested());
  EXPECT_EQ(files_.Calls(FileStep::kLock), 1);
  EXPECT_TRUE(app_.Reported(c.reportedAtQuitting));
  EXPECT_FALSE(c.saved(app_));
  EXPECT_EQ(TriesIn(4 * kAgain), 0) << "tried again after quitting";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SaveWhileAnotherCopyTidies,
    testing::Values(
        BusyCase{
            "Difficulty", [](TestPlayer&) {},
            [](TestPlayer& app) { app.game().Press("HardButton"); },
            [](TestPlayer& app) { return app.StoredGameSetting() == GameSetting{"HardButton"}; },
            "Your difficulty could not be saved. It stays Hard and is saved when you next "
            "choose one or quit.",
            "the difficulty could not be saved: ",
            "the difficulty could not be saved before quitting: "},
        BusyCase{
            "Options",
            [](TestPlayer& app) {
              app.game().Press("OptionsButton");
              app.game().Press("SoundButton");
            },
            [](TestPlayer& app) { app.game().Press("OptionsBackButton"); },
            [](TestPlayer& app) { return app.StoredOptions() == SeenNotice(true, true, false); },
            "Your options could not be saved. They are kept and saved when you next leave "
            "Options or quit.",
            "the options could not be saved: ",
            "the options could not be saved before quitting: "}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
