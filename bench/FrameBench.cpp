// The frame in which the computer's reply lands, against an ordinary frame of the same game
// screen: the engine's whole frame and the drawing of it through the real renderer
// (offscreen, in software, so that it runs anywhere). Before the benchmarks run, the program
// times the very first reply frame of the process, with everything the search computes
// lazily. A frame at 60 per second has 16.7 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "backends/headless/HeadlessGame.h"
#include "backends/sdl/SdlBackend.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"
#include "state/GameControllerScript.h"
#include "support/TempFolder.h"

namespace {

using backends::headless::HeadlessGame;
using namespace screens::layout;

struct Game {
  Game() : game(folder.Path()), network(game.GetEngine()) {
    game.GetEngine().SetAdNetwork(network);
    screens::RegisterScreens(game.GetEngine(), {"file:///dev/null"});
    game.GetEngine().RegisterScreen("Lobby", [](engine::Screen&) {});
    game.Start(kGameView);
    state::GameControllerScript::gameController->difficulty = "HardButton";
  }
  // The player's first mark, and the clock at the end of the computer's pause.
  void PressAndWait() {
    game.Press("Button (4)");
    game.clock.Advance(engine::Milliseconds(200));
  }
  void StartOver() { game.Press("ResetButton"); }

  testing_support::TempFolder folder;  // the settings this benchmark saves, removed after it
  HeadlessGame game;
  houseads::LocalAdNetwork network;
};

backends::sdl::SdlBackend* renderer = nullptr;
Game* game = nullptr;

// The engine's frame, and with the argument 1 its drawing too.
void Frame(bool draw = true) {
  game->game.GetEngine().RunFrame();
  if (draw) renderer->Draw(game->game.GetEngine().BuildDrawList());
}

void ReplyFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    game->StartOver();
    game->PressAndWait();
    state.ResumeTiming();
    Frame(state.range(0) != 0);
  }
}

void OrdinaryFrame(benchmark::State& state) {
  for (auto _ : state) {
    game->game.clock.Advance(engine::Milliseconds(16));
    Frame(state.range(0) != 0);
  }
}

BENCHMARK(ReplyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(OrdinaryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  backends::sdl::SdlBackend::Options options;
  options.assetsDirectory = TICKROW_ASSETS;
  options.offscreen = true;
  auto backend = backends::sdl::SdlBackend::Create(options);
  if (!backend) {
    std::fprintf(stderr, "%s\n", backend.GetError().message.c_str());
    return 1;
  }
  renderer = backend->get();
  Game theGame;
  game = &theGame;
  Frame();  // pictures and text rasterised once, as on a real first frame

  theGame.PressAndWait();
  const auto start = std::chrono::steady_clock::now();
  Frame();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("first reply frame of the process (engine and drawing): %.2f ms\n", took.count());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
