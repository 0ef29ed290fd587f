#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

  // The temporary files in the folder, written by saves that are under way or never ended.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_))
      if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename());
    return names;
  }

  testing_support::TempFolder folder_;
  const std::string directory_ = folder_.Path();
  backends::posix::DiskFiles disk_;
};

// How many times `message` names the file at `path`: the path, and not as the start of a
// longer name such as that of a temporary file beside it.
int TimesNamed(const std::string& message, const std::string& path) {
  int times = 0;
  for (std::size_t at = message.find(path); at != std::string::npos;
       at = message.find(path, at + 1))
    times += at + path.size() == message.size() || message[at + path.size()] != '.';
  return times;
}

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
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, GameSetting{"HardButton"}).Succeeded());
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kNew).Succeeded());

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

// Leftovers of saves that never ended, in the form this version writes and the one earlier
// versions wrote.
TEST_F(SettingsFolder, LeftoverTemporaryIsNeverReadAndIsRemoved) {
  const std::vector<std::string> leftovers = {Path(state::kOptionsFile) + ".tmp",
                                              Path(state::kOptionsFile) + ".4321-7.tmp"};
  for (const bool withFile : {false, true}) {
    if (withFile) {
      ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
    }
    for (const std::string& leftover : leftovers) WriteFile(leftover, state::Encode(kNew));
    WriteFile(Path("/Options.txt.notes"), {1});  // not a temporary file: kept
    const auto options = state::LoadOptionsSetting(disk_, directory_);
    ASSERT_TRUE(options) << options.GetError().message;
    EXPECT_EQ(*options, withFile ? std::optional(kOld) : std::nullopt);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(Path("/Options.txt.notes")));
  }
}

// Tidying takes only what the game's own saves leave behind, "<name>.<process>-<count>.tmp"
// (and "<name>.tmp" of earlier versions); a file of anybody else's whose name merely looks
// alike stays, and so do the leftovers of the other settings file, which its own load tidies.
TEST_F(SettingsFolder, TidyingRemovesOnlyTheNamesTheGameMakes) {
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
  const std::vector<std::string> kept = {
      "Options.txt.my backup.tmp", "Options.txt.2026-12-01.tmp", "Options.txt.abc-1.tmp",
      "Options.txt.12-.tmp",       "Options.txt.-3.tmp",         "Options.txt.1-2-3.tmp",
      "Options.txt..tmp",          "Options.txt.7.tmp",          "Options.txt.4321-7.tmp.old",
      "GameSetting.txt.4321-7.tmp"};
  const std::vector<std::string> removed = {"Options.txt.4321-7.tmp", "Options.txt.1-99999.tmp",
                                            "Options.txt.tmp"};
  for (const auto* names : {&kept, &removed})
    for (const std::string& name : *names) WriteFile(directory_ + "/" + name, {1});

  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kOld);
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(directory_ + "/" + name)) << name;
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(directory_ + "/" + name)) << name;
}

// A settings file kept elsewhere under a name of its own that ends in ".tmp" is no leftover.
TEST_F(SettingsFolder, ALinkedFileNamedLikeALeftoverIsKept) {
  testing_support::TempFolder elsewhere;
  const std::string target = elsewhere.Path() + "/mine.tmp";
  WriteFile(target, state::Encode(kOld));
  fs::create_symlink(target, Path(state::kOptionsFile));
  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kOld);
  EXPECT_TRUE(fs::exists(target));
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
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
  const std::vector<OptionsSetting> unreadable = {
      {true, false, true, "Bad\xFFName", "Bo", false},
      {true, false, true, std::string(state::kMaxSettingsFileBytes, 'a'), "Bo", false},
  };
  for (const OptionsSetting& setting : unreadable) {
    const engine::Status status = state::SaveSetting(disk_, directory_, setting);
    ASSERT_TRUE(status.Failed()) << "wrote an unreadable record";
    EXPECT_NE(status.GetError().message.find("not written"), std::string::npos)
        << status.GetError().message;
    EXPECT_EQ(ReadFile(Path(state::kOptionsFile)), state::Encode(kOld));
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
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
  ASSERT_TRUE(state::SaveSetting(faulty, directory_, kOld).Succeeded());
  const engine::Status status = state::SaveSetting(faulty, directory_, kNew);

  ASSERT_TRUE(faulty.Failed());
  ASSERT_TRUE(status.Failed()) << "the failure was not reported";
  EXPECT_NE(status.GetError().message.find(testing_support::kInjectedFailure), std::string::npos)
      << status.GetError().message;
  EXPECT_EQ(TimesNamed(status.GetError().message, Path(state::kOptionsFile)), 1)
      << status.GetError().message;
  EXPECT_EQ(faulty.LiveFiles(), 0);
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, GetParam().newSettingsInPlace ? kNew : kOld);
}

