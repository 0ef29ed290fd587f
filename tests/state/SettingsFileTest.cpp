#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/posix/DiskFiles.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/FaultyFiles.h"
#include "support/Require.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using state::GameSetting;
using state::OptionsSetting;
using testing_support::FaultyFiles;
using testing_support::FileStep;

using Bytes = std::vector<std::uint8_t>;

// Each test works in a fresh temporary folder of its own.
class SettingsFolder : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(directory_.empty()) << "no temporary folder"; }

  std::string Path(const char* name) const { return directory_ + name; }

  void WriteFile(const std::string& path, const Bytes& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    testing_support::Require(out.good(), path + " cannot be written");
  }

  Bytes ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  testing_support::TempFolder folder_;
  const std::string directory_ = folder_.Path();
  backends::posix::DiskFiles disk_;
};

const OptionsSetting kOld{true, true, true, "Player", "Computer", false};
const OptionsSetting kNew{false, false, false, "Ann", "Bo", true};

TEST_F(SettingsFolder, MissingFilesLoadAsNothing) {
  const auto game = state::LoadGameSetting(disk_, directory_);
  ASSERT_TRUE(game) << game.GetError().message;
  EXPECT_FALSE(game->has_value());
  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_FALSE(options->has_value());
}

TEST_F(SettingsFolder, SavedSettingsLoadBackAndReplaceTheOldOnes) {
  ASSERT_EQ(state::SaveSetting(disk_, directory_, GameSetting{"HardButton"}), std::nullopt);
  ASSERT_EQ(state::SaveSetting(disk_, directory_, kOld), std::nullopt);
  ASSERT_EQ(state::SaveSetting(disk_, directory_, kNew), std::nullopt);

  EXPECT_EQ(ReadFile(Path(state::kGameSettingFile)), state::Encode(GameSetting{"HardButton"}));
  EXPECT_EQ(ReadFile(Path(state::kOptionsFile)), state::Encode(kNew));
  const auto game = state::LoadGameSetting(disk_, directory_);
  ASSERT_TRUE(game) << game.GetError().message;
  EXPECT_EQ(*game, GameSetting{"HardButton"});
  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kNew);
  EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 2);
}

TEST_F(SettingsFolder, LeftoverTemporaryIsNeverReadAndIsRemoved) {
  const std::string temporary = Path(state::kOptionsFile) + ".tmp";
  for (const bool withFile : {false, true}) {
    if (withFile) {
      ASSERT_EQ(state::SaveSetting(disk_, directory_, kOld), std::nullopt);
    }
    WriteFile(temporary, state::Encode(kNew));
    const auto options = state::LoadOptionsSetting(disk_, directory_);
    ASSERT_TRUE(options) << options.GetError().message;
    EXPECT_EQ(*options, withFile ? std::optional(kOld) : std::nullopt);
    EXPECT_FALSE(fs::exists(temporary));
  }
}

TEST_F(SettingsFolder, DamagedOrForeignFileFailsNamingItAndStaysInPlace) {
  const std::string path = Path(state::kGameSettingFile);
  const Bytes good = state::Encode(GameSetting{"EasyButton"});
  const std::vector<Bytes> damaged = {
      Bytes(good.begin(), good.end() - 1),  // cut short
      state::Encode(kOld),                  // the other class
      Bytes(state::kMaxSettingsFileBytes + 1, 0),
  };
  for (const Bytes& bytes : damaged) {
    WriteFile(path, bytes);
    const auto game = state::LoadGameSetting(disk_, directory_);
    ASSERT_FALSE(game) << "accepted a file of " << bytes.size() << " bytes";
    EXPECT_NE(game.GetError().message.find(path), std::string::npos) << game.GetError().message;
    EXPECT_EQ(ReadFile(path), bytes);
  }
}

