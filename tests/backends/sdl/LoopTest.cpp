// Opening the window, and the game's loop on the backend's own clock.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "EventInjection.h"
#include "SdlGame.h"
#include "support/TempFolder.h"

namespace {

using namespace sdltest;
using engine::Element;
using engine::PointerAction;
using engine::Screen;
using sdltest::PrintTo;

struct FailureCase {
  const char* name;
  const char* videoDriver;  // nullptr: SDL tries the drivers it has
  const char* assets;
  bool offscreen;
  bool alreadyOpen;
  std::vector<std::string> told;  // what the message must say
};

class CreateFails : public testing::TestWithParam<FailureCase> {};

TEST_P(CreateFails, WithAMessageThatSaysWhy) {
  const FailureCase failure = GetParam();
  ScopedEnvironment driver("SDL_VIDEODRIVER", failure.videoDriver);
  ScopedEnvironment x11("DISPLAY", nullptr);
  ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
  std::unique_ptr<SdlBackend> first;
  if (failure.alreadyOpen) first = std::move(*SdlBackend::Create(OffscreenOptions(450, 800)));

  SdlBackend::Options options = OffscreenOptions(450, 800, failure.assets);
  options.offscreen = failure.offscreen;  // else the driver named above is the one tried
  const auto created = SdlBackend::Create(options);
  ASSERT_FALSE(created);
  for (const std::string& words : failure.told)
    EXPECT_NE(created.GetError().message.find(words), std::string::npos)
        << created.GetError().message;

  // A failure leaves nothing behind that stops the next window from opening.
  first.reset();
  EXPECT_TRUE(SdlBackend::Create(OffscreenOptions(450, 800)));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CreateFails,
    testing::Values(
        FailureCase{"NoDisplay",
                    "no-such-display",
                    TICKROW_ASSETS_DIR,
                    false,
                    false,
                    {"no display", "no-such-display", kNoDisplayHint}},
        // SDL falls back to its offscreen driver, which would show the game to nobody.
        FailureCase{"NoWindowSystem",
                    nullptr,
                    TICKROW_ASSETS_DIR,
                    false,
                    false,
                    {"no display", "DISPLAY", kNoDisplayHint}},
        FailureCase{"NoFonts",
                    "offscreen",
                    "/nonexistent/assets",
                    true,
                    false,
                    {"/nonexistent/assets/fonts/DejaVuSans.ttf"}},
        FailureCase{"AlreadyOpen", "offscreen", TICKROW_ASSETS_DIR, true, true, {"already open"}}),
    CaseName());

struct FitCase {
  const char* name;
  backends::sdl::WindowSize room;
  backends::sdl::WindowSize fitted;
};

class WindowFit : public testing::TestWithParam<FitCase> {};

// The window asked for, 450 x 800, on screens of several sizes: whole where it fits, else as
// large as fits in the same shape, never below the smallest window.
TEST_P(WindowFit, KeepsTheShapeWithinTheRoomAndTheMinimum) {
  const FitCase& c = GetParam();
  EXPECT_EQ(backends::sdl::FittedWindow({450, 800}, c.room), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         testing::Values(FitCase{"FullHd", {1920, 1032}, {450, 800}},
                                         FitCase{"JustRoom", {450, 800}, {450, 800}},
                                         FitCase{"Laptop", {1366, 720}, {405, 720}},
                                         FitCase{"SmallLaptop", {1280, 624}, {351, 624}},
                                         FitCase{"NarrowAndTall", {400, 1000}, {400, 711}},
                                         FitCase{"TooSmall", {640, 400}, {309, 549}}),
                         CaseName());

// Quits from a timed operation, long after anything moved.
class QuitLater : public engine::Behaviour {
 public:
  void OnStart() override { Later(); }

 private:
  engine::Operation Later() {
    co_await engine::Wait(700);
    GetEngine().Quit();
  }
};

TEST(Loop, RunsFramesForInputAndEndsWhenTheWindowCloses) {
  SdlGame game(450, 800, SdlGame::Time::Backend);
  int presses = 0;
  game.Start([&](Screen& screen) {
    Element& button = screen.AddRoot("Button");
    button.SetSize({200, 100});
    button.AddImage();
    button.AddButton().onPress = [&] { ++presses; };
  });
  const Vec2 centre = game.backend->WindowPointOf({0, 0});
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Down, centre).Succeeded());
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Up, centre).Succeeded());
  ASSERT_TRUE(PushQuit().Succeeded());
  game.backend->Run(*game.engine);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(game.engine->QuitRequested());
  EXPECT_GT(FindInk(*game.backend->TakeScreenshot(), kCanvasColor).count, 0);  // it was drawn
}

