// The frames of what moves on the game's screens: the knob of an options switch sliding to its
// other side (0.2 s), a button's tint fading as the pointer comes onto it or leaves it
// (0.1 s), and the game's own motions: the mark to move shown under the pointer and pressed in,
// marks set down, a won line drawn in and beating, the result card rising (GameMotions), and
// screens fading into each other (ScreenFades). They are drawn through the real backend, in a
// window on the display when there is one (offscreen otherwise), on each renderer, at the
// window's opening size, at full HD and at 4K. One benchmark iteration is one frame at 60 a
// second: the engine's frame, its draw list, painting it and showing it. Beside the median,
// the slowest frame of a run and the frames over 16.7 ms (FrameTimes.h).
//
// The *Settles benchmarks measure what comes after the motion: one iteration is a slide, a
// fade, a computer's reply or a won game, and then the frames the game goes on running, as its
// loop runs them, until it rests. Their counters: frames_after and ms_after, the frames and the
// game's time from the frame in which the motion ended to the last frame before the rest, and
// wall_ms_after, what those frames cost; frames_moving, ms_moving and wall_ms_moving, the same
// of the motion itself, so that wall_ms_moving / ms_moving is the share of a processor core
// the motion keeps busy.
//   animation_bench [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "backends/headless/HeadlessGame.h"
#include "backends/sdl/SdlBackend.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Layout.h"
#include "screens/Screens.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "support/TempFolder.h"

namespace {

using backends::sdl::Renderer;
using backends::sdl::SdlBackend;
using engine::PointerAction;
using engine::PointerEvent;

constexpr auto kFrame = std::chrono::microseconds(16667);

// The real screens on the engine with a fake clock, the start screen up and its privacy
// notice closed, drawn by a backend of the renderer and size asked for.
class Scene {
 public:
  Scene(Renderer renderer, int width, int height) {
    SdlBackend::Options options;
    options.assetsDirectory = TICKROW_ASSETS;
    options.windowWidth = width;
    options.windowHeight = height;
    const char* display = std::getenv("DISPLAY");
    options.offscreen = !display || !*display;
    options.renderer = renderer;
    auto created = SdlBackend::Create(options);
    if (!created) throw std::runtime_error(created.GetError().message);
    backend_ = std::move(*created);

    game_ = std::make_unique<backends::headless::HeadlessGame>(folder_.Path());
    network_ = std::make_unique<houseads::LocalAdNetwork>(game_->GetEngine());
    game_->GetEngine().SetAdNetwork(*network_);
    screens::RegisterScreens(game_->GetEngine(), {"file:///dev/null"});
    game_->Start("StartView");
    game_->Press("PrivacyCloseButton");
    Frame();  // every picture and text of the screen made once, as in the game's first frame
  }

  backends::headless::HeadlessGame& Game() { return *game_; }
  // Where a benchmark that goes through steps is, from one of its runs to the next.
  std::size_t step = 0;

  // The player's pointer at an element's centre, taken in the next frame.
  void Pointer(PointerAction action, const std::string& element) {
    game_->GetEngine().QueueInput(PointerEvent{action, game_->Get(element).WorldRect().centre});
  }
  void PointerAway() { game_->GetEngine().QueueInput(PointerEvent{PointerAction::Move, {0, 600}}); }

  // One frame 1/60 s after the last one, drawn and shown, the clock moved before it.
  void Frame() {
    game_->clock.Advance(kFrame);
    DrawFrame();
  }
  void DrawFrame() {
    game_->GetEngine().RunFrame();
    backend_->Draw(game_->GetEngine().BuildDrawList());
  }

