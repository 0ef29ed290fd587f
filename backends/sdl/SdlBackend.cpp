#include "backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "backends/sdl/Desktop.h"
#include "backends/sdl/Painter.h"
#include "backends/sdl/SystemBrowser.h"
#include "engine/Engine.h"
#include "engine/Letterbox.h"
#include "engine/Report.h"

namespace backends::sdl {

using engine::Clock;
using engine::Color;
using engine::DrawList;
using engine::Engine;
using engine::Expected;
using engine::InputEvent;
using engine::PointerAction;
using engine::Status;
using engine::Vec2;

using engine::Duration;
using engine::Error;
using engine::Key;
using engine::KeyEvent;
using engine::kFrameInterval;
using engine::Letterbox;
using engine::PointerEvent;
using engine::QuitEvent;
using engine::Report;
using engine::SteadyClock;
using engine::TextEvent;
using engine::TimePoint;

namespace {

// The smallest window shows the design canvas at 0.4 of its size: below that the smallest
// text of the screens (28 units) would be under 12 pixels high, too small to read.
constexpr float kSmallestScale = 0.4f;
constexpr int kMinimumWidth = static_cast<int>(engine::kCanvasWidth * kSmallestScale);
constexpr int kMinimumHeight = static_cast<int>(engine::kCanvasHeight * kSmallestScale);

// The window system's library keeps global state: two backends would share one video
// subsystem and tear it down under each other.
std::atomic<bool> backendAlive{false};

std::string NoDisplayMessage(const char* reason, const std::string& hint) {
  return std::string("no display to open the game's window on (") + reason + "). " + hint;
}

bool DesktopDriver(const char* driver) {
  if (!driver) return false;
  for (const char* headless : {"offscreen", "dummy", "evdev", "KMSDRM"})
    if (std::strcmp(driver, headless) == 0) return false;
  return true;
}

bool WindowSystemNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

std::string WhyNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!WindowSystemNamed()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return std::string("the window system did not answer at ") +
         (x11 && *x11 ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland);
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct SdlBackend::Impl {
  Options options;
  SteadyClock clock;
  std::function<void()> wake;
  std::unique_ptr<SystemBrowser> browser;
  bool sdlStarted = false;
  bool ttfStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Renderer active = Renderer::Software;
  // What the GL driver called itself when asked whether it is a software rasteriser.
  std::optional<std::string> glRendererAsked;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<MixerAudio> audio;
  // The next frame is drawn even when the engine has nothing to do: the window was
  // uncovered, resized or lost its textures.
  bool redraw = true;
  // Where the window was and how large before full screen; and whether the game made it as
  // large as its display itself (the desktop would not).
  SDL_Rect windowed{};
  bool sizedByHand = false;
  // Where the input method's window for composing was last put, while a name is edited.
  std::optional<WindowArea> composing;
  // The finger that moves the pointer; others touching at the same time are ignored.
  std::optional<std::pair<SDL_TouchID, SDL_FingerID>> finger;

  explicit Impl(Options opened) : options(std::move(opened)) {}

  ~Impl() {
    browser.reset();  // no opener that ends from now on wakes a loop that is gone
    audio.reset();
    painter.reset();  // textures go before their renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfStarted) TTF_Quit();
    if (sdlStarted) SDL_Quit();
    backendAlive = false;
  }

  Status Open() {
    if (options.offscreen)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A mouse is not a finger: every pointer reaches the engine once, by its own events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.windowTitle.c_str());
    // A board game has no business switching off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // SDL_VIDEODRIVER counts as a hint: a driver somebody asked for is taken as it is.
    const bool driverAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    // With no window system named there is nothing to look for (and the drivers' probing
    // would only print its own complaints).
    if (!driverAsked && !WindowSystemNamed())
      return Error{NoDisplayMessage(WhyNoDisplay().c_str(), options.noDisplayHint)};
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      return Error{NoDisplayMessage(SDL_GetError(), options.noDisplayHint)};
    sdlStarted = true;
    // A browser's opener that ends, or the sound gone quiet, wakes the loop with an event of
    // the game's own; what it brings is taken with the events.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    wake = [wakeEvent] {
      SDL_Event event{};
      event.type = wakeEvent;
      SDL_PushEvent(&event);
    };
    browser = std::make_unique<SystemBrowser>(wake);
    // Without a window system SDL falls back to drivers that show nothing on a desktop; the
    // game would run where nobody sees it.
    if (!driverAsked && !DesktopDriver(SDL_GetCurrentVideoDriver()))
      return Error{NoDisplayMessage(WhyNoDisplay().c_str(), options.noDisplayHint)};
    if (TTF_Init() != 0)
      return Error{std::string("cannot start the text renderer: ") + TTF_GetError()};
    ttfStarted = true;