TEST(Loop, ATimedOperationWakesTheLoopAndFramesStaySixtiethsApart) {
  SdlGame game(450, 800, SdlGame::Time::Backend);
  game.Start([](Screen& screen) { screen.AddRoot("Root").AddBehaviour<QuitLater>(); });
  const std::uint64_t framesBefore = game.engine->FrameCount();
  const engine::TimePoint start = game.engine->Now();
  game.backend->Run(*game.engine);
  ASSERT_TRUE(game.engine->QuitRequested());
  const engine::Duration ran = game.engine->Now() - start;
  EXPECT_GE(ran, engine::Milliseconds(700));
  // Frames are never closer than 1/60 s: however fast the computer, no more fit in the time.
  const std::uint64_t frames = game.engine->FrameCount() - framesBefore;
  EXPECT_LE(frames, static_cast<std::uint64_t>(ran / std::chrono::microseconds(16667)) + 1);
}

// Quits in the first frame that draws with reduced motion, or after a long while without.
class QuitOnReducedMotion : public engine::Behaviour {
 public:
  bool gaveUp = false;
  void OnStart() override { GiveUpLater(); }
  void OnFrame() override {
    if (GetEngine().ReducedMotion()) GetEngine().Quit();
  }

 private:
  engine::Operation GiveUpLater() {
    co_await engine::Wait(20000);
    gaveUp = true;
    GetEngine().Quit();
  }
};

struct MotionCase {
  const char* name;
  const char* gsettingsSays;  // nullptr: the desktop's setting is not read
  bool askedOnTheCommandLine;
};

class ReducedMotion : public testing::TestWithParam<MotionCase> {};

// Reduced motion reaches the engine from the command line at once, and from the desktop's
// setting when its reading wakes the loop, with nothing else for the loop to do meanwhile.
TEST_P(ReducedMotion, ReachesTheEngineFromWhereItWasAskedFor) {
  const MotionCase& c = GetParam();
  testing_support::TempFolder folder;
  SdlBackend::Options options = OffscreenOptions(450, 800);
  options.reducedMotion = c.askedOnTheCommandLine;
  if (c.gsettingsSays) {
    const std::string program = folder.Path() + "/gsettings";
    std::ofstream(program) << "#!/bin/sh\necho " << c.gsettingsSays << "\n";
    chmod(program.c_str(), 0755);
    options.desktopMotion = backends::sdl::DesktopMotion::Sources{program, {}};
  }
  SdlGame game(options, SdlGame::Time::Backend);
  QuitOnReducedMotion* watch = nullptr;
  game.Start(
      [&](Screen& screen) { watch = &screen.AddRoot("Root").AddBehaviour<QuitOnReducedMotion>(); });
  EXPECT_FALSE(game.engine->ReducedMotion()) << "nothing is told before the loop runs";
  game.backend->Run(*game.engine);
  EXPECT_TRUE(game.engine->ReducedMotion());
  EXPECT_FALSE(watch->gaveUp);
}

INSTANTIATE_TEST_SUITE_P(Sources, ReducedMotion,
                         testing::Values(MotionCase{"TheDesktopTurnsAnimationsOff", "false", false},
                                         MotionCase{"TheCommandLineAsks", "true", true},
                                         MotionCase{"TheCommandLineAsksWithoutADesktop", nullptr,
                                                    true}),
                         CaseName());

// Where neither asks, motion stays as it is once the desktop has answered.
TEST(ReducedMotion, StaysOffWhereTheDesktopKeepsAnimationsOn) {
  testing_support::TempFolder folder;
  const std::string program = folder.Path() + "/gsettings";
  const std::string asked = folder.Path() + "/asked";
  std::ofstream(program) << "#!/bin/sh\necho true\ntouch '" << asked << "'\n";
  chmod(program.c_str(), 0755);
  SdlBackend::Options options = OffscreenOptions(450, 800);
  options.desktopMotion = backends::sdl::DesktopMotion::Sources{program, {}};
  SdlGame game(options, SdlGame::Time::Backend);
  game.Start([](Screen& screen) { screen.AddRoot("Root").AddBehaviour<QuitLater>(); });
  game.backend->Run(*game.engine);  // 0.7 s, by which the desktop has long answered
  EXPECT_TRUE(std::filesystem::exists(asked)) << "the desktop was asked";
  EXPECT_FALSE(game.engine->ReducedMotion());
}

}  // namespace