  // Frames as the game's loop runs them: what the slide, fade or reply left moving, until
  // `moving` says it has stopped, and the frames after that, counted and timed, until the
  // engine rests (it wants no frame within the next 1/60 s).
  struct Settled {
    int frames = 0;
    engine::Duration took{};  // of the game's clock, from the frame in which it stopped
    double wall = 0;          // seconds the frames after the stop took
    // The same of the frames before it stopped, from the one after the start.
    int movingFrames = 0;
    engine::Duration moving{};
    double movingWall = 0;
  };
  template <class Moving>
  Settled Settle(Moving moving) {
    engine::Engine& engine = game_->GetEngine();
    const engine::TimePoint began = engine.Now();
    std::optional<engine::TimePoint> stopped;
    Settled settled;
    for (int frames = 0; frames < 600; ++frames) {  // ten seconds at most
      if (!stopped && !moving()) {
        stopped = engine.Now();
        settled.moving = *stopped - began;
      }
      // Until it has stopped, the loop sleeps until the frame the engine wants (the computer's
      // reply comes after a pause); after that, a frame wanted no sooner than 1/60 s from now
      // is a rest.
      const std::optional<engine::TimePoint> wake = engine.NextWake();
      if (!wake || (stopped && *wake > engine.Now() + kFrame)) break;
      game_->clock.Advance(std::max<engine::Duration>(kFrame, *wake - engine.Now()));
      const auto start = std::chrono::steady_clock::now();
      DrawFrame();
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!stopped) {
        ++settled.movingFrames;
        settled.movingWall += took;
        continue;
      }
      ++settled.frames;
      settled.took = engine.Now() - *stopped;
      settled.wall += took;
    }
    return settled;
  }

  // Nothing moves, and the engine wants no frame within the next 1/60 s.
  bool AtRest() const {
    const std::optional<engine::TimePoint> wake = game_->GetEngine().NextWake();
    return !wake || *wake > game_->GetEngine().Now() + kFrame;
  }

  // What the game's loop does while all is still (the engine wants no frame): it makes the
  // pictures the screens will show later.
  void WhileStill() {
    for (bool made = !game_->GetEngine().NextWake(); made;)
      made = backend_->MakeOneLater(game_->GetEngine());
  }

  // The 3x3 board for two players, opened from the start screen and faded in.
  void OpenTwoPlayerBoard() {
    if (game_->Find("ResetButton")) return;
    state::OptionsControllerScript::optionControl->singlePlayer = false;
    game_->Press("PlayButton");
    Settle([] { return false; });
  }

 private:
  std::unique_ptr<SdlBackend> backend_;
  testing_support::TempFolder folder_;  // the settings the screens save, removed after the run
  std::unique_ptr<backends::headless::HeadlessGame> game_;
  std::unique_ptr<houseads::LocalAdNetwork> network_;
};

// The scene for a benchmark's arguments, kept from one repetition to the next: a window and
// its GL driver opened again and again leave connections to the display behind, until it
// takes no more. Only one window can be open at a time.
Scene& SceneFor(const benchmark::State& state, const char* benchmark) {
  static std::unique_ptr<Scene> scene;
  static std::pair<std::string, std::vector<std::int64_t>> made;
  const std::pair<std::string, std::vector<std::int64_t>> asked{
      benchmark, {state.range(0), state.range(1), state.range(2)}};
  if (!scene || made != asked) {
    scene.reset();
    scene =
        std::make_unique<Scene>(state.range(0) == 0 ? Renderer::Software : Renderer::Accelerated,
                                static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    made = asked;
  }
  return *scene;
}

// Times every frame.
template <class Step>
void TimeFrames(benchmark::State& state, Scene& scene, Step step) {
  bench_support::FrameTimes times(state);
  for (auto _ : state) {
    scene.WhileStill();
    step();
    times.Time([&] { scene.Frame(); });
  }
  times.Report();
}

// Runs `start` and then the frames until the game rests, each iteration (timed whole); `moving`
// says whether what started still moves.
template <class Start, class Moving>
void TimeSettling(benchmark::State& state, Scene& scene, Start start, Moving moving) {
  using Ms = std::chrono::duration<double, std::milli>;
  double frames = 0;
  double after = 0;
  double wall = 0;
  double movingFrames = 0;
  double movingMs = 0;
  double movingWall = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    start();
    const Scene::Settled settled = scene.Settle(moving);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    frames += settled.frames;
    after += Ms(settled.took).count();
    wall += settled.wall * 1000;
    movingFrames += settled.movingFrames;
    movingMs += Ms(settled.moving).count();
    movingWall += settled.movingWall * 1000;
  }
  using benchmark::Counter;
  state.counters["frames_after"] = Counter(frames, Counter::kAvgIterations);
  state.counters["ms_after"] = Counter(after, Counter::kAvgIterations);
  state.counters["wall_ms_after"] = Counter(wall, Counter::kAvgIterations);
  state.counters["frames_moving"] = Counter(movingFrames, Counter::kAvgIterations);
  state.counters["ms_moving"] = Counter(movingMs, Counter::kAvgIterations);
  state.counters["wall_ms_moving"] = Counter(movingWall, Counter::kAvgIterations);
}

