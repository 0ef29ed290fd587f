#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "backends/headless/HeadlessGame.h"

namespace {

using backends::headless::HeadlessGame;
using engine::Behaviour;
using engine::Element;
using engine::Engine;
using engine::Operation;
using engine::Screen;
using engine::Wait;

// Writes every call it gets into a shared log, as "name:step".
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnCreate() override { log_.push_back(name_ + ":create"); }
  void OnStart() override { log_.push_back(name_ + ":start"); }
  void OnFrame() override { log_.push_back(name_ + ":frame"); }
  void OnQuit() override { log_.push_back(name_ + ":quit"); }
  void OnSuspend() override { log_.push_back(name_ + ":suspend"); }

  Operation Later(std::int64_t ms, std::string what) {
    co_await Wait(ms);
    log_.push_back(name_ + ":" + what);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Destroys its own object when another one is already published: the game's rule for the
// objects that live for the whole run.
class Singleton : public Behaviour {
 public:
  explicit Singleton(std::vector<std::string>& log) : log_(log) {}
  ~Singleton() override {
    if (published == this) published = nullptr;
  }
  void OnCreate() override { engine::PublishFirstInstance(published, *this); }
  void OnStart() override { log_.push_back("singleton:start"); }
  void OnFrame() override { log_.push_back("singleton:frame"); }
  int value = 0;
  static Singleton* published;

 private:
  std::vector<std::string>& log_;
};
Singleton* Singleton::published = nullptr;

class EngineTest : public testing::Test {
 protected:
  EngineTest() : game("/nonexistent") {
    Engine& engine = game.GetEngine();
    for (const char* name : {"First", "Second", "Top"}) {
      engine.RegisterScreen(name, [this, name = std::string(name)](Screen& screen) {
        screen.AddRoot("State").AddBehaviour<Singleton>(log);
        Element& root = screen.AddRoot(name + "Root");
        root.AddBehaviour<Recorder>(log, name);
        Element& button = root.AddChild(name + "Button");
        button.SetSize({200, 100});
        button.AddButton().onPress = [this, name] { log.push_back(name + ":press"); };
        if (name == "Top") {
          // A full-screen panel under the top screen's button covers everything below.
          root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
          root.AddImage();
          button.SetAnchoredPosition({0, 300});
        }
      });
    }
  }

  Recorder& RecorderOf(const char* screen) {
    return game.Get(std::string(screen) + "Root").GetBehaviour<Recorder>();
  }

  void Clear() { log.clear(); }

  std::vector<std::string> log;
  HeadlessGame game;
};

using Log = std::vector<std::string>;

TEST_F(EngineTest, LoadsWaitForTheFixedPointAndCreationPrecedesStart) {
  game.GetEngine().LoadScreen("First");
  EXPECT_TRUE(game.GetEngine().LoadedScreens().empty());
  game.Frame();
  EXPECT_EQ(game.GetEngine().LoadedScreens(), (std::vector<std::string>{"First"}));
  EXPECT_EQ(log, (Log{"First:create", "singleton:start", "First:start"}));
  Clear();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame"}));
}

// The quit steps come once, after every operation of the frame in which quitting was asked
// for, so a screen above the one that asked still has its frame first.
TEST_F(EngineTest, QuitStepsRunOnceAfterTheFrameInWhichQuittingWasAskedFor) {
  Engine& engine = game.GetEngine();
  game.Start("First");
  engine.LoadScreenOnTop("Top");
  game.Frame();
  game.Get("TopButton").GetButton().onPress = [&] {
    log.push_back("Top:press");
    engine.Quit();
  };
  Clear();
  game.Press("TopButton");
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_EQ(log, (Log{"Top:press", "singleton:frame", "First:frame", "Top:frame", "First:quit",
                      "Top:quit"}));
  Clear();
  engine.Quit();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame", "Top:frame"}));
}

// Quits in a step that runs at the frame's fixed point, as a screen's behaviour may.
class Quitter : public Behaviour {
 public:
  enum class Step { Creation, Start };
  explicit Quitter(Step step) : step_(step) {}
  void OnCreate() override {
    if (step_ == Step::Creation) GetEngine().Quit();
  }
  void OnStart() override {
    if (step_ == Step::Start) GetEngine().Quit();
  }

 private:
  Step step_;
};

// Quitting asked for while a screen loads, in its set-up or in a creation or start step, still
// runs every quit step in that frame, the new screen's too: a backend stops after it.
TEST_F(EngineTest, QuittingWhileAScreenLoadsRunsTheQuitStepsInThatFrame) {
  const std::pair<const char*, std::function<void(Screen&)>> askers[] = {
      {"set-up", [](Screen& screen) { screen.GetEngine().Quit(); }},
      {"creation",
       [](Screen& screen) {
         screen.AddRoot("Quitter").AddBehaviour<Quitter>(Quitter::Step::Creation);
       }},
      {"start",
       [](Screen& screen) {
         screen.AddRoot("Quitter").AddBehaviour<Quitter>(Quitter::Step::Start);
       }},
  };
  for (const auto& asker : askers) {
    SCOPED_TRACE(asker.first);
    const std::function<void(Screen&)>& ask = asker.second;
    HeadlessGame quitting("/nonexistent");
    Engine& engine = quitting.GetEngine();
    engine.RegisterScreen("First", [this](Screen& screen) {
      screen.AddRoot("FirstRoot").AddBehaviour<Recorder>(log, "First");
    });
    engine.RegisterScreen("Quitting", [this, &ask](Screen& screen) {
      screen.AddRoot("QuittingRoot").AddBehaviour<Recorder>(log, "Quitting");
      ask(screen);
    });
    quitting.Start("First");
    engine.LoadScreenOnTop("Quitting");
    Clear();
    quitting.Frame();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(log, (Log{"First:frame", "Quitting:create", "Quitting:start", "First:quit",
                        "Quitting:quit"}));
  }
}

TEST_F(EngineTest, ClosingTheWindowRunsTheQuitSteps) {
  game.Start("First");
  Clear();
  game.GetEngine().QueueInput(engine::QuitEvent{});
  game.Frame();
  EXPECT_TRUE(game.GetEngine().QuitRequested());
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame", "First:quit"}));
}

TEST_F(EngineTest, SuspendStepsRunInTheNextFrameOnlyAndTheGameGoesOn) {
  game.Start("First");
  Clear();
  game.GetEngine().Suspend();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame", "First:suspend"}));
  EXPECT_FALSE(game.GetEngine().QuitRequested());
  Clear();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame"}));
}

TEST_F(EngineTest, ASecondInstanceDestroyedInItsCreationGetsNoFurtherCalls) {
  game.Start("First");
  Singleton::published->value = 7;
  Singleton* first = Singleton::published;
  game.GetEngine().LoadScreen("Second");
  Clear();
  game.Frame();
  // The kept one still runs; the new one never starts.
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame", "Second:create", "Second:start"}));
  Clear();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "Second:frame"}));
  EXPECT_EQ(Singleton::published, first);
  EXPECT_EQ(Singleton::published->value, 7);
  EXPECT_EQ(&game.Get("State"), &first->Object());  // found by name among the kept objects
}

