// How soon the game's loop takes a press: from a click put on the window system's queue to the
// frame in which its button takes it, through the real loop (SdlBackend::Run) on the backend's
// own clock, in a window on the display when there is one (offscreen otherwise). The presses
// come while the game rests (about a second apart), and while it is still drawing what the
// press before set moving (about 60 ms apart, each setting off a slide of 0.3 s). One iteration
// is the whole run of presses; its time is the median press's, and the counters are the
// median and the slowest press (median_ms, worst_ms) and the processor time the game took in
// all (cpu_ms).
//   input_bench [Google Benchmark flags]

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "backends/posix/DiskFiles.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"

namespace {

using backends::sdl::SdlBackend;
using Clock = std::chrono::steady_clock;

constexpr int kPresses = 24;

// Slides its element across the canvas, a frame at a time, once started.
class Slide : public engine::Behaviour {
 public:
  void OnFrame() override {
    if (framesLeft == 0) return;
    --framesLeft;
    const engine::Vec2 at = Object().AnchoredPosition();
    Object().SetAnchoredPosition({at.x > 200 ? -200 : at.x + 20, at.y});
  }
  int framesLeft = 0;
};

double ProcessSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

// A left button going down or up at a window point.
void PushClick(const SdlBackend& window, engine::Vec2 at, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = window.WindowId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<Sint32>(std::lround(at.x));
  event.button.y = static_cast<Sint32>(std::lround(at.y));
  SDL_PushEvent(&event);
}

void PressLatency(benchmark::State& state) {
  const auto gap = std::chrono::milliseconds(state.range(0));
  SdlBackend::Options options;
  options.assetsDirectory = TICKROW_ASSETS;
  const char* display = std::getenv("DISPLAY");
  options.offscreen = !display || !*display;
  auto created = SdlBackend::Create(options);
  if (!created) {
    state.SkipWithError(created.GetError().message.c_str());
    return;
  }
  SdlBackend& window = **created;
  std::mutex lock;
  std::vector<Clock::time_point> pushed;
  std::vector<Clock::time_point> taken;
  engine::SeededRandom random{1};
  backends::posix::DiskFiles files;
  engine::Engine engine(engine::Machine{window.GetClock(), random, window.GetAudio(),
                                        window.GetBrowser(), files, "/nonexistent"});
  engine.RegisterScreen("Board", [&](engine::Screen& screen) {
    engine::Element& piece = screen.AddRoot("Piece");
    piece.SetSize({100, 100});
    piece.SetAnchoredPosition({0, 400});
    piece.AddImage();
    Slide& slide = piece.AddBehaviour<Slide>();
    engine::Element& button = screen.AddRoot("Button");
    button.SetSize({300, 200});
    button.AddImage();
    button.AddButton().onPress = [&lock, &taken, slide = &slide] {
      const std::lock_guard<std::mutex> hold(lock);
      taken.push_back(Clock::now());
      slide->framesLeft = 18;
    };
  });
  engine.LoadScreen("Board");

  const double cpuBefore = ProcessSeconds();
  for (auto _ : state) {
    std::thread presser([&] {
      std::mt19937 jitter(7);
      const engine::Vec2 at = window.WindowPointOf({0, 0});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the window is up
      for (int i = 0; i < kPresses; ++i) {
        std::this_thread::sleep_for(gap + std::chrono::milliseconds(jitter() % 17));
        {
          const std::lock_guard<std::mutex> hold(lock);
          pushed.push_back(Clock::now());
        }
        PushClick(window, at, true);
        PushClick(window, at, false);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    window.Run(engine);
    presser.join();
  }
  const double cpu = ProcessSeconds() - cpuBefore;

  std::vector<double> latencies;
  for (std::size_t i = 0; i < std::min(pushed.size(), taken.size()); ++i)
    latencies.push_back(std::chrono::duration<double, std::milli>(taken[i] - pushed[i]).count());
  if (latencies.size() != kPresses) {
    state.SkipWithError("a press was not taken");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  const double median = latencies[latencies.size() / 2];
  state.SetIterationTime(median / 1000);
  state.counters["median_ms"] = median;
  state.counters["worst_ms"] = latencies.back();
  state.counters["cpu_ms"] = cpu * 1000;
}

BENCHMARK(PressLatency)
    ->ArgName("gap_ms")
    ->Arg(1000)
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