// The sound switch of the options screen over the start screen, pressed again whenever its
// knob has come to rest.
void KnobSlide(benchmark::State& state) {
  Scene& scene = SceneFor(state, "KnobSlide");
  if (!scene.Game().Find("SoundKnob")) {
    scene.Game().Press("StartOptionsButton");
    scene.Frame();
  }
  engine::Element& knob = scene.Game().Get("SoundKnob");
  TimeFrames(state, scene, [&] {
    const float x = knob.AnchoredPosition().x;
    if (x == -20 || x == 20) {
      scene.Pointer(PointerAction::Down, "SoundButton");
      scene.Pointer(PointerAction::Up, "SoundButton");
    }
  });
}

// The start screen's Play button, the pointer coming onto it whenever its tint has reached
// the plain colour and leaving it whenever the tint has reached the highlight.
void TintFade(benchmark::State& state) {
  Scene& scene = SceneFor(state, "TintFade");
  const engine::Button& play = scene.Game().Get("PlayButton").GetButton();
  // Over the button when its tint is not the plain colour, from the last repetition.
  bool over = play.Tint() != play.Colors().normalColor;
  TimeFrames(state, scene, [&] {
    const engine::Color target = over ? play.Colors().highlightedColor : play.Colors().normalColor;
    if (play.Tint() != target) return;
    over = !over;
    if (over) {
      scene.Pointer(PointerAction::Move, "PlayButton");
    } else {
      scene.PointerAway();
    }
  });
}

// The knob slides once: it moves until it reaches its other rest.
void SlideSettles(benchmark::State& state) {
  Scene& scene = SceneFor(state, "SlideSettles");
  if (!scene.Game().Find("SoundKnob")) {
    scene.Game().Press("StartOptionsButton");
    scene.Frame();
  }
  const engine::Element& knob = scene.Game().Get("SoundKnob");
  const auto atRest = [&] {
    const float x = knob.AnchoredPosition().x;
    return x == -20 || x == 20;
  };
  TimeSettling(
      state, scene,
      [&] {
        scene.Pointer(PointerAction::Down, "SoundButton");
        scene.Pointer(PointerAction::Up, "SoundButton");
        scene.Frame();
      },
      [&] { return !atRest(); });
}

// The Play button's tint fades once, to the highlight or back to the plain colour.
void FadeSettles(benchmark::State& state) {
  Scene& scene = SceneFor(state, "FadeSettles");
  const engine::Button& play = scene.Game().Get("PlayButton").GetButton();
  bool over = false;
  engine::Color target;
  TimeSettling(
      state, scene,
      [&] {
        over = !over;
        target = over ? play.Colors().highlightedColor : play.Colors().normalColor;
        if (over) {
          scene.Pointer(PointerAction::Move, "PlayButton");
        } else {
          scene.PointerAway();
        }
        scene.Frame();
      },
      [&] { return play.Tint() != target; });
}

// The player's mark in the middle of the 3x3 board and the computer's reply 0.2 s later,
// each on a fresh board: it moves until the reply is on the board.
void ReplySettles(benchmark::State& state) {
  Scene& scene = SceneFor(state, "ReplySettles");
  if (!scene.Game().Find("ResetButton")) {
    scene.Game().Press("PlayButton");
    scene.Frame();
  }
  const auto marks = [&] {
    int count = 0;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        count += scene.Game().Get(screens::ButtonName(3, row, column)).GetImage().color.a > 0;
    return count;
  };
  TimeSettling(
      state, scene,
      [&] {
        scene.Pointer(PointerAction::Down, "ResetButton");
        scene.Pointer(PointerAction::Up, "ResetButton");
        scene.Frame();
        scene.Pointer(PointerAction::Down, "Button (4)");
        scene.Pointer(PointerAction::Up, "Button (4)");
        scene.Frame();
      },
      [&] { return marks() < 2; });
}