TEST_F(EngineTest, AScreenOnTopKeepsTheOneBelowRunningAndItsNamesAreFound) {
  game.Start("First");
  game.GetEngine().LoadScreenOnTop("Top");
  game.Frame();
  Clear();
  game.Frame();
  EXPECT_EQ(log, (Log{"singleton:frame", "First:frame", "Top:frame"}));
  EXPECT_NE(game.Find("TopButton"), nullptr);
  EXPECT_NE(game.Find("FirstButton"), nullptr);

  game.GetEngine().UnloadScreen("Top");
  EXPECT_NE(game.Find("TopButton"), nullptr);  // until the fixed point
  game.Frame();
  EXPECT_EQ(game.Find("TopButton"), nullptr);
  EXPECT_EQ(game.GetEngine().LoadedScreens(), (std::vector<std::string>{"First"}));
}

TEST_F(EngineTest, AWaitResumesInTheFirstFrameAtOrAfterItsEndAndNeverEarlier) {
  game.Start("First");
  game.Advance(5);
  RecorderOf("First").Later(200, "done");
  game.Advance(199);
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:done"), 0);
  game.Advance(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:done"), 1);
  // Resumed at the timers step, before this frame's per-frame calls.
  EXPECT_EQ(log[log.size() - 3], "First:done");

  RecorderOf("First").Later(200, "late");
  game.Advance(350);  // a long frame: resumed once, in it
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:late"), 1);
}

TEST_F(EngineTest, WaitsThatEndInTheSameFrameResumeEarliestFirst) {
  game.Start("First");
  Recorder& recorder = RecorderOf("First");
  recorder.Later(300, "300 from 0");
  game.Advance(50);
  recorder.Later(250, "250 from 50");  // ends with the first: the one that began waiting first
  recorder.Later(100, "100 from 50");  // ends first, though it began waiting last
  Clear();
  game.Advance(350);  // one long frame in which all three have ended
  EXPECT_EQ(log, (Log{"First:100 from 50", "First:300 from 0", "First:250 from 50",
                      "singleton:frame", "First:frame"}));
}

// After a rest the engine may sleep for seconds; what moves in the frame that wakes it moves by
// one frame, not by the time slept. While awake, a frame counts the time that has passed.
TEST_F(EngineTest, TheFirstFrameAfterARestCountsAsOneFramesLength) {
  game.Start("First");
  game.Play(1000);
  ASSERT_EQ(game.GetEngine().NextWake(), std::nullopt);  // at rest
  const float oneFrame = std::chrono::duration<float>(engine::kFrameInterval).count();
  game.Advance(5000);
  EXPECT_FLOAT_EQ(game.GetEngine().FrameSeconds(), oneFrame);
  game.Press("FirstButton");  // awake now
  game.Advance(40);
  EXPECT_FLOAT_EQ(game.GetEngine().FrameSeconds(), 0.040f);
}

TEST_F(EngineTest, WaitsDieWithTheirOwnerTheirScreenOrACancel) {
  game.Start("First");
  RecorderOf("First").Later(100, "unloaded");
  game.GetEngine().LoadScreen("Second");
  game.Frame();
  RecorderOf("Second").Later(100, "cancelled");
  RecorderOf("Second").CancelOperations();
  Element& root = game.Get("SecondRoot");
  RecorderOf("Second").Later(100, "destroyed");
  game.GetEngine().Destroy(root);
  game.Advance(500);
  for (const char* what : {"First:unloaded", "Second:cancelled", "Second:destroyed"})
    EXPECT_EQ(std::count(log.begin(), log.end(), what), 0) << what;
  EXPECT_EQ(game.GetEngine().GetScheduler().Waiting(), 0u);
}

TEST_F(EngineTest, PressesDuringAWaitAreDelivered) {
  game.Start("First");
  RecorderOf("First").Later(200, "done");
  game.Advance(50);
  game.Press("FirstButton");
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:press"), 1);
  game.Advance(150);
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:done"), 1);
}

TEST_F(EngineTest, OnlyAShownUncoveredInteractableButtonInViewTakesAPress) {
  game.Start("First");
  Element& button = game.Get("FirstButton");
  const auto presses = [&] { return std::count(log.begin(), log.end(), "First:press"); };

  game.Press("FirstButton");
  EXPECT_EQ(presses(), 1);
  button.GetButton().interactable = false;
  game.Press("FirstButton");
  button.GetButton().interactable = true;
  button.SetShown(false);
  game.Press("FirstButton");
  button.SetShown(true);
  button.SetWorldPosition({5000, 40, 0});
  game.Press("FirstButton");
  button.SetWorldPosition({0, 0, 0});
  EXPECT_EQ(presses(), 1);

  game.GetEngine().LoadScreenOnTop("Top");
  game.Frame();
  game.Press("FirstButton");  // under the top screen's panel
  EXPECT_EQ(presses(), 1);
  game.Press("TopButton");
  EXPECT_EQ(std::count(log.begin(), log.end(), "Top:press"), 1);

  EXPECT_THROW(game.Press("NoSuchButton"), std::logic_error);
}

TEST_F(EngineTest, APressNeedsTheReleaseOnTheSameButton) {
  game.Start("First");
  engine::Engine& engine = game.GetEngine();
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Down, {0, 0}});
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Up, {0, 400}});
  game.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "First:press"), 0);
}

