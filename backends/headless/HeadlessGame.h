#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Report.h"

namespace backends::headless {

// A clock that moves only when told to.
class FakeClock final : public engine::Clock {
 public:
  engine::TimePoint Now() override { return now_; }
  void Advance(engine::Duration by) { now_ += by; }

 private:
  engine::TimePoint now_{};
};

// Remembers every clip played, and whether sound was paused at the time.
class RecordingAudio final : public engine::Audio {
 public:
  struct Played {
    engine::SoundClip clip;
    bool paused;
  };
  void Play(const engine::SoundClip& clip) override { played.push_back({clip, paused}); }
  void SetPaused(bool isPaused) override { paused = isPaused; }
  std::vector<Played> played;
  bool paused = false;
};

// Remembers every address the game asked it to open. While `failure` is set, every open
// fails with it at once, as on a machine with no opener; the others keep what they would be
// told if the browser gave up later, for a test to tell them when it likes.
class RecordingBrowser final : public engine::Browser {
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
class FunctionRandom final : public engine::Random {
 public:
  explicit FunctionRandom(std::function<int(int, int)> draw) : draw_(std::move(draw)) {}
  int Range(int lo, int hi) override { return draw_(lo, hi); }

 private:
  std::function<int(int, int)> draw_;
};

// The engine with a fake clock and no drawing, driven the way a player would drive it:
// presses go to an element's centre through the same hit-testing a window uses, so a hidden,
// moved-away, covered or non-interactable button does not take them; a screen reader's focus
// and presses go to an element as a browser's mirror sends them. Every call that takes input
// runs one frame at the current time; Advance moves the clock first. What the game announces
// to a screen reader is heard after each frame.
class HeadlessGame {
 public:
  // Files default to the real ones, under `dataDirectory`.
  explicit HeadlessGame(std::string dataDirectory, engine::Files* files = nullptr);
  ~HeadlessGame();

  engine::Engine& GetEngine() { return *engine_; }
  engine::Element& Get(std::string_view name) { return engine_->Get(name); }
  engine::Element* Find(std::string_view name) { return engine_->Find(name); }

  // Starts on a screen: it is loaded in the first frame.
  void Start(const std::string& screen);
  void Frame();
  void Advance(std::int64_t milliseconds);
  // Frames every `step` milliseconds until `milliseconds` have passed.
  void Play(std::int64_t milliseconds, std::int64_t step = 16);

  // Throws std::logic_error when no element of that name exists, shown or not.
  void Press(std::string_view name);
  void PressAt(engine::Vec2 point);
  void Key(engine::Key key, bool shift = false);
  void Back() { Key(engine::Key::Back); }
  void Type(const std::string& text);
  // A press on the input, its text deleted character by character, `text` typed, Enter.
  void ReplaceText(std::string_view input, const std::string& text);
  // A screen reader's focus moved to the element, or its press of it.
  void Access(std::string_view name, engine::AccessAction action);

  void SetRandom(std::function<int(int, int)> draw);

  FakeClock clock;
  RecordingAudio audio;
  RecordingBrowser browser;
  std::vector<std::string> errors;  // everything reported while this game runs
  std::vector<std::string> heard;   // everything announced to a screen reader, in order

 private:
  engine::TakenReports reports_{[this](std::string_view message) { errors.emplace_back(message); }};
  std::unique_ptr<engine::Files> ownFiles_;
  std::unique_ptr<engine::Random> random_;
  FunctionRandom randomFront_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace backends::headless
