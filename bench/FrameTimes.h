#pragma once

// What the frame benchmarks say of their frames beside the median: the slowest frame of a
// run (worst_ms) and how many frames took longer than a frame at 60 a second has
// (over_16.7ms), also as a share of the frames (over_16.7ms_share). A frame over 16.7 ms is a
// frame the player does not see.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace bench_support {

inline constexpr double kFrameBudget = 1.0 / 60;

// One iteration is one frame, timed by hand: the time of what is measured alone, without the
// set-up done between frames.
class FrameTimes {
 public:
  explicit FrameTimes(benchmark::State& state) : state_(state) {}

  // Times one frame.
  template <class Frame>
  void Time(Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst_ = std::max(worst_, took);
    if (took > kFrameBudget) ++slow_;
    state_.SetIterationTime(took);
  }

  // The counters, once the run is over.
  void Report() {
    state_.counters["worst_ms"] = worst_ * 1000;
    state_.counters["over_16.7ms"] = static_cast<double>(slow_);
    state_.counters["over_16.7ms_share"] =
        benchmark::Counter(static_cast<double>(slow_), benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  double worst_ = 0;
  std::int64_t slow_ = 0;
};

}  // namespace bench_support
