// The frame in which the computer's reply lands, against an ordinary frame of the same game
// screen: the engine's whole frame, and the drawing of it through the real renderer
// (offscreen, so that it runs anywhere), on each renderer, at the window's opening size, at
// full HD and at 4K. Before the benchmarks run, the program times the very first reply frame
// of the process, with everything the search computes lazily. A frame at 60 per second has
// 16.7 ms; beside the median, the slowest frame of a run and the frames over 16.7 ms
// (FrameTimes.h).
//   frame_bench [Google Benchmark flags]
// Arguments: draw 0 is the engine's frame alone, draw 1 with its drawing; renderer 0 is the
// software renderer, 1 the accelerated one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "FrameTimes.h"
#include "backends/headless/HeadlessGame.h"
#include "backends/sdl/SdlBackend.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"
#include "state/GameControllerScript.h"
#include "support/TempFolder.h"

namespace {

using backends::headless::HeadlessGame;
using backends::sdl::Renderer;
using backends::sdl::SdlBackend;
using namespace screens::layout;

struct Game {
  Game() : game(folder.Path()), network(game.GetEngine()) {
    game.GetEngine().SetAdNetwork(network);
    screens::RegisterScreens(game.GetEngine(), {"file:///dev/null"});
    game.GetEngine().RegisterScreen("Lobby", [](engine::Screen&) {});
    game.Start(kGameView);
    state::GameControllerScript::gameController->difficulty = "HardButton";
  }
  // The player's first mark (in a frame of its own), and the clock at the end of the
  // computer's pause.
  void PressAndWait() {
    game.Press("Button (4)");
    game.clock.Advance(engine::Milliseconds(200));
  }
  void StartOver() { game.Press("ResetButton"); }

  testing_support::TempFolder folder;  // the settings this benchmark saves, removed after it
  HeadlessGame game;
  houseads::LocalAdNetwork network;
};

Game* game = nullptr;

// The window the frames are drawn in, made for the renderer and size a benchmark asks for and
// kept while the next one asks for the same: only one window can be open at a time. The game
// goes on in it from where it was, its pictures and texts made in a first frame there, as in
// the game's first frame.
SdlBackend& BackendFor(Renderer renderer, int width, int height) {
  static std::unique_ptr<SdlBackend> backend;
  static std::tuple<Renderer, int, int> made;
  const std::tuple<Renderer, int, int> asked{renderer, width, height};
  if (!backend || made != asked) {
    backend.reset();
    SdlBackend::Options options;
    options.assetsDirectory = TICKROW_ASSETS;
    options.offscreen = true;
    options.renderer = renderer;
    options.windowWidth = width;
    options.windowHeight = height;
    auto created = SdlBackend::Create(options);
    if (!created) throw std::runtime_error(created.GetError().message);
    backend = std::move(*created);
    made = asked;
    backend->Draw(game->game.GetEngine().BuildDrawList());
  }
  return *backend;
}

// The engine's frame, drawn into `backend` unless it is null.
void Frame(SdlBackend* backend) {
  game->game.GetEngine().RunFrame();
  if (backend) backend->Draw(game->game.GetEngine().BuildDrawList());
}

SdlBackend* BackendOf(const benchmark::State& state) {
  if (state.range(0) == 0) return nullptr;
  return &BackendFor(state.range(1) == 0 ? Renderer::Software : Renderer::Accelerated,
                     static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
}

// The frames before the reply are drawn too, untimed, so that the reply's frame paints what
// it changes on the screen the player sees: the reply's mark and the header's turn.
void ReplyFrame(benchmark::State& state) {
  SdlBackend* backend = BackendOf(state);
  const auto drawn = [&] {
    if (backend) backend->Draw(game->game.GetEngine().BuildDrawList());
  };
  bench_support::FrameTimes times(state);
  for (auto _ : state) {
    game->StartOver();
    drawn();
    game->PressAndWait();
    drawn();
    times.Time([&] { Frame(backend); });
  }
  times.Report();
}

void OrdinaryFrame(benchmark::State& state) {
  SdlBackend* backend = BackendOf(state);
  bench_support::FrameTimes times(state);
  for (auto _ : state) {
    game->game.clock.Advance(engine::Milliseconds(16));
    times.Time([&] { Frame(backend); });
  }
  times.Report();
}

void Arguments(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"draw", "renderer", "width", "height"});
  benchmark->Args({0, 0, 450, 800});
  for (const int renderer : {0, 1})
    for (const auto& [width, height] :
         {std::pair{450, 800}, std::pair{1920, 1080}, std::pair{3840, 2160}})
      benchmark->Args({1, renderer, width, height});
  benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(ReplyFrame)->Apply(Arguments);
BENCHMARK(OrdinaryFrame)->Apply(Arguments);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Game theGame;
  game = &theGame;
  SdlBackend& backend = BackendFor(Renderer::Automatic, 450, 800);

  theGame.PressAndWait();
  const auto start = std::chrono::steady_clock::now();
  Frame(&backend);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("first reply frame of the process (engine and drawing): %.2f ms\n", took.count());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