INSTANTIATE_TEST_SUITE_P(Settings, InterruptedWrite,
                         testing::Values(InterruptedCase{FileStep::kResolve, false},
                                         InterruptedCase{FileStep::kCreate, false},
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
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, GameSetting{"MediumButton"}).Succeeded());
  FaultyFiles faulty(disk_);
  faulty.FailAt(GetParam());
  const auto game = state::LoadGameSetting(faulty, directory_);
  ASSERT_TRUE(faulty.Failed());
  ASSERT_FALSE(game);
  EXPECT_NE(game.GetError().message.find(testing_support::kInjectedFailure), std::string::npos);
  EXPECT_EQ(TimesNamed(game.GetError().message, Path(state::kGameSettingFile)), 1)
      << game.GetError().message;
  EXPECT_EQ(faulty.LiveFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, InterruptedRead,
                         testing::Values(FileStep::kExists, FileStep::kOpen, FileStep::kReadAll,
                                         FileStep::kClose),
                         [](const auto& test) { return testing_support::StepName(test.param); });

// A save or a load that cannot have the folder's lock. Held: another copy of the game is in
// the middle of tidying the folder (and stopped there), so the save is not made and says why;
// the settings in place stay. Unsupported: nobody can lock the folder, so the save goes on.
// Either way the load reads the settings and leaves a leftover alone, since without the lock
// it cannot tell a leftover from the file of a save under way.
struct LockRefusedCase {
  const char* name;
  engine::LockError::Reason reason;
  bool saved;
};

void PrintTo(const LockRefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class LockRefused : public SettingsFolder, public testing::WithParamInterface<LockRefusedCase> {};

TEST_P(LockRefused, SaveIsMadeOnlyWhereNobodyCanHoldTheLockAndNothingIsTidied) {
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
  FaultyFiles faulty(disk_);
  faulty.lockFailure = GetParam().reason;
  faulty.FailAt(FileStep::kLock);
  const engine::Status status = state::SaveSetting(faulty, directory_, kNew);
  ASSERT_TRUE(faulty.Failed());
  if (GetParam().saved) {
    EXPECT_TRUE(status.Succeeded()) << status.GetError().message;
  } else {
    ASSERT_TRUE(status.Failed()) << "saved while another copy tidies the folder";
    EXPECT_NE(status.GetError().message.find("another copy of the game"), std::string::npos)
        << status.GetError().message;
    EXPECT_EQ(TimesNamed(status.GetError().message, Path(state::kOptionsFile)), 1)
        << status.GetError().message;
  }
  EXPECT_EQ(ReadFile(Path(state::kOptionsFile)), state::Encode(GetParam().saved ? kNew : kOld));
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});

  WriteFile(Path(state::kOptionsFile) + ".4321-7.tmp", {1, 2, 3});
  faulty.FailAt(FileStep::kLock);
  const auto options = state::LoadOptionsSetting(faulty, directory_);
  ASSERT_TRUE(faulty.Failed());
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, GetParam().saved ? kNew : kOld);
  EXPECT_EQ(Temporaries(), std::vector<std::string>{"Options.txt.4321-7.tmp"});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LockRefused,
    testing::Values(LockRefusedCase{"Held", engine::LockError::Reason::Held, false},
                    LockRefusedCase{"Unsupported", engine::LockError::Reason::Unsupported, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Removing a leftover temporary file is tidying up: a failure of any of its steps leaves the
// leftover for a later load and does not stop this one.
class FailedCleanup : public SettingsFolder, public testing::WithParamInterface<FileStep> {};

TEST_P(FailedCleanup, DoesNotStopTheLoad) {
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kOld).Succeeded());
  WriteFile(Path(state::kOptionsFile) + ".tmp", {1, 2, 3});
  FaultyFiles faulty(disk_);
  faulty.FailAt(GetParam());
  const auto options = state::LoadOptionsSetting(faulty, directory_);
  ASSERT_TRUE(faulty.Failed());
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kOld);
  EXPECT_EQ(Temporaries(), std::vector<std::string>{"Options.txt.tmp"});
}

