#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "engine/Assets.h"
#include "engine/Expected.h"
#include "engine/Files.h"

namespace engine {

// Time on the engine's clock: elapsed time since the clock's own start.
using Duration = std::chrono::microseconds;
using TimePoint = Duration;

inline constexpr Duration Milliseconds(std::int64_t ms) {
  return std::chrono::milliseconds(ms);
}

// The engine reads its clock once per frame; tests give it one they move by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
};

// The monotonic clock of the machine.
class SteadyClock final : public Clock {
 public:
  TimePoint Now() override {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Random integers, uniform in a half-open range [lo, hi) with lo < hi.
class Random {
 public:
  virtual ~Random() = default;
  virtual int Range(int lo, int hi) = 0;
};

// A seeded Mersenne Twister; the game seeds it from the machine's entropy.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : generator_(seed) {}
  int Range(int lo, int hi) override {
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator_);
  }

 private:
  std::mt19937 generator_;
};

// Sound output. Playing never fails: without a sound device the game is silent.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void Play(const SoundClip& clip) = 0;
  // While paused (a full-screen ad is showing) nothing is heard.
  virtual void SetPaused(bool paused) = 0;
};

// The device's web browser. Opening an address can fail (no browser, no desktop to ask, a
// page the browser refused); the error says why, so the game can tell the player where the
// page is instead. Some failures are known at once; others only once the desktop's own opener,
// a program of its own, has tried and given up. Either way `failed` hears of it, on the game's
// thread: within Open, or later between frames while the backend runs the game.
class Browser {
 public:
  using Failed = std::function<void(const Error&)>;
  virtual ~Browser() = default;
  virtual void Open(const std::string& address, Failed failed) = 0;
};

// What the engine asks of the machine it runs on, given by the backend that runs it.
struct Machine {
  Clock& clock;
  Random& random;
  Audio& audio;
  Browser& browser;
  Files& files;
  std::string dataDirectory;
};

}  // namespace engine
