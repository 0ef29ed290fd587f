// The frames of the two things that move on the game's screens between moves: the knob of an
// options switch sliding to its other side (0.2 s) and a button's tint fading as the pointer
// comes onto it or leaves it (0.1 s). They are drawn through the real backend, in a window on
// the display when there is one (offscreen otherwise), on each renderer, at the window's
// opening size and at full HD. One benchmark iteration is one frame at 60 a second: the
// engine's frame, its draw list, painting it and showing it. The counter worst_ms is the
// slowest frame of a run, which a frame at 60 a second must keep under 16.7 ms.
//   animation_bench [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessGame.h"
#include "backends/sdl/SdlBackend.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"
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

  // The player's pointer at an element's centre, taken in the next frame.
  void Pointer(PointerAction action, const std::string& element) {
    game_->GetEngine().QueueInput(PointerEvent{action, game_->Get(element).WorldRect().centre});
  }
  void PointerAway() { game_->GetEngine().QueueInput(PointerEvent{PointerAction::Move, {0, 600}}); }

  // One frame 1/60 s after the last one, drawn and shown; its wall time in seconds.
  double Frame() {
    game_->clock.Advance(kFrame);
    const auto start = std::chrono::steady_clock::now();
    game_->GetEngine().RunFrame();
    backend_->Draw(game_->GetEngine().BuildDrawList());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

// Times every frame, keeping the slowest.
template <class Step>
void TimeFrames(benchmark::State& state, Scene& scene, Step step) {
  double worst = 0;
  for (auto _ : state) {
    step();
    const double took = scene.Frame();
    worst = std::max(worst, took);
    state.SetIterationTime(took);
  }
  state.counters["worst_ms"] = worst * 1000;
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

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"renderer", "width", "height"});
  for (const int renderer : {0, 1})
    for (const auto& [width, height] : {std::pair{450, 800}, std::pair{1920, 1080}})
      benchmark->Args({renderer, width, height});
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
  // Over repetitions, the slowest frame of them all next to the median.
  benchmark->ComputeStatistics("max", [](const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
  });
}

BENCHMARK(KnobSlide)->Apply(Sizes);
BENCHMARK(TintFade)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
