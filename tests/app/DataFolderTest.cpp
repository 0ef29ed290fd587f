// The data folder as the program finds or makes it, and what it says when there is none to
// be had: the real cause, in one line, naming the folder; how to give another only where
// none was given.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/DataFolder.h"
#include "app/SettingsReport.h"
#include "backends/posix/DiskFiles.h"
#include "state/SettingsCodec.h"
#include "support/LongPath.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// An environment of the test's own.
app::Environment With(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

class DataFolder : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(root_.empty()) << "no temporary folder"; }
  void MakeFile(const std::string& path) { std::ofstream(path) << "not a folder"; }

  testing_support::TempFolder temp_;
  const std::string root_ = temp_.Path();
};

TEST_F(DataFolder, IsMadeWithTheFoldersAboveIt) {
  const auto given = app::DataFolder(root_ + "/a/b/c//", With({}));
  ASSERT_TRUE(given) << given.GetError().message;
  EXPECT_EQ(*given, root_ + "/a/b/c");
  EXPECT_TRUE(fs::is_directory(*given));

  struct Case {
    std::map<std::string, std::string> environment;
    std::string folder;
  };
  for (const Case& c : {Case{{{"XDG_DATA_HOME", root_ + "/data"}, {"HOME", root_ + "/home"}},
                             root_ + "/data/tickrow"},
                        Case{{{"XDG_DATA_HOME", ""}, {"HOME", root_ + "/home"}},
                             root_ + "/home/.local/share/tickrow"}}) {
    const auto players = app::DataFolder(std::nullopt, With(c.environment));
    ASSERT_TRUE(players) << players.GetError().message;
    EXPECT_EQ(*players, c.folder);
    EXPECT_TRUE(fs::is_directory(c.folder));
  }
}

// What stands in the way, given with --data-dir or not, at the folder itself or above it.
TEST_F(DataFolder, ThatCannotBeHadSaysWhyInOneLine) {
  MakeFile(root_ + "/file");
  const std::string home = root_ + "/home";
  fs::create_directories(home + "/.local/share");
  MakeFile(home + "/.local/share/tickrow");
  struct Case {
    const char* name;
    std::optional<std::string> given;
    std::map<std::string, std::string> environment;
    std::string said;
  };
  const Case cases[] = {
      {"GivenIsAFile",
       root_ + "/file",
       {},
       "the settings cannot be kept in " + root_ +
           "/file (given with --data-dir): it is a file, "
           "not a folder"},
      {"AFileAboveTheGiven",
       root_ + "/file/tickrow",
       {},
       "the settings cannot be kept in " + root_ +
           "/file/tickrow (given with --data-dir): " + root_ + "/file is a file, not a folder"},
      {"PlayersFolderIsAFile",
       std::nullopt,
       {{"HOME", home}},
       "the settings cannot be kept in " + home +
           "/.local/share/tickrow: it is a file, not a "
           "folder; give another with --data-dir"},
      {"NoPlayersFolder",
       std::nullopt,
       {},
       "there is no folder to keep the settings in (neither XDG_DATA_HOME nor HOME is set); give "
       "one with --data-dir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = app::DataFolder(c.given, With(c.environment));
    ASSERT_FALSE(folder) << "made " << *folder;
    EXPECT_EQ(folder.GetError().message, c.said);
  }
  EXPECT_TRUE(fs::is_regular_file(root_ + "/file"));
}

// From 4,096 bytes a folder's path is longer than the system takes: the folder cannot be
// made, and the message says so without the four thousand bytes of it.
TEST_F(DataFolder, PastTheSystemsLimitIsToldNotThrown) {
  for (const std::size_t length : {4096, 4200, 9000}) {
    std::string path = root_;
    while (path.size() < length) path += "/" + std::string(100, 'd');
    path.resize(length);
    const auto folder = app::DataFolder(path, With({}));
    ASSERT_FALSE(folder) << "made a folder of " << length << " bytes";
    const std::string& said = folder.GetError().message;
    EXPECT_THAT(said, HasSubstr("File name too long"));
    EXPECT_THAT(said, HasSubstr("(" + std::to_string(length) + " bytes) (given with --data-dir)"));
    EXPECT_LT(said.size(), 400u) << said;
  }
}

// A folder of 4,084 to 4,095 bytes can be made, but the settings files' paths in it are
// longer than the system takes: what --print-settings shows says so, and never "not there
// yet" for files that are there.
TEST_F(DataFolder, NearTheSystemsLimitTheSettingsReportGivesTheCause) {
  for (const std::size_t length : {4084, 4090, 4095}) {
    SCOPED_TRACE(length);
    const auto folder = testing_support::MakeFolderOfLength(root_, length);
    ASSERT_TRUE(folder) << "no folder of " << length << " bytes here";
    ASSERT_TRUE(app::DataFolder(*folder, With({})));
    ASSERT_TRUE(testing_support::WriteInFolder(*folder, "Options.txt",
                                               state::Encode(state::OptionsSetting{})));
    ASSERT_TRUE(testing_support::WriteInFolder(*folder, "GameSetting.txt",
                                               state::Encode(state::GameSetting{"HardButton"})));
    backends::posix::DiskFiles disk;
    const std::string report = app::SettingsReport(disk, *folder);
    EXPECT_THAT(report, Not(HasSubstr("not there yet")));
    EXPECT_THAT(report, HasSubstr("GameSetting.txt: cannot be read: cannot look at "));
    EXPECT_THAT(report, HasSubstr("Options.txt: cannot be read: cannot look at "));
    EXPECT_THAT(report, EndsWith("File name too long\n"));
  }
}

}  // namespace