    // Only a window made for GL loads the GL driver, and the driver stays until that window
    // goes: where the accelerated renderer is not kept, its window is made again without GL
    // for the software renderer. The window stays hidden until it has its renderer and size.
    const Renderer asked = AskedRenderer();
    if (asked == Renderer::Accelerated ||
        (asked == Renderer::Automatic && GraphicsDeviceUsable(options.devicesFolder))) {
      if (Status failed = MakeWindow(SDL_WINDOW_OPENGL); failed.Failed()) return failed;
      MakeAcceleratedRenderer(asked);
      if (!renderer) {
        SDL_DestroyWindow(window);
        window = nullptr;
      }
    }
    if (!renderer) {
      if (Status failed = MakeWindow(0); failed.Failed()) return failed;
      MakeSoftwareRenderer();
    }
    if (!renderer) return Error{std::string("cannot draw into the window: ") + SDL_GetError()};
    SDL_RendererInfo info;
    active = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)
                 ? Renderer::Accelerated
                 : Renderer::Software;
    FitIntoDisplay();
    SDL_ShowWindow(window);

    Expected<std::unique_ptr<Painter>> made = Painter::Create(*renderer, options.assetsDirectory);
    if (!made) return made.GetError();
    painter = std::move(*made);

    if (!options.iconFile.empty()) SetIcon();
    audio = std::make_unique<MixerAudio>(options.assetsDirectory, options.soundRestsAfter, wake);
    // SDL takes typed text from its start; the game only while a name is edited.
    SDL_StopTextInput();
    return {};
  }

  // As the options say, or else as TICKROW_RENDERER does.
  Renderer AskedRenderer() const {
    if (options.renderer != Renderer::Automatic) return options.renderer;
    std::string said;
    const Renderer asked = RendererFromEnvironment(std::getenv("TICKROW_RENDERER"), &said);
    if (!said.empty()) Report(said);
    return asked;
  }

  Status MakeWindow(Uint32 flags) {
    window = SDL_CreateWindow(
        options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.windowWidth, options.windowHeight,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | flags);
    if (!window) return Error{std::string("cannot open the game's window: ") + SDL_GetError()};
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    return {};
  }

  // A window taller than the free part of its screen (a laptop's, less its panel) would open
  // with its foot out of sight: it opens smaller instead, in the same shape. Room is left for
  // the frame a window manager puts around it, which is not known before the window shows.
  void FitIntoDisplay() {
    if (!DesktopDriver(SDL_GetCurrentVideoDriver())) return;  // no screen to fit
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    constexpr int kFrameAllowance = 48;
    const int frame = DesktopManagesWindows(*window) ? kFrameAllowance : 0;
    const WindowSize wanted{options.windowWidth, options.windowHeight};
    const WindowSize fitted = FittedWindow(wanted, {usable.w, usable.h - frame});
    if (fitted == wanted) return;
    SDL_SetWindowSize(window, fitted.width, fitted.height);
    SDL_SetWindowPosition(window, static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
  }

  // Asked for by name, the accelerated renderer is kept whatever GL it runs on; chosen
  // automatically, it gives way to the software one on a software rasteriser.
  void MakeAcceleratedRenderer(Renderer asked) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      if (asked == Renderer::Accelerated)
        Report(std::string("cannot draw with the graphics card (") + SDL_GetError() +
               "); drawing in software");
      return;
    }
    if (asked != Renderer::Automatic) return;
    glRendererAsked = GlRendererName();
    if (IsSoftwareRasteriser(*glRendererAsked)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }

  void MakeSoftwareRenderer() {
    // The window's pixels stay in plain memory, not in a texture of the GL driver that SDL
    // would otherwise load behind the software renderer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // By its index, so that no renderer named in SDL's own variables takes its place.
    int software = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
        software = i;
    }
    renderer = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE);
  }

  // What the GL driver behind the renderer calls itself; empty for a renderer without GL.
  std::string GlRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
      return {};
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  // A picture made in advance at a size window systems show: reading it takes a fraction of
  // the time that rasterising the SVG icon would at every start.
  void SetIcon() {
    const std::string path = options.assetsDirectory + "/" + options.iconFile;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr;
    if (!icon) {
      Report("cannot read the window icon " + path + ": " + SDL_GetError());
      return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  WindowSize Window() const {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
  }

  WindowSize Output() const {
    WindowSize size;
    if (SDL_GetRendererOutputSize(renderer, &size.width, &size.height) != 0) return Window();
    return size;
  }

  Letterbox Fit() const {
    const WindowSize output = Output();
    return Letterbox(output.width, output.height);
  }

  // Pointer events come in window coordinates, which on a high-density display are fewer
  // than the output's pixels the canvas is laid out in.
  Vec2 WorldOfWindowPoint(float x, float y) const {
    const WindowSize points = Window();
    const WindowSize output = Output();
    const float toOutputX =
        points.width > 0 ? static_cast<float>(output.width) / static_cast<float>(points.width) : 1;
    const float toOutputY =
        points.height > 0 ? static_cast<float>(output.height) / static_cast<float>(points.height)
                          : 1;
    return Letterbox(output.width, output.height).ToWorld({x * toOutputX, y * toOutputY});
  }

  Vec2 WorldOfFraction(float x, float y) const {
    const WindowSize points = Window();
    return WorldOfWindowPoint(x * static_cast<float>(points.width),
                              y * static_cast<float>(points.height));
  }

  bool Fullscreen() const {
    return sizedByHand || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }

  // Full screen by the desktop where it does that, else by making the window as large as its
  // display; either way back to the size and place it had before. SDL is not relied on to
  // bring the size back: without a window manager it keeps the full screen's.
  void ToggleFullscreen() {
    if (!Fullscreen()) {
      SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window, &windowed.w, &windowed.h);
      if (DesktopManagesWindows(*window)) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
          Report(std::string("cannot change to full screen: ") + SDL_GetError());
      } else {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) {
          Report(std::string("cannot change to full screen: ") + SDL_GetError());
          return;
        }
        sizedByHand = true;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
      }
    } else {
      if (sizedByHand) {
        sizedByHand = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
      } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
        Report(std::string("cannot leave full screen: ") + SDL_GetError());
      }
      SDL_SetWindowSize(window, windowed.w, windowed.h);
      SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    redraw = true;
  }

  // A window manager keeps the window from going below its minimum (and is not fought over
  // it); without one, the game takes it back there itself.
  void KeepMinimumSize(int width, int height) {
    if (Fullscreen() || (width >= kMinimumWidth && height >= kMinimumHeight) ||
        DesktopManagesWindows(*window))
      return;
    SDL_SetWindowSize(window, std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
  }

  Vec2 WindowPointOf(Vec2 world) const {
    const Vec2 pixel = Fit().ToPixels(world);
    const WindowSize points = Window();
    const WindowSize output = Output();
    if (output.width <= 0 || output.height <= 0) return {};
    const auto scale = [](int to, int from) {
      return static_cast<float>(to) / static_cast<float>(from);
    };
    return {pixel.x * scale(points.width, output.width),
            pixel.y * scale(points.height, output.height)};
  }

  // Typed text comes in, and the input method composes accents and emoji, only while a name
  // is edited: at other times an input method could take the keys the game is played with.
  // Its window for composing opens at the field, and follows it whenever the field is
  // somewhere else in the window: another name edited straight after, full screen, a resize.
  void FollowEditing(const Engine& engine) {
    const engine::Element* editing = engine.EditingInput();
    if (!editing) {
      if (SDL_IsTextInputActive()) SDL_StopTextInput();
      composing.reset();
      return;
    }
    const engine::Rect field = editing->WorldRect();
    const Vec2 topLeft = WindowPointOf({field.Left(), field.Top()});
    const Vec2 bottomRight = WindowPointOf({field.Right(), field.Bottom()});
    const WindowArea at{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                        static_cast<int>(bottomRight.x - topLeft.x),
                        static_cast<int>(bottomRight.y - topLeft.y)};
    if (composing != at) {
      SDL_Rect rect{at.x, at.y, at.width, at.height};
      SDL_SetTextInputRect(&rect);
      composing = at;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  }

  void Take(const SDL_Event& event, const std::function<void(InputEvent)>& take) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch already came as finger events.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
          return;
        take(PointerEvent{
            event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
            WorldOfWindowPoint(static_cast<float>(event.button.x),
                               static_cast<float>(event.button.y))});
        return;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        take(PointerEvent{PointerAction::Move,
                          WorldOfWindowPoint(static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y))});
        return;
      case SDL_FINGERDOWN:
        if (finger || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        finger = {event.tfinger.touchId, event.tfinger.fingerId};
        take(PointerEvent{PointerAction::Down, WorldOfFraction(event.tfinger.x, event.tfinger.y)});
        return;
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!finger || *finger != std::pair{event.tfinger.touchId, event.tfinger.fingerId}) return;
        const bool up = event.type == SDL_FINGERUP;
        if (up) finger.reset();
        take(PointerEvent{up ? PointerAction::Up : PointerAction::Move,
                          WorldOfFraction(event.tfinger.x, event.tfinger.y)});
        return;
      }
      case SDL_KEYDOWN: {
        if (event.key.keysym.sym == SDLK_F11) {
          if (!event.key.repeat) ToggleFullscreen();
          return;
        }
        const std::optional<Key> key = KeyOf(event.key.keysym.sym);
        if (!key || (event.key.repeat && !engine::RepeatsWhileHeld(*key))) return;
        take(KeyEvent{*key, (event.key.keysym.mod & KMOD_SHIFT) != 0});
        return;
      }
      case SDL_TEXTINPUT:
        take(TextEvent{event.text.text});
        return;
      case SDL_QUIT:
        take(QuitEvent{});
        return;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            KeepMinimumSize(event.window.data1, event.window.data2);
            redraw = true;
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            redraw = true;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            take(PointerEvent{PointerAction::Leave, {}});
            break;
          default:
            break;
        }
        return;
      case SDL_RENDER_DEVICE_RESET:
        painter->ForgetTextures();
        redraw = true;
        return;
      case SDL_RENDER_TARGETS_RESET:
        redraw = true;
        return;
      default:
        return;
    }
  }

  void Pump(const std::function<void(InputEvent)>& take) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event, take);
    audio->RestIfQuiet();
    // What a failure changes (a message on the screen) is drawn at once.
    if (browser->TellFailures()) redraw = true;
  }

  std::vector<engine::PixelRect> Draw(const DrawList& list) {
    return painter->Show(list, std::exchange(redraw, false));
  }
};

