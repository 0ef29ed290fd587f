#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/DesktopMotion.h"
#include "backends/sdl/MixerAudio.h"
#include "backends/sdl/RendererChoice.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SystemBrowser.h"
#include "backends/sdl/Window.h"
#include "engine/DrawList.h"
#include "engine/Expected.h"
#include "engine/Input.h"
#include "engine/Letterbox.h"
#include "engine/Machine.h"

namespace engine {
class Engine;
}

namespace backends::sdl {

// The game in a real window: drawing, sound, input and the loop that runs the frames. Only
// one can exist at a time, since the window system's library keeps global state.
class SdlBackend {
 public:
  struct Options {
    std::string assetsDirectory;
    std::string windowTitle = "Tickrow";
    int windowWidth = 450;
    int windowHeight = 800;
    // No window on the screen: for tests and computers without a display.
    bool offscreen = false;
    // The window's icon, a PNG file under the assets such as "icons/tickrow-128.png"; empty
    // for none.
    std::string iconFile;
    // How to run the program where there is no display, said after the reason it found
    // none.
    std::string noDisplayHint;
    // Automatic: as TICKROW_RENDERER says, or else software where the only GL there is
    // emulates a graphics card, accelerated where a real one is there.
    Renderer renderer = Renderer::Automatic;
    // Where the machine's devices are looked for a graphics card, for the automatic choice.
    std::string devicesFolder = "/dev";
    // How long the sound stays quiet before its device rests: long enough that the moves of
    // a game keep it open. The first sound after a rest opens the device again, in the frame
    // of that move.
    std::chrono::milliseconds soundRestsAfter{5000};
    // Reduced motion, asked for by the player (on the command line): what moves only to please
    // the eye is left out from the first frame on.
    bool reducedMotion = false;
    // Otherwise the desktop's own setting is read from these, as the window opens and without
    // waiting for it; the engine is told once it is known. Nothing: no desktop setting is read
    // (a test's window).
    std::optional<DesktopMotion::Sources> desktopMotion;
  };

  // Fails when there is no display (the message says how to run without one), when the
  // window or its renderer cannot be made, or when the fonts are missing.
  static engine::Expected<std::unique_ptr<SdlBackend>> Create(const Options& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The languages the desktop's locale asks for, in the order gettext reads them.
  static std::vector<std::string> PreferredLanguages();

  // The parts of the machine the engine is given. The loop waits by this clock, so the engine must
  // be given it.
  engine::Clock& GetClock();
  MixerAudio& GetAudio();
  SystemBrowser& GetBrowser();

  // The game's loop, until the engine asks to quit: wait until the engine wants a frame or
  // input comes (without using the processor meanwhile, and never more than 60 frames a
  // second), take the input, run the frame, draw it; before each frame, TellReducedMotion.
  void Run(engine::Engine& engine);
  // Tells the engine of reduced motion as the options ask for it: at once where the player
  // asked for it, and otherwise as the desktop's setting says once it has been read.
  void TellReducedMotion(engine::Engine& engine);
  // Takes every pending event of the window system: input goes to the engine (or to `take`),
  // window changes make the next frame be drawn even when the engine has nothing to do, a
  // sound device found quiet for long enough rests, and the browser's openers that have
  // failed since are told. Typed text comes only while the engine edits a text input (Run
  // and PumpEvents(Engine&) follow that), and the engine's next frame is laid out for the
  // window's output as it is then.
  void PumpEvents(engine::Engine& engine);
  void PumpEvents(const std::function<void(engine::InputEvent)>& take);
  // Makes one of the pictures the engine's screens will show later (Engine::ShowLater), which
  // Run does while all is still; false when none is left to make.
  bool MakeOneLater(engine::Engine& engine);
  // Paints a frame and shows it: only what changed since the frame before (nothing when
  // nothing did), all of it after the window lost what it showed. Returns the parts of the
  // output painted, in output pixels.
  std::vector<engine::PixelRect> Draw(const engine::DrawList& list);

  // The renderer that draws the frames, Software or Accelerated, as SDL says it made it.
  Renderer ActiveRenderer() const;
  // What the GL driver called itself when the automatic choice tried the accelerated renderer
  // and asked whether it draws on a software rasteriser; nothing when none was tried.
  std::optional<std::string> GlRendererAsked() const;

  // The window's size in output pixels, larger than the window's on a high-density display.
  WindowSize GetOutputSize() const;
  bool Fullscreen() const;
  // Where the input method opens its window for composing: at the name being edited; nothing
  // while none is.
  std::optional<WindowArea> ComposingArea() const;
  // Where a world point is in output pixels (as in a screenshot) and in window coordinates
  // (as in the window system's pointer events).
  engine::Vec2 PixelOf(engine::Vec2 world) const;
  engine::Vec2 WindowPointOf(engine::Vec2 world) const;

  // The last frame drawn, as it was shown (painted again first if the window changed size
  // since).
  engine::Expected<Screenshot> TakeScreenshot();
  static engine::Status SaveScreenshotPng(const Screenshot& screenshot, const std::string& path);

  // The window system's number for the game's window, which each of its events carries.
  std::uint32_t WindowId() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends::sdl
