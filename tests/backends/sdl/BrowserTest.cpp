// The desktop's browser through its opener: an opener that cannot be started fails at once, one
// that ends with a failure is told later, through the game's loop, and the address reaches it
// as it is, with no shell between.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "SdlGame.h"
#include "support/TempFolder.h"

namespace {

using namespace sdltest;
using backends::sdl::SystemBrowser;
using sdltest::PrintTo;

// An address that a shell, were one to read it, would split, cut and substitute in.
constexpr const char* kAddress = "file:///tmp/a%20b/policy.html?x=1; echo $(echo q) 'q'";

// A folder to stand for PATH, holding an opener made of `script` (none when empty) that may
// be run or, not `executable`, only read.
class Opener {
 public:
  explicit Opener(const std::string& script, bool executable = true) {
    if (script.empty()) return;
    const std::string path = folder_.Path() + "/xdg-open";
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), executable ? 0755 : 0644);
  }
  const std::string& Folder() const { return folder_.Path(); }
  std::string Read(const char* file) const {
    std::ifstream in(folder_.Path() + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  testing_support::TempFolder folder_;
};

// A browser whose openers' ends are waited for by the test itself.
class WatchedBrowser {
 public:
  WatchedBrowser()
      : browser([this] {
          const std::lock_guard lock(mutex_);
          ++wakes_;
          woken_.notify_all();
        }) {}

  // Until every opener has ended and been told, within a deadline.
  bool AllEnded() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (browser.Running() > 0) {
      std::unique_lock lock(mutex_);
      if (!woken_.wait_until(lock, deadline, [this] { return wakes_ > 0; })) return false;
      --wakes_;
      lock.unlock();
      browser.TellFailures();
    }
    return true;
  }

  SystemBrowser browser;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  int wakes_ = 0;
};

struct OpenerCase {
  const char* name;
  std::string script;  // the opener; none when empty
  bool executable;
  bool failsAtOnce;     // it cannot be started
  const char* failure;  // what the failure says besides the address; nothing for none
};

// The start of an opener that writes down its arguments, one a line, beside itself.
const std::string kWritesItsArguments = "cd \"${0%/*}\"; printf '%s\\n' \"$@\" >arguments; ";

class Opening : public testing::TestWithParam<OpenerCase> {};

TEST_P(Opening, TellsAFailureAtOnceOrWhenTheOpenerEnds) {
  const OpenerCase& c = GetParam();
  const Opener opener(c.script, c.executable);
  ScopedEnvironment path("PATH", opener.Folder().c_str());
  WatchedBrowser watched;
  std::vector<std::string> failures;
  watched.browser.Open(kAddress,
                       [&](const engine::Error& error) { failures.push_back(error.message); });
  EXPECT_EQ(failures.size(), c.failsAtOnce ? 1u : 0u);
  ASSERT_TRUE(watched.AllEnded()) << "the opener did not end";

  if (!c.failure) {
    EXPECT_TRUE(failures.empty()) << failures.front();
  } else {
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find(kAddress), std::string::npos) << failures.front();
    EXPECT_NE(failures.front().find(c.failure), std::string::npos) << failures.front();
  }
  // The opener had the address as its one argument, exactly as it was.
  if (!c.failsAtOnce) {
    EXPECT_EQ(opener.Read("arguments"), std::string(kAddress) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Openers, Opening,
    testing::Values(
        OpenerCase{"NoOpenerOnThePath", "", true, true, "cannot start xdg-open"},
        OpenerCase{"OpenerNotExecutable", "exit 0", false, true, "cannot start xdg-open"},
        OpenerCase{"OpenerFindsNoBrowser", kWritesItsArguments + "exit 3", true, false,
                   "xdg-open ended with status 3"},
        OpenerCase{"OpenerKilled", kWritesItsArguments + "kill -9 $$", true, false,
                   "xdg-open was ended by signal 9"},
        OpenerCase{"BrowserOpens", kWritesItsArguments + "exit 0", true, false, nullptr}),
    CaseName());

// Opens the address at its start and quits when the browser's failure is told; gives up after
// a while, so that a failure never told ends the test rather than hangs it.
class OpenThenQuit : public engine::Behaviour {
 public:
  std::vector<std::string> failures;

  void OnStart() override {
    GetEngine().OpenUrl(kAddress, [this](const engine::Error& error) {
      failures.push_back(error.message);
      GetEngine().Quit();
    });
    GiveUp();
  }

 private:
  engine::Operation GiveUp() {
    co_await engine::Wait(30000);
    GetEngine().Quit();
  }
};

// Nothing moves and no input comes: the opener's end alone wakes the loop, whose next frame
// sees the failure.
TEST(Browser, AnOpenerThatFailsLaterWakesTheGamesLoop) {
  const Opener opener("exit 3");
  ScopedEnvironment path("PATH", opener.Folder().c_str());
  SdlGame game(450, 800, SdlGame::Time::Backend);
  OpenThenQuit* script = nullptr;
  game.Start([&](engine::Screen& screen) {
    script = &screen.AddRoot("Root").AddBehaviour<OpenThenQuit>();
  });
  game.backend->Run(*game.engine);
  ASSERT_EQ(script->failures.size(), 1u);
  EXPECT_NE(script->failures.front().find("status 3"), std::string::npos)
      << script->failures.front();
  EXPECT_EQ(game.backend->GetBrowser().Running(), 0u);
}

}  // namespace