WindowSize FittedWindow(WindowSize wanted, WindowSize room) {
  if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
  const float scale = std::min(static_cast<float>(room.width) / static_cast<float>(wanted.width),
                               static_cast<float>(room.height) / static_cast<float>(wanted.height));
  const auto scaled = [&](int size, int smallest) {
    return std::max(smallest, static_cast<int>(static_cast<float>(size) * scale));
  };
  return {scaled(wanted.width, kMinimumWidth), scaled(wanted.height, kMinimumHeight)};
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

Expected<std::unique_ptr<SdlBackend>> SdlBackend::Create(const Options& options) {
  if (backendAlive.exchange(true))
    return Error{"a game window is already open in this process; close it first"};
  auto impl = std::make_unique<Impl>(options);  // from here on, its end releases the flag
  if (Status failed = impl->Open(); failed.Failed()) return failed.GetError();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

std::string SdlBackend::PreferredDataDirectory(const std::string& organisation,
                                               const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string directory = path;
  SDL_free(path);
  return directory;
}

Clock& SdlBackend::GetClock() {
  return impl_->clock;
}
MixerAudio& SdlBackend::GetAudio() {
  return *impl_->audio;
}
SystemBrowser& SdlBackend::GetBrowser() {
  return *impl_->browser;
}

void SdlBackend::Run(Engine& engine) {
  const auto take = [&engine](InputEvent event) { engine.QueueInput(std::move(event)); };
  std::optional<TimePoint> lastFrame;
  while (!engine.QuitRequested()) {
    const TimePoint now = impl_->clock.Now();
    std::optional<TimePoint> due = impl_->redraw ? std::optional(now) : engine.NextWake();
    if (due && lastFrame) due = std::max(*due, *lastFrame + kFrameInterval);

    // Until the frame is due the thread sleeps in the window system's wait, which input
    // ends early; without a due time (all is still) it sleeps until input comes.
    if (!due || *due > now) {
      SDL_Event event;
      int arrived;
      if (due) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - now).count();
        arrived =
            SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(wait, INT_MAX)));
      } else {
        arrived = SDL_WaitEvent(&event);
      }
      if (arrived) {
        impl_->Take(event, take);
        impl_->Pump(take);
      }
      continue;  // input may have brought the frame forward, so the time is looked at again
    }

    impl_->Pump(take);
    lastFrame = now;
    engine.RunFrame();
    impl_->FollowEditing(engine);
    impl_->Draw(engine.BuildDrawList());
    impl_->audio->Open();  // once the first frame is up; at once afterwards
  }
}

