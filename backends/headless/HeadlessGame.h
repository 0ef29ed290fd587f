#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace backends::headless {

using engine::Audio;
using engine::Browser;
using engine::Clock;
using engine::Duration;
using engine::Element;
using engine::Engine;
using engine::Files;
using engine::Key;
using engine::Random;
using engine::SoundClip;
using engine::TimePoint;
using engine::Vec2;

// A clock that moves only when told to.
class FakeClock final : public Clock {
 public:
  TimePoint Now() override { return now_; }
  void Advance(Duration by) { now_ += by; }

 private:
  TimePoint now_{};
};

// Remembers every clip played, and whether sound was paused at the time.
class RecordingAudio final : public Audio {
 public:
  struct Played {
    SoundClip clip;
    bool paused;
  };
  void Play(const SoundClip& clip) override { played.push_back({clip, paused}); }
  void SetPaused(bool isPaused) override { paused = isPaused; }
  std::vector<Played> played;
  bool paused = false;
};

// Remembers every address the game asked it to open. While `failure` is set, every open
// fails with it at once, as on a machine with no opener; the others keep what they would be
// told if the browser gave up later, for a test to tell them when it likes.
class RecordingBrowser final : public Browser {
 public:
  void Open(const std::string& address, Failed failed) override {
    opened.push_back(address);
    if (failure) {
      failed(*failure);
    } else {
      mayFailLater.push_back(std::move(failed));
    }
  }
  std::vector<std::string> opened;
  std::optional<engine::Error> failure;  // what every address opened fails with, if anything
  std::vector<Failed> mayFailLater;
};

// Random integers from a function the test chooses.
class FunctionRandom final : public Random {
 public:
  explicit FunctionRandom(std::function<int(int, int)> draw) : draw_(std::move(draw)) {}
  int Range(int lo, int hi) override { return draw_(lo, hi); }

 private:
  std::function<int(int, int)> draw_;
};

// The engine with a fake clock and no drawing, driven the way a player would drive it:
// presses go to an element's centre through the same hit-testing a window uses, so a hidden,
// moved-away, covered or non-interactable button does not take them. Every call that takes
// input runs one frame at the current time; Advance moves the clock first.
class HeadlessGame {
 public:
  // Files default to the real ones, under `dataDirectory`.
  explicit HeadlessGame(std::string dataDirectory, Files* files = nullptr);
  ~HeadlessGame();

  Engine& GetEngine() { return *engine_; }
  Element& Get(std::string_view name) { return engine_->Get(name); }
  Element* Find(std::string_view name) { return engine_->Find(name); }

  // Starts on a screen: it is loaded in the first frame.
  void Start(const std::string& screen);
  void Frame();
  void Advance(std::int64_t milliseconds);
  // Frames every `step` milliseconds until `milliseconds` have passed.
  void Play(std::int64_t milliseconds, std::int64_t step = 16);

  // Throws std::logic_error when no element of that name exists, shown or not.
  void Press(std::string_view name);
  void PressAt(Vec2 point);
  void Key(engine::Key key, bool shift = false);
  void Back() { Key(Key::Back); }
  void Type(const std::string& text);
  // A press on the input, its text deleted character by character, `text` typed, Enter.
  void ReplaceText(std::string_view input, const std::string& text);

  void SetRandom(std::function<int(int, int)> draw);

  FakeClock clock;
  RecordingAudio audio;
  RecordingBrowser browser;
  std::vector<std::string> errors;

 private:
  std::unique_ptr<Files> ownFiles_;
  std::unique_ptr<Random> random_;
  FunctionRandom randomFront_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace backends::headless
