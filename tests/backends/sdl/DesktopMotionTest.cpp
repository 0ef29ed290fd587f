// The desktop's own setting for reduced motion: what its two sources say, read in the
// background from a gsettings and settings files of the test's own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "backends/sdl/DesktopMotion.h"
#include "support/TempFolder.h"

namespace {

using backends::sdl::AnimationsInGsettings;
using backends::sdl::AnimationsInSettingsIni;
using backends::sdl::DesktopMotion;

struct IniCase {
  const char* name;
  const char* text;
  std::optional<bool> on;
};

class SettingsIni : public testing::TestWithParam<IniCase> {};

TEST_P(SettingsIni, SaysWhetherAnimationsAreOn) {
  EXPECT_EQ(AnimationsInSettingsIni(GetParam().text), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsIni,
    testing::Values(
        IniCase{"Off", "[Settings]\ngtk-enable-animations=false\n", false},
        IniCase{"OffAsANumber",
                "[Settings]\r\ngtk-theme-name=Adwaita\r\ngtk-enable-animations=0\r\n", false},
        IniCase{"On", "[Settings]\ngtk-enable-animations=true", true},
        IniCase{"SpacedOut", "  [Settings]\n  gtk-enable-animations  =  false  \n", false},
        IniCase{"TheLastOneCounts",
                "[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=true\n", true},
        IniCase{"InAnotherGroup", "[Other]\ngtk-enable-animations=false\n", std::nullopt},
        IniCase{"OutsideAnyGroup", "gtk-enable-animations=false\n", std::nullopt},
        IniCase{"CommentedOut", "[Settings]\n# gtk-enable-animations=false\n", std::nullopt},
        IniCase{"ALongerName", "[Settings]\ngtk-enable-animations-x=false\n", std::nullopt},
        IniCase{"NoClearValue", "[Settings]\ngtk-enable-animations=maybe\n", std::nullopt},
        IniCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<IniCase>& c) { return std::string(c.param.name); });

TEST(Gsettings, SaysWhetherAnimationsAreOnInItsOneWord) {
  EXPECT_EQ(AnimationsInGsettings("true\n"), true);
  EXPECT_EQ(AnimationsInGsettings("false\n"), false);
  EXPECT_EQ(AnimationsInGsettings(""), std::nullopt);
  EXPECT_EQ(AnimationsInGsettings("No such schema “org.gnome.desktop.interface”\n"), std::nullopt);
}

TEST(DesktopMotionSources, AreTheUsersOwnGtkSettings) {
  const std::map<std::string, const char*> withConfig{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}};
  const std::map<std::string, const char*> homeOnly{{"HOME", "/h"}};
  const std::map<std::string, const char*> relative{{"XDG_CONFIG_HOME", "c"}, {"HOME", "/h"}};
  const auto of = [](const std::map<std::string, const char*>& environment) {
    return DesktopMotion::OfDesktop([&](const char* name) -> const char* {
             const auto found = environment.find(name);
             return found == environment.end() ? nullptr : found->second;
           })
        .settingsFiles;
  };
  using Files = std::vector<std::string>;
  EXPECT_EQ(of(withConfig), (Files{"/c/gtk-3.0/settings.ini", "/c/gtk-4.0/settings.ini"}));
  EXPECT_EQ(of(homeOnly),
            (Files{"/h/.config/gtk-3.0/settings.ini", "/h/.config/gtk-4.0/settings.ini"}));
  // A relative folder is not one the desktop names; HOME's is taken as if it were unset.
  EXPECT_EQ(of(relative),
            (Files{"/h/.config/gtk-3.0/settings.ini", "/h/.config/gtk-4.0/settings.ini"}));
  EXPECT_TRUE(of({}).empty());
}

// A reader of a desktop made in a folder: a gsettings that runs `script`, and settings files.
class Desktop : public testing::Test {
 protected:
  // Each in a file of its own.
  std::string Gsettings(const std::string& script) {
    const std::string path = folder.Path() + "/gsettings-" + std::to_string(programs++);
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string SettingsFile(const std::string& name, const std::string& text) {
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  // The answer, waited for as the loop does: it is taken once the reader has woken it.
  std::optional<bool> Answer(DesktopMotion::Sources sources) {
    DesktopMotion reader(std::move(sources), [this] {
      const std::lock_guard lock(mutex);
      woken = true;
      changed.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, std::chrono::seconds(30), [this] { return woken; }))
      return std::nullopt;
    lock.unlock();
    const std::optional<bool> reduced = reader.Take();
    EXPECT_EQ(reader.Take(), std::nullopt) << "it is taken once";
    return reduced;
  }

  testing_support::TempFolder folder;
  int programs = 0;
  std::mutex mutex;
  std::condition_variable changed;
  bool woken = false;
};

TEST_F(Desktop, AsksForReducedMotionWhereEitherSettingTurnsAnimationsOff) {
  const std::string on = SettingsFile("on.ini", "[Settings]\ngtk-enable-animations=true\n");
  const std::string off = SettingsFile("off.ini", "[Settings]\ngtk-enable-animations=false\n");
  const std::string missing = folder.Path() + "/missing.ini";
  struct Case {
    const char* name;
    std::string gsettings;
    std::vector<std::string> files;
    bool reduced;
  };
  const std::vector<Case> cases{
      {"GnomeOff", Gsettings("echo false"), {missing}, true},
      {"GnomeOn", Gsettings("echo true"), {on}, false},
      {"GtkOffGnomeOn", Gsettings("echo true"), {on, off}, true},
      // No GNOME: gsettings fails (no such schema), or is not there at all.
      {"NoSchemaGtkOff", Gsettings("echo 'No such schema' >&2; exit 1"), {off}, true},
      {"NoGsettings", folder.Path() + "/no-such-program", {missing}, false},
      {"GsettingsSaysNothingClear", Gsettings("echo maybe"), {}, false},
      {"NotAsked", "", {off}, true},
      // Something other than a plain file is not read: a named pipe would never end.
      {"APipe", Gsettings("echo true"), {folder.Path() + "/pipe"}, false},
  };
  mkfifo((folder.Path() + "/pipe").c_str(), 0600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    woken = false;
    EXPECT_EQ(Answer({c.gsettings, c.files}), c.reduced);
  }
}

// A gsettings that never answers holds nothing: the reader goes without waiting for it, and
// ends it.
TEST_F(Desktop, AGsettingsThatHangsIsEndedWhenTheReaderGoes) {
  const std::string pidFile = folder.Path() + "/pid";
  const std::string program = Gsettings("echo $$ > '" + pidFile + "'; exec sleep 600");
  pid_t pid = 0;
  {
    DesktopMotion reader({program, {}}, [] {});
    for (int i = 0; i < 3000 && pid == 0; ++i) {
      std::ifstream(pidFile) >> pid;
      if (pid == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(pid, 0) << "the fake gsettings never ran";
    EXPECT_EQ(reader.Take(), std::nullopt) << "no answer yet";
  }
  bool ended = false;
  for (int i = 0; i < 3000 && !ended; ++i) {
    ended = kill(pid, 0) != 0;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);
}

}  // namespace
