// Data folders that are there but not whole to the game: paths near the system's limit, a
// folder that can be read but not searched, one that can be written and searched but not
// read. Each gives its real cause, once, for what it is: never taken for a first run (the
// privacy notice does not come back, nothing is written over what could not be read), never
// a crash, and a save reported as what it was.
//
// Permissions are what the system checks for a player; run as root, whom none of them stops,
// each case runs in a child process as the user "nobody" (testing_support::AsAPlayer).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "backends/posix/DiskFiles.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/AsAPlayer.h"
#include "support/FaultyFiles.h"
#include "support/LongPath.h"
#include "support/TempFolder.h"
#include "support/TestPlayer.h"

namespace {

using state::GameSetting;
using state::LoadError;
using state::OptionsSetting;
using testing::HasSubstr;
using testing_support::SeenNotice;
using testing_support::TestPlayer;
using namespace screens::layout;

const OptionsSetting kStored = SeenNotice(false, false, false, "Ann", "Bo");
const OptionsSetting kChanged = SeenNotice(true, true, true, "Cy", "Di");

// A load as the test reads it: "settings", "nothing", or why not.
template <class Record>
std::string Described(const state::Loaded<Record>& loaded) {
  if (loaded) return loaded->has_value() ? "settings" : "nothing";
  const char* reason =
      loaded.GetError().reason == LoadError::Reason::kUnreachable ? "unreachable" : "damaged";
  return std::string(reason) + ": " + loaded.GetError().message;
}

std::string Described(const state::SaveStatus& saved) {
  if (saved.Succeeded()) return "saved";
  return std::string(saved.InPlace() ? "in place: "
                     : saved.Busy()  ? "busy: "
                                     : "not made: ") +
         saved.GetError().message;
}

// Both settings files in a folder whose path leaves no room for their names: neither is
// taken for missing, and a save says why it cannot be made and leaves them as they are.
TEST(NearTheSystemsLimit, SettingsFilesThatCannotBeReachedAreNotTakenForMissing) {
  for (const std::size_t length : {4084, 4090, 4095}) {
    SCOPED_TRACE(length);
    testing_support::TempFolder temp;
    const auto folder = testing_support::MakeFolderOfLength(temp.Path(), length);
    ASSERT_TRUE(folder) << "no folder of " << length << " bytes here";
    ASSERT_TRUE(testing_support::WriteInFolder(*folder, "Options.txt", state::Encode(kStored)));
    ASSERT_TRUE(testing_support::WriteInFolder(*folder, "GameSetting.txt",
                                               state::Encode(GameSetting{"HardButton"})));
    backends::posix::DiskFiles disk;
    for (const std::string& loaded : {Described(state::LoadOptionsSetting(disk, *folder)),
                                      Described(state::LoadGameSetting(disk, *folder))}) {
      EXPECT_THAT(loaded, HasSubstr("unreachable: cannot look at "));
      EXPECT_THAT(loaded, HasSubstr(": File name too long"));
    }
    const std::string saved = Described(state::SaveSetting(disk, *folder, kChanged));
    EXPECT_THAT(saved, HasSubstr("not made: "));
    EXPECT_THAT(saved, HasSubstr(": File name too long"));
    EXPECT_EQ(testing_support::ReadInFolder(*folder, "Options.txt"), state::Encode(kStored));
  }
}

// A folder of files to `mode`, then what loading and saving the options there come to, and
// whether the file holds the settings saved before or the new ones, read once the folder is
// whole again.
std::string LoadAndSaveIn(mode_t mode) {
  testing_support::TempFolder temp;
  backends::posix::DiskFiles disk;
  testing_support::Require(state::SaveSetting(disk, temp.Path(), kStored).Succeeded(),
                           "no settings to begin with");
  ::chmod(temp.Path().c_str(), mode);
  std::string said = "load: " + Described(state::LoadOptionsSetting(disk, temp.Path())) + "\n";
  said += "save: " + Described(state::SaveSetting(disk, temp.Path(), kChanged)) + "\n";
  ::chmod(temp.Path().c_str(), 0700);
  const auto after = state::LoadOptionsSetting(disk, temp.Path());
  said += std::string("file: ") + (after && *after == kStored    ? "as it was"
                                   : after && *after == kChanged ? "the new settings"
                                                                 : "lost");
  return said;
}

struct FolderCase {
  const char* name;
  mode_t mode;
  const char* loaded;
  const char* saved;
  const char* file;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

class OddFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(OddFolder, GivesTheRealCauseAndTellsASaveForWhatItWas) {
  const auto said = testing_support::AsAPlayer([] { return LoadAndSaveIn(GetParam().mode); });
  if (!said) GTEST_SKIP() << "nothing here can run as a player";
  EXPECT_THAT(*said, HasSubstr(GetParam().loaded));
  EXPECT_THAT(*said, HasSubstr(GetParam().saved));
  EXPECT_THAT(*said, HasSubstr(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OddFolder,
    testing::Values(
        // Its names can be listed, but nothing in it can be looked at, read or made.
        FolderCase{"ReadableNotSearchable", 0444, "load: unreachable: cannot look at ",
                   "save: not made: ", "file: as it was"},
        // A file in it can be read and replaced, but the folder cannot be opened to be synced,
        // so a save is in place without being made durable, and says so; nothing is tidied.
        FolderCase{"WritableAndSearchableNotReadable", 0333, "load: settings",
                   "save: in place: settings file ", "file: the new settings"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OddFolder, APermissionIsNamedAsTheCause) {
  const auto said = testing_support::AsAPlayer([] { return LoadAndSaveIn(0444); });
  if (!said) GTEST_SKIP() << "nothing here can run as a player";
  EXPECT_THAT(*said, HasSubstr("Options.txt: Permission denied\nsave: "));
}

// In the game: the start screen meets an options file it cannot get at. The player is told
// the defaults are in use, the privacy notice stays away, and nothing is written over the
// file; in a folder that cannot be synced, leaving the options saves them without a word to
// the player and says what it was to whoever started the game, and quitting has nothing
// more to save.
TEST(OddFolder, InTheGameIsNoFirstRunAndASaveThatIsInPlaceCountsAsMade) {
  const auto said = testing_support::AsAPlayer([] {
    std::string seen;
    {
      TestPlayer app;
      app.StoreOptions(kStored);
      ::chmod(app.Folder().c_str(), 0444);
      app.PlayIntro();
      seen += "notice: ";
      seen += app.game().Get("PrivacyPolicy").LocalPosition() == kNoticeShown ? "shown" : "away";
      seen += "\ntoast: " + app.Toast() + "\n";
      for (const std::string& error : app.game().errors) seen += "reported: " + error + "\n";
      ::chmod(app.Folder().c_str(), 0700);
      seen += std::string("file: ") + (app.StoredOptions() == kStored ? "as it was" : "changed");
    }
    {
      TestPlayer app;
      app.StoreOptions(kStored);
      app.PlayIntro();
      ::chmod(app.Folder().c_str(), 0333);
      app.game().Press("StartOptionsButton");
      app.game().Press("SoundButton");
      app.game().Press("OptionsBackButton");
      seen += "\nafter the options: toast: " + app.Toast() + "\n";
      app.game().Back();
      for (const std::string& error : app.game().errors) seen += "reported: " + error + "\n";
      ::chmod(app.Folder().c_str(), 0700);
      seen += std::string("file: ") +
              (app.StoredOptions() == SeenNotice(false, false, true, "Ann", "Bo") ? "saved"
                                                                                  : "not saved");
    }
    return seen;
  });
  if (!said) GTEST_SKIP() << "nothing here can run as a player";
  EXPECT_THAT(*said, HasSubstr("notice: away\n"
                               "toast: Your saved options could not be read, so the defaults "
                               "are in use.\n"
                               "reported: cannot look at "));
  EXPECT_THAT(*said, HasSubstr("/Options.txt: Permission denied; carrying on with the options in "
                               "memory\nfile: as it was\n"));
  EXPECT_THAT(*said, HasSubstr("after the options: toast: \n"
                               "reported: saved the options, though a crash of the system could "
                               "still undo it: settings file "));
  EXPECT_THAT(*said, HasSubstr("cannot open folder "));
  EXPECT_THAT(*said, testing::EndsWith("Permission denied\nfile: saved"));
}

}  // namespace
