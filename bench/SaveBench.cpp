// The frame in which the player chooses a difficulty, which saves it: in a data folder of its
// own, and while another copy of the game holds the folder's lock alone, as a copy stopped in
// the middle of tidying the folder does (the lock is taken here, in this process, which the
// system counts the same). A frame at 60 per second has 16.7 ms.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "backends/headless/HeadlessGame.h"
#include "backends/posix/DiskFiles.h"
#include "houseads/LocalAdNetwork.h"
#include "screens/Screens.h"
#include "support/TempFolder.h"

namespace {

using backends::headless::HeadlessGame;

struct Game {
  Game() : game(folder.Path()), network(game.GetEngine()) {
    game.GetEngine().SetAdNetwork(network);
    screens::RegisterScreens(game.GetEngine(), {"file:///dev/null"});
    game.Start(screens::layout::kGameView);
  }

  testing_support::TempFolder folder;  // the settings this benchmark saves, removed after it
  HeadlessGame game;
  houseads::LocalAdNetwork network;
};

// The frame of the press, choosing Medium and Hard in turn so that each press saves.
void DifficultyFrame(benchmark::State& state) {
  Game game;
  backends::posix::DiskFiles disk;
  std::unique_ptr<engine::FileLock> tidying;
  if (state.range(0) != 0) {
    auto lock =
        disk.Lock(game.folder.Path(), engine::LockMode::Exclusive, std::chrono::milliseconds{0});
    if (!lock) {
      state.SkipWithError(lock.GetError().message.c_str());
      return;
    }
    tidying = std::move(*lock);
  }
  bool hard = false;
  for (auto _ : state) {
    game.game.Press((hard = !hard) ? "HardButton" : "MediumButton");
    state.PauseTiming();
    game.game.clock.Advance(engine::Milliseconds(16));
    game.game.Frame();
    state.ResumeTiming();
  }
}

BENCHMARK(DifficultyFrame)
    ->ArgName("another_copy_tidies")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // What the game reports (a save not made, say) would fill the benchmark's table.
  engine::TakenReports quiet([](std::string_view) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
