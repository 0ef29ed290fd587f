#pragma once

// The engine on the SDL backend's offscreen window, and what the tests read in its frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/HeadlessGame.h"
#include "backends/posix/DiskFiles.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/Engine.h"
#include "engine/Palette.h"
#include "engine/Report.h"

namespace sdltest {

using backends::sdl::Screenshot;
using backends::sdl::SdlBackend;
using engine::Color;
using engine::Vec2;

using engine::drawing::kBarColor;
using engine::drawing::kCanvasColor;
using engine::palette::kCoral;
using engine::palette::kGold;
using engine::palette::kTeal;

// A hint of the tests' own: a failure message that carries it shows the backend passing on
// the words it was given.
inline constexpr const char* kNoDisplayHint = "Try it where there is a screen.";

inline SdlBackend::Options OffscreenOptions(int width, int height,
                                            std::string assets = TICKROW_ASSETS_DIR) {
  SdlBackend::Options options;
  options.assetsDirectory = std::move(assets);
  options.windowWidth = width;
  options.windowHeight = height;
  options.offscreen = true;
  options.iconFile = "icons/tickrow-128.png";
  options.noDisplayHint = kNoDisplayHint;
  // Soon, so that a test can wait for the sound to rest.
  options.soundRestsAfter = std::chrono::milliseconds(200);
  return options;
}

// Sets (or with nullptr, removes) an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An engine whose sound and browser come from the backend. Its clock is the fake one, moved
// by hand, unless the test runs the backend's own loop, which waits by the backend's clock.
class SdlGame {
 public:
  enum class Time { Fake, Backend };

  explicit SdlGame(int width = 450, int height = 800, Time time = Time::Fake,
                   std::string assets = TICKROW_ASSETS_DIR)
      : SdlGame(OffscreenOptions(width, height, std::move(assets)), time) {}
  SdlGame(const SdlBackend::Options& options, Time time) {
    auto created = SdlBackend::Create(options);
    if (!created) throw std::runtime_error(created.GetError().message);
    backend = std::move(*created);
    engine = std::make_unique<engine::Engine>(engine::Machine{
        time == Time::Fake ? static_cast<engine::Clock&>(clock) : backend->GetClock(), random,
        backend->GetAudio(), backend->GetBrowser(), files, "/nonexistent"});
  }

  // The screen built by `setup`, loaded in a first frame.
  void Start(engine::Engine::ScreenSetup setup) {
    engine->RegisterScreen("Test", std::move(setup));
    engine->LoadScreen("Test");
    RunFrame();
  }

  // A frame laid out for the window's output, as the backend's loop runs it.
  void RunFrame() {
    const backends::sdl::WindowSize output = backend->GetOutputSize();
    engine->SetOutput(output.width, output.height);
    engine->RunFrame();
  }

  // A frame, drawn, read back.
  Screenshot Frame() {
    RunFrame();
    backend->Draw(engine->BuildDrawList());
    auto shot = backend->TakeScreenshot();
    if (!shot) throw std::runtime_error(shot.GetError().message);
    return std::move(*shot);
  }

  engine::Element& Get(std::string_view name) { return engine->Get(name); }

  // What was reported since the last call, a line each.
  std::string TakeReported() {
    std::string said;
    for (const std::string& line : errors) said += line + "\n";
    errors.clear();
    return said;
  }