void SdlBackend::PumpEvents(Engine& engine) {
  impl_->FollowEditing(engine);
  impl_->Pump([&engine](InputEvent event) { engine.QueueInput(std::move(event)); });
}

void SdlBackend::PumpEvents(const std::function<void(InputEvent)>& take) {
  impl_->Pump(take);
}

std::vector<engine::PixelRect> SdlBackend::Draw(const DrawList& list) {
  return impl_->Draw(list);
}

Renderer SdlBackend::ActiveRenderer() const {
  return impl_->active;
}

std::optional<std::string> SdlBackend::GlRendererAsked() const {
  return impl_->glRendererAsked;
}

WindowSize SdlBackend::GetOutputSize() const {
  return impl_->Output();
}

std::optional<WindowArea> SdlBackend::ComposingArea() const {
  return impl_->composing;
}

bool SdlBackend::Fullscreen() const {
  return impl_->Fullscreen();
}

Vec2 SdlBackend::PixelOf(Vec2 world) const {
  return impl_->Fit().ToPixels(world);
}

Vec2 SdlBackend::WindowPointOf(Vec2 world) const {
  return impl_->WindowPointOf(world);
}

Expected<Screenshot> SdlBackend::TakeScreenshot() {
  const WindowSize output = impl_->Output();
  Screenshot shot{output.width, output.height, {}};
  shot.rgba.resize(static_cast<std::size_t>(output.width) * output.height * 4);
  if (Status failed = impl_->painter->Read(shot.rgba.data(), output.width * 4); failed.Failed())
    return failed.GetError();
  return shot;
}

Status SdlBackend::SaveScreenshotPng(const Screenshot& screenshot, const std::string& path) {
  if (screenshot.rgba.size() != static_cast<std::size_t>(screenshot.width) * screenshot.height * 4)
    return Error{"the screenshot's pixels do not match its size"};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(screenshot.rgba.data()), screenshot.width, screenshot.height, 32,
      screenshot.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{std::string("cannot wrap the screenshot: ") + SDL_GetError()};
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return Error{"cannot write " + path + ": " + IMG_GetError()};
  return {};
}

Color Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  const auto channel = [&](std::size_t i) { return static_cast<float>(rgba[at + i]) / 255.0f; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

std::uint32_t SdlBackend::WindowId() const {
  return SDL_GetWindowID(impl_->window);
}

}  // namespace backends::sdl