// A pointer's press and release on an element, taken in the next frame.
void Click(Scene& scene, const std::string& element) {
  scene.Pointer(PointerAction::Down, element);
  scene.Pointer(PointerAction::Up, element);
}

// "Play again", never followed by the full-screen ad that comes after every fifth: its first
// frame is not one of the game's motions.
void Rematch(Scene& scene) {
  state::GameControllerScript::gameController->adCounter = 0;
  Click(scene, "RematchButton");
}

// A two-player game on the 3x3 board, each step taken once everything has come to rest: the
// pointer comes onto an empty cell (its side's mark shows there), holds it down (pressed in)
// and lets go (the mark is set down), until the first side wins along the top row (the line is
// drawn in and beats, the result card rises); then "Play again".
void GameMotions(benchmark::State& state) {
  Scene& scene = SceneFor(state, "GameMotions");
  scene.OpenTwoPlayerBoard();
  std::vector<std::function<void()>> steps;
  for (const auto& [row, column] :
       {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 2}}) {
    const std::string cell = screens::ButtonName(3, row, column);
    steps.emplace_back([&scene, cell] { scene.Pointer(PointerAction::Move, cell); });
    steps.emplace_back([&scene, cell] { scene.Pointer(PointerAction::Down, cell); });
    steps.emplace_back([&scene, cell] { scene.Pointer(PointerAction::Up, cell); });
  }
  steps.emplace_back([&scene] { Rematch(scene); });
  TimeFrames(state, scene, [&] {
    if (!scene.AtRest()) return;
    steps[scene.step]();
    scene.step = (scene.step + 1) % steps.size();
  });
}

// The options opened over the 3x3 board (they rise into place), the board switched (its knob
// slides) and the options closed onto the 5x5 board (the screens fade into each other), and
// back again, each step taken once everything has come to rest.
void ScreenFades(benchmark::State& state) {
  Scene& scene = SceneFor(state, "ScreenFades");
  scene.OpenTwoPlayerBoard();
  const std::vector<std::string> presses{"OptionsButton", "GridButton", "OptionsBackButton"};
  TimeFrames(state, scene, [&] {
    if (!scene.AtRest()) return;
    Click(scene, presses[scene.step]);
    scene.step = (scene.step + 1) % presses.size();
  });
}

// The last mark of a won game on the 3x3 board: it moves until its line has been drawn in and
// has beaten, and the result card has risen; then "Play again" clears the board for the next.
void WinSettles(benchmark::State& state) {
  Scene& scene = SceneFor(state, "WinSettles");
  scene.OpenTwoPlayerBoard();
  const auto cell = [](int column) { return screens::ButtonName(3, 0, column); };
  const auto moving = [&] {
    bool any = false;
    for (int column = 0; column < 3; ++column)
      any = any || scene.Game().Get(cell(column)).Animating();
    for (const auto& part : scene.Game().Get("WinnerPopUpBoxPanel").Children())
      any = any || part->Animating();
    return any;
  };
  TimeSettling(
      state, scene,
      [&] {
        Rematch(scene);
        scene.Settle([] { return false; });
        for (const auto& [row, column] :
             {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
          Click(scene, screens::ButtonName(3, row, column));
          scene.Frame();
        }
        scene.Settle([] { return false; });
        Click(scene, cell(2));
        scene.Frame();
      },
      moving);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"renderer", "width", "height"});
  for (const int renderer : {0, 1})
    for (const auto& [width, height] :
         {std::pair{450, 800}, std::pair{1920, 1080}, std::pair{3840, 2160}})
      benchmark->Args({renderer, width, height});
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
  // Over repetitions, the slowest frame of them all next to the median.
  benchmark->ComputeStatistics("max", [](const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
  });
}

BENCHMARK(KnobSlide)->Apply(Sizes);
BENCHMARK(TintFade)->Apply(Sizes);
BENCHMARK(SlideSettles)->Apply(Sizes)->Iterations(20);
BENCHMARK(FadeSettles)->Apply(Sizes)->Iterations(20);
BENCHMARK(ReplySettles)->Apply(Sizes)->Iterations(20);
BENCHMARK(GameMotions)->Apply(Sizes);
BENCHMARK(ScreenFades)->Apply(Sizes);
BENCHMARK(WinSettles)->Apply(Sizes)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