  // Everything the backend and the engine report, from the backend's creation to the end.
  std::vector<std::string> errors;
  engine::TakenReports reports{[this](std::string_view message) { errors.emplace_back(message); }};
  std::unique_ptr<SdlBackend> backend;
  backends::headless::FakeClock clock;
  engine::SeededRandom random{7};
  backends::posix::DiskFiles files;
  std::unique_ptr<engine::Engine> engine;
};

// Where the canvas lies in a window of that size, worked out here on its own so that the
// backend's fitting is checked against it: the design size (720 x 1280 units, or 1280 x 720 in
// a window wider than tall) as large as fits, the canvas taking the rest of the window at that
// scale up to 21:9, centred, with bars only past that.
struct ExpectedCanvas {
  ExpectedCanvas(int width, int height)
      : scale(width > height ? std::min(width / 1280.0f, height / 720.0f)
                             : std::min(width / 720.0f, height / 1280.0f)),
        units{std::min(width / scale, 1680.0f), std::min(height / scale, 1680.0f)},
        left((width - units.x * scale) / 2),
        top((height - units.y * scale) / 2) {}
  Vec2 Pixel(Vec2 world) const {
    return {left + (world.x + units.x / 2) * scale, top + (units.y / 2 - world.y) * scale};
  }
  // The canvas's corners, in world units.
  Vec2 TopLeft() const { return {-units.x / 2, units.y / 2}; }
  Vec2 BottomRight() const { return {units.x / 2, -units.y / 2}; }
  float scale;
  Vec2 units;  // the canvas's size in world units
  float left;
  float top;
};

inline bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// The relative luminance of a colour as WCAG defines it.
inline float Luminance(Color c) {
  const auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float Contrast(Color a, Color b) {
  const float x = Luminance(a);
  const float y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// `over` drawn with its alpha on an opaque `under`.
inline Color Blend(Color over, Color under) {
  const float a = over.a;
  return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a),
          over.b * a + under.b * (1 - a), 1};
}

inline Color At(const Screenshot& shot, Vec2 pixel) {
  return shot.At(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
}

inline std::string Describe(Color c) {
  return "(" + std::to_string(std::lround(c.r * 255)) + ", " +
         std::to_string(std::lround(c.g * 255)) + ", " + std::to_string(std::lround(c.b * 255)) +
         ")";
}

// The pixels of a region that differ from its background: how many, and their bounds.
struct Ink {
  int count = 0;
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive
  int bottom = -1;
  float CentreX() const { return (left + right + 1) / 2.0f; }
  float CentreY() const { return (top + bottom + 1) / 2.0f; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// A part of a frame, in pixels; right and bottom are outside it.
struct Region {
  int left = 0;
  int top = 0;
  int right = 1 << 20;
  int bottom = 1 << 20;
};

// The pixels of the region (within the shot) for which `isInk` holds of their colour.
template <typename IsInk>
Ink FindPixels(const Screenshot& shot, Region region, IsInk isInk) {
  Ink ink;
  for (int y = std::max(0, region.top); y < std::min(shot.height, region.bottom); ++y) {
    for (int x = std::max(0, region.left); x < std::min(shot.width, region.right); ++x) {
      if (!isInk(shot.At(x, y))) continue;
      if (ink.count++ == 0) {
        ink.left = ink.right = x;
        ink.top = ink.bottom = y;
      }
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

inline Ink FindInk(const Screenshot& shot, Color background, Region region = {},
                   float tolerance = 0.1f) {
  return FindPixels(shot, region, [&](Color seen) { return !Near(seen, background, tolerance); });
}

// Whether ink found by FindInk is an empty box, the shape a font draws for a character it
// lacks: ink around the edges of its bounds and none in their middle third.
inline bool EmptyBox(const Screenshot& shot, Color background, const Ink& ink) {
  const Region middle{ink.left + ink.Width() / 3, ink.top + ink.Height() / 3,
                      ink.right + 1 - ink.Width() / 3, ink.bottom + 1 - ink.Height() / 3};
  return FindInk(shot, background, middle).count == 0;
}

// Parameterised cases print as their name (and so CTest's names for them read well). A
// test file brings it in with `using sdltest::PrintTo;` for GoogleTest to find it.
template <class Case>
requires requires(const Case& printed) {
  std::string_view(printed.name);
}
void PrintTo(const Case& printed, std::ostream* out) {
  *out << printed.name;
}

// Names parameterised cases by their `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

// Saves the frame beside the test binary when a test fails, to look at.
inline void KeepOnFailure(const Screenshot& shot, const std::string& name) {
  if (!testing::Test::HasFailure()) return;
  const std::string path = name + ".png";
  if (SdlBackend::SaveScreenshotPng(shot, path).Succeeded())
    std::cerr << "The frame is in " << path << "\n";
}

// The frames that show the game in the software centre: kept as NAME.png in the folder that
// TICKROW_SCREENSHOT_DIR names (scripts/screenshots.sh sets it), once the test has passed.
inline void KeepAsScreenshot(const Screenshot& shot, const std::string& name) {
  const char* folder = std::getenv("TICKROW_SCREENSHOT_DIR");
  if (!folder || testing::Test::HasFailure()) return;
  const std::string path = std::string(folder) + "/" + name + ".png";
  if (const auto error = SdlBackend::SaveScreenshotPng(shot, path); error.Failed())
    ADD_FAILURE() << error.GetError().message;
}

}  // namespace sdltest