TEST_F(SettingsFolder, RecordThatCouldNotBeReadBackIsNotWritten) {
  ASSERT_EQ(state::SaveSetting(disk_, directory_, kOld), std::nullopt);
  const std::vector<OptionsSetting> unreadable = {
      {true, false, true, "Bad\xFFName", "Bo", false},
      {true, false, true, std::string(state::kMaxSettingsFileBytes, 'a'), "Bo", false},
  };
  for (const OptionsSetting& setting : unreadable) {
    const engine::Status status = state::SaveSetting(disk_, directory_, setting);
    ASSERT_TRUE(status) << "wrote an unreadable record";
    EXPECT_NE(status->message.find("not written"), std::string::npos) << status->message;
    EXPECT_EQ(ReadFile(Path(state::kOptionsFile)), state::Encode(kOld));
    EXPECT_FALSE(fs::exists(Path(state::kOptionsFile) + ".tmp"));
  }
}

// A save whose `step` fails, after an earlier save that went through: the error is reported,
// the file is closed, no temporary file is left and the settings still load, the old ones
// when the failure came before the rename took effect.
struct InterruptedCase {
  FileStep step;
  bool newSettingsInPlace;
};

void PrintTo(const InterruptedCase& c, std::ostream* out) {
  *out << testing_support::StepName(c.step);
}

class InterruptedWrite : public SettingsFolder,
                         public testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedWrite, KeepsEitherTheOldOrTheNewSettings) {
  FaultyFiles faulty(disk_);
  // The second call of the step fails: the first save makes the old settings.
  faulty.FailAt(GetParam().step, 2);
  ASSERT_EQ(state::SaveSetting(faulty, directory_, kOld), std::nullopt);
  const engine::Status status = state::SaveSetting(faulty, directory_, kNew);

  ASSERT_TRUE(faulty.Failed());
  ASSERT_TRUE(status) << "the failure was not reported";
  EXPECT_NE(status->message.find(testing_support::kInjectedFailure), std::string::npos)
      << status->message;
  EXPECT_NE(status->message.find(Path(state::kOptionsFile)), std::string::npos) << status->message;
  EXPECT_EQ(faulty.LiveFiles(), 0);
  EXPECT_FALSE(fs::exists(Path(state::kOptionsFile) + ".tmp"));
  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, GetParam().newSettingsInPlace ? kNew : kOld);
}

INSTANTIATE_TEST_SUITE_P(Settings, InterruptedWrite,
                         testing::Values(InterruptedCase{FileStep::kCreate, false},
                                         InterruptedCase{FileStep::kWrite, false},
                                         InterruptedCase{FileStep::kFlush, false},
                                         InterruptedCase{FileStep::kClose, false},
                                         InterruptedCase{FileStep::kRename, false},
                                         InterruptedCase{FileStep::kSyncDirectory, true}),
                         [](const auto& test) {
                           return testing_support::StepName(test.param.step);
                         });

// A load whose `step` fails reports it, returns nothing and closes the file.
class InterruptedRead : public SettingsFolder, public testing::WithParamInterface<FileStep> {};

TEST_P(InterruptedRead, ReportsTheFailureNamingTheFile) {
  ASSERT_EQ(state::SaveSetting(disk_, directory_, GameSetting{"MediumButton"}), std::nullopt);
  FaultyFiles faulty(disk_);
  faulty.FailAt(GetParam());
  const auto game = state::LoadGameSetting(faulty, directory_);
  ASSERT_TRUE(faulty.Failed());
  ASSERT_FALSE(game);
  EXPECT_NE(game.GetError().message.find(testing_support::kInjectedFailure), std::string::npos);
  EXPECT_NE(game.GetError().message.find(Path(state::kGameSettingFile)), std::string::npos)
      << game.GetError().message;
  EXPECT_EQ(faulty.LiveFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, InterruptedRead,
                         testing::Values(FileStep::kOpen, FileStep::kReadAll, FileStep::kClose),
                         [](const auto& test) { return testing_support::StepName(test.param); });

// Removing a leftover temporary file is tidying up: its failure does not stop the load.
TEST_F(SettingsFolder, FailedCleanupDoesNotStopTheLoad) {
  ASSERT_EQ(state::SaveSetting(disk_, directory_, kOld), std::nullopt);
  WriteFile(Path(state::kOptionsFile) + ".tmp", {1, 2, 3});
  FaultyFiles faulty(disk_);
  faulty.FailAt(FileStep::kDelete);
  const auto options = state::LoadOptionsSetting(faulty, directory_);
  ASSERT_TRUE(faulty.Failed());
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kOld);
}

}  // namespace