// An error type of a library's own, not a standard exception.
struct LibraryFault {
  int code;
};

// Throws what it is given, in its first frame and when a timed operation of its own ends.
class Thrower : public Behaviour {
 public:
  explicit Thrower(std::function<void()> toss) : toss_(std::move(toss)) {}
  void OnFrame() override {
    if (std::exchange(first_, false)) toss_();
  }
  Operation TossLater() {
    co_await Wait(100);
    toss_();
  }

 private:
  std::function<void()> toss_;
  bool first_ = true;
};

struct ThrownCase {
  const char* name;
  std::function<void()> toss;
  const char* said;        // what the report says of it
  bool typeNamed = false;  // `said` is the name of its type
};

// Where the compiler keeps the type of the exception being handled (not in the browser
// build), a report names it.
#ifdef __EMSCRIPTEN__
constexpr bool kExceptionTypesNamed = false;
#else
constexpr bool kExceptionTypesNamed = true;
#endif

class ThrownError : public testing::TestWithParam<ThrownCase> {};

// Whatever a behaviour's step, a timed operation or a screen's set-up throws is caught and
// reported, saying what the error says of itself or at least its type, and the game goes on.
TEST_P(ThrownError, IsReportedAndTheGameGoesOn) {
  HeadlessGame game("/nonexistent");
  Engine& engine = game.GetEngine();
  engine.RegisterScreen("Host", [](Screen& screen) {
    screen.AddRoot("Thrower").AddBehaviour<Thrower>(GetParam().toss);
  });
  engine.RegisterScreen("Broken", [](Screen&) { GetParam().toss(); });
  const std::string said =
      GetParam().typeNamed && !kExceptionTypesNamed ? "an error of unknown type" : GetParam().said;

  game.Start("Host");
  game.Frame();
  ASSERT_EQ(game.errors.size(), 1u);
  EXPECT_EQ(game.errors[0], "frame of \"Thrower\": " + said);

  game.Get("Thrower").GetBehaviour<Thrower>().TossLater();
  game.Advance(100);
  ASSERT_EQ(game.errors.size(), 2u);
  EXPECT_EQ(game.errors[1], said);

  engine.LoadScreenOnTop("Broken");
  game.Frame();
  ASSERT_EQ(game.errors.size(), 3u);
  EXPECT_EQ(game.errors[2], "set-up of screen \"Broken\": " + said);
  game.Frame();
  EXPECT_EQ(engine.LoadedScreens(), std::vector<std::string>{"Host"});
  EXPECT_EQ(game.errors.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ThrownError,
    testing::Values(ThrownCase{"StandardException",
                               [] { throw std::runtime_error("the board is missing"); },
                               "the board is missing"},
                    ThrownCase{"Text", [] { throw "no such cell"; }, "no such cell"},
                    ThrownCase{"Number", [] { throw 42; }, "an error of type int", true},
                    ThrownCase{"TypeOfItsOwn", [] { throw LibraryFault{7}; },
                               "an error of type (anonymous namespace)::LibraryFault", true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ElementLayout, LocalWorldAndAnchoredPositionsAgree) {
  HeadlessGame game("/nonexistent");
  game.GetEngine().RegisterScreen("Layout", [](Screen& screen) {
    Element& panel = screen.AddRoot("Panel");
    panel.SetSize({400, 200});
    panel.SetAnchoredPosition({-100, 300});
    Element& corner = panel.AddChild("Corner");
    corner.SetAnchor({1, 0});  // the panel's bottom-right corner
    corner.SetAnchoredPosition({-20, 10});
  });
  game.Start("Layout");
  Element& corner = game.Get("Corner");
  EXPECT_EQ(corner.LocalPosition(), (engine::Vec3{180, -90, 0}));
  EXPECT_EQ(corner.WorldPosition(), (engine::Vec3{80, 210, 0}));
  corner.SetWorldPosition({5000, 40, 0});
  EXPECT_EQ(corner.LocalPosition(), (engine::Vec3{5100, -260, 0}));
  EXPECT_EQ(corner.AnchoredPosition(), (engine::Vec2{4900, -160}));
  corner.SetLocalPosition({0, 0, 3});
  EXPECT_EQ(corner.WorldPosition(), (engine::Vec3{-100, 300, 3}));
}

}  // namespace