INSTANTIATE_TEST_SUITE_P(Settings, FailedCleanup,
                         testing::Values(FileStep::kResolve, FileStep::kLock, FileStep::kList,
                                         FileStep::kDelete),
                         [](const auto& test) { return testing_support::StepName(test.param); });

// Something other than a settings file in a settings file's place, there or at the end of a
// link: reading it never waits, it is reported like any unreadable file, and a save replaces
// only a file, so everything else is left as it was (a link that leads nowhere is kept, and
// says so again; a device stays a device).
struct StrangeEntryCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  fs::file_type kind;
  const char* reported;
  const char* reportedBySave;  // nullptr: the save replaces it
};

void PrintTo(const StrangeEntryCase& c, std::ostream* out) {
  *out << c.name;
}

class StrangeEntry : public SettingsFolder, public testing::WithParamInterface<StrangeEntryCase> {};

TEST_P(StrangeEntry, IsReportedNeverWaitedOnAndKeptUnlessReplaceable) {
  const std::string path = Path(state::kOptionsFile);
  GetParam().make(path);
  const fs::file_type kind = fs::symlink_status(path).type();
  if (kind != GetParam().kind) GTEST_SKIP() << "this file system cannot make " << GetParam().name;
  std::error_code nowhere;
  const fs::file_type reached = fs::status(path, nowhere).type();  // where a link leads

  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_FALSE(options) << "read as " << (options->has_value() ? "settings" : "a first run");
  EXPECT_EQ(TimesNamed(options.GetError().message, path), 1) << options.GetError().message;
  EXPECT_NE(options.GetError().message.find(GetParam().reported), std::string::npos)
      << options.GetError().message;
  EXPECT_EQ(fs::symlink_status(path).type(), kind);

  const engine::Status saved = state::SaveSetting(disk_, directory_, kNew);
  if (!GetParam().reportedBySave) {
    ASSERT_TRUE(saved.Succeeded()) << saved.GetError().message;
    EXPECT_EQ(ReadFile(path), state::Encode(kNew));
  } else {
    ASSERT_TRUE(saved.Failed()) << "replaced";
    EXPECT_NE(saved.GetError().message.find(GetParam().reportedBySave), std::string::npos)
        << saved.GetError().message;
    EXPECT_EQ(TimesNamed(saved.GetError().message, path), 1) << saved.GetError().message;
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    EXPECT_EQ(fs::status(path, nowhere).type(), reached);
  }
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// Beside the settings file, for a link to lead to: a device (the one /dev/null is, made only
// where the test may make devices), a named pipe, a socket or a folder. Where one cannot be
// made, the case is skipped.
void MakeDevice(const std::string& path) {
  static_cast<void>(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)));
}
void MakePipe(const std::string& path) {
  static_cast<void>(::mkfifo(path.c_str(), 0644));
}
void MakeSocket(const std::string& path) {
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (listening < 0) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() < sizeof address.sun_path) {
    std::copy(path.begin(), path.end(), address.sun_path);
    static_cast<void>(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address));
  }
  ::close(listening);  // the socket file stays
}
void MakeFolder(const std::string& path) {
  std::error_code ignored;
  fs::create_directory(path, ignored);
}
// A link at `path` to what `Make` makes beside it; no link where that cannot be made (a
// file system that has no such things may make a plain file instead).
template <void (*Make)(const std::string&)>
void LinkTo(const std::string& path) {
  Make(path + ".thing");
  const fs::file_type made = fs::symlink_status(path + ".thing").type();
  if (made != fs::file_type::not_found && made != fs::file_type::regular)
    fs::create_symlink("Options.txt.thing", path);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StrangeEntry,
    testing::Values(
        StrangeEntryCase{"NamedPipe",
                         [](const std::string& path) {
                           testing_support::Require(::mkfifo(path.c_str(), 0644) == 0,
                                                    "no pipe at " + path);
                         },
                         fs::file_type::fifo, "is a named pipe", "is a named pipe, not a file"},
        StrangeEntryCase{"Device", MakeDevice, fs::file_type::character, "is a device, not a file",
                         "is a device, not a file; only a file is replaced"},
        StrangeEntryCase{"Socket", MakeSocket, fs::file_type::socket, "is a socket, not a file",
                         "is a socket, not a file; only a file is replaced"},
        StrangeEntryCase{"LinkToADevice", LinkTo<MakeDevice>, fs::file_type::symlink,
                         "Options.txt.thing, which is a device, not a file",
                         "which is a device, not a file; only a file is replaced"},
        StrangeEntryCase{"LinkToANamedPipe", LinkTo<MakePipe>, fs::file_type::symlink,
                         "Options.txt.thing, which is a named pipe, not a file",
                         "which is a named pipe, not a file; only a file is replaced"},
        StrangeEntryCase{"LinkToASocket", LinkTo<MakeSocket>, fs::file_type::symlink,
                         "Options.txt.thing, which is a socket, not a file",
                         "which is a socket, not a file; only a file is replaced"},
        StrangeEntryCase{"LinkToAFolder", LinkTo<MakeFolder>, fs::file_type::symlink,
                         "Options.txt.thing, which is a folder, not a file", "Is a directory"},
        StrangeEntryCase{"Folder", [](const std::string& path) { fs::create_directory(path); },
                         fs::file_type::directory, "is a folder", "Is a directory"},
        StrangeEntryCase{
            "LinkToNowhere",
            [](const std::string& path) { fs::create_symlink("gone/Options.txt", path); },
            fs::file_type::symlink, "is a link to gone/Options.txt, which does not exist",
            "is a link to gone/Options.txt, which does not exist"},
        StrangeEntryCase{"LinkToALinkToNowhere",
                         [](const std::string& path) {
                           fs::create_symlink("gone/Options.txt", path + ".hop");
                           fs::create_symlink("Options.txt.hop", path);
                         },
                         fs::file_type::symlink,
                         "is a link to Options.txt.hop, which is a link to gone/Options.txt, "
                         "which does not exist",
                         "which is a link to gone/Options.txt, which does not exist"},
        StrangeEntryCase{"LinkLoop",
                         [](const std::string& path) { fs::create_symlink("Options.txt", path); },
                         fs::file_type::symlink, "is a link that goes round in a loop",
                         "is a link that goes round in a loop"}),
    [](const auto& test) { return std::string(test.param.name); });

// A player who keeps the settings elsewhere and links them in keeps the link: a save replaces
// the file it leads to.
TEST_F(SettingsFolder, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  testing_support::TempFolder elsewhere;
  const std::string target = elsewhere.Path() + "/mine.bin";
  const std::string path = Path(state::kOptionsFile);
  WriteFile(target, state::Encode(kOld));
  fs::create_symlink(target, path);

  const auto options = state::LoadOptionsSetting(disk_, directory_);
  ASSERT_TRUE(options) << options.GetError().message;
  EXPECT_EQ(*options, kOld);
  ASSERT_TRUE(state::SaveSetting(disk_, directory_, kNew).Succeeded());
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::read_symlink(path), target);
  EXPECT_EQ(ReadFile(target), state::Encode(kNew));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator()), 1);
}

}  // namespace
