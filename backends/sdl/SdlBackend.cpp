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
#include "backends/sdl/Events.h"
#include "backends/sdl/InputMethod.h"
#include "backends/sdl/Painter.h"
#include "backends/sdl/SystemBrowser.h"
#include "engine/Engine.h"
#include "engine/Report.h"

namespace backends::sdl {

using engine::Clock;
using engine::DrawList;
using engine::Engine;
using engine::Error;
using engine::Expected;
using engine::InputEvent;
using engine::kFrameInterval;
using engine::Report;
using engine::Status;
using engine::SteadyClock;
using engine::TimePoint;
using engine::Vec2;

namespace {

// The window system's library keeps global state: two backends would share one video
// subsystem and tear it down under each other.
std::atomic<bool> backendAlive{false};

}  // namespace

// Everything the backend holds from its start to its end, in one place so that the end lets
// it go in order: the browser's openers and the sound first, the painter's textures before
// their renderer, the window before SDL itself.
struct SdlBackend::Impl {
  Options options;
  SteadyClock clock;
  std::function<void()> wake;
  std::unique_ptr<SystemBrowser> browser;
  std::unique_ptr<DesktopMotion> desktopMotion;
  bool sdlStarted = false;
  bool ttfStarted = false;
  GameWindow window;
  Renderer active = Renderer::Software;
  // What the GL driver called itself when asked whether it is a software rasteriser.
  std::optional<std::string> glRendererAsked;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<MixerAudio> audio;
  EventTranslation events{window};
  InputMethodWindow inputMethod;
  // The next frame is drawn even when the engine has nothing to do: the window was
  // uncovered, resized or lost its textures.
  bool redraw = true;

  explicit Impl(Options opened) : options(std::move(opened)) {}

  // The engine lays the next frame out for the window's output as it is now; a desktop's
  // window has no part its screen hides.
  void ShowOn(Engine& engine) const {
    const WindowSize output = window.Output();
    engine.SetOutput(output.width, output.height);
  }

  ~Impl() {
    browser.reset();        // no opener that ends from now on wakes a loop that is gone
    desktopMotion.reset();  // nor the desktop's setting read
    audio.reset();
    painter.reset();  // textures go before their renderer
    window.Close();
    if (ttfStarted) TTF_Quit();
    if (sdlStarted) SDL_Quit();
    backendAlive = false;
  }

  Status Open() {
    if (options.offscreen)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A mouse is not a finger: every pointer reaches the engine once, by its own events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click into the window while another has the focus plays as well as focusing it, as
    // players expect of a game's window (SDL would keep it from the game).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
    // A browser's opener that ends, the sound gone quiet or the desktop's setting for motion
    // read wakes the loop with an event of the game's own; what it brings is taken with the
    // events.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    wake = [wakeEvent] {
      SDL_Event event{};
      event.type = wakeEvent;
      SDL_PushEvent(&event);
    };
    browser = std::make_unique<SystemBrowser>(wake);
    if (options.desktopMotion && !options.reducedMotion)
      desktopMotion = std::make_unique<DesktopMotion>(*options.desktopMotion, wake);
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
    const WindowSize size{options.windowWidth, options.windowHeight};
    if (asked == Renderer::Accelerated ||
        (asked == Renderer::Automatic && GraphicsDeviceUsable(options.devicesFolder))) {
      if (Status failed = window.Open(options.windowTitle, size, SDL_WINDOW_OPENGL);
          failed.Failed())
        return failed;
      window.DrawWith(MakeAcceleratedRenderer(asked));
      if (!window.Renderer()) window.Close();
    }
    if (!window.Renderer()) {
      if (Status failed = window.Open(options.windowTitle, size, 0); failed.Failed()) return failed;
      window.DrawWith(MakeSoftwareRenderer());
    }
    SDL_Renderer* renderer = window.Renderer();
    if (!renderer) return Error{std::string("cannot draw into the window: ") + SDL_GetError()};
    SDL_RendererInfo info;
    active = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)
                 ? Renderer::Accelerated
                 : Renderer::Software;
    window.FitIntoDisplay(size);
    SDL_ShowWindow(window.Sdl());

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

  // Asked for by name, the accelerated renderer is kept whatever GL it runs on; chosen
  // automatically, it gives way to the software one on a software rasteriser.
  SDL_Renderer* MakeAcceleratedRenderer(Renderer asked) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Sdl(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      if (asked == Renderer::Accelerated)
        Report(std::string("cannot draw with the graphics card (") + SDL_GetError() +
               "); drawing in software");
      return nullptr;
    }
    if (asked != Renderer::Automatic) return renderer;
    glRendererAsked = GlRendererName(*renderer);
    if (IsSoftwareRasteriser(*glRendererAsked)) {
      SDL_DestroyRenderer(renderer);
      return nullptr;
    }
    return renderer;
  }

  SDL_Renderer* MakeSoftwareRenderer() const {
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
    return SDL_CreateRenderer(window.Sdl(), software, SDL_RENDERER_SOFTWARE);
  }

  // What the GL driver behind the renderer calls itself; empty for a renderer without GL.
  static std::string GlRendererName(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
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
    SDL_SetWindowIcon(window.Sdl(), icon);
    SDL_FreeSurface(icon);
  }

  void Take(const SDL_Event& event, const std::function<void(InputEvent)>& take) {
    switch (events.Take(event, take)) {
      case WindowNeeds::Nothing:
        return;
      case WindowNeeds::NewTextures:
        painter->ForgetTextures();
        [[fallthrough]];
      case WindowNeeds::Redraw:
        redraw = true;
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

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

Expected<std::unique_ptr<SdlBackend>> SdlBackend::Create(const Options& options) {
  if (backendAlive.exchange(true))
    return Error{"a game window is already open in this process; close it first"};
  auto impl = std::make_unique<Impl>(options);  // from here on, its end releases the flag
  if (Status failed = impl->Open(); failed.Failed()) return failed.GetError();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

std::vector<std::string> SdlBackend::PreferredLanguages() {
  return engine::LocaleLanguages([](const char* name) { return std::getenv(name); });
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
    TellReducedMotion(engine);
    const TimePoint now = impl_->clock.Now();
    std::optional<TimePoint> due = impl_->redraw ? std::optional(now) : engine.NextWake();
    if (due && lastFrame) due = std::max(*due, *lastFrame + kFrameInterval);

    // While all is still, the pictures the screens will show later are made, one at a time,
    // taking the window's events between them.
    if (!due && MakeOneLater(engine)) {
      impl_->Pump(take);
      continue;
    }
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
    impl_->ShowOn(engine);
    engine.RunFrame();
    impl_->inputMethod.Follow(engine.EditingInput(), impl_->window);
    impl_->Draw(engine.BuildDrawList());
    impl_->audio->Open();  // once the first frame is up; at once afterwards
  }
}

bool SdlBackend::MakeOneLater(Engine& engine) {
  if (std::vector<engine::PictureLater> later = engine.TakeShownLater(); !later.empty())
    impl_->painter->ShowLater(std::move(later));
  return impl_->painter->MakeOneLater();
}

void SdlBackend::TellReducedMotion(Engine& engine) {
  if (impl_->options.reducedMotion) {
    engine.SetReducedMotion(true);
  } else if (impl_->desktopMotion) {
    if (const std::optional<bool> reduced = impl_->desktopMotion->Take())
      engine.SetReducedMotion(*reduced);
  }
}

void SdlBackend::PumpEvents(Engine& engine) {
  impl_->inputMethod.Follow(engine.EditingInput(), impl_->window);
  impl_->Pump([&engine](InputEvent event) { engine.QueueInput(std::move(event)); });
  impl_->ShowOn(engine);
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
  return impl_->window.Output();
}

std::optional<WindowArea> SdlBackend::ComposingArea() const {
  return impl_->inputMethod.Area();
}

bool SdlBackend::Fullscreen() const {
  return impl_->window.Fullscreen();
}

Vec2 SdlBackend::PixelOf(Vec2 world) const {
  return impl_->window.Fit().ToPixels(world);
}

Vec2 SdlBackend::WindowPointOf(Vec2 world) const {
  return impl_->window.WindowPointOf(world);
}

Expected<Screenshot> SdlBackend::TakeScreenshot() {
  const WindowSize output = impl_->window.Output();
  Screenshot shot{output.width, output.height, {}};
  shot.rgba.resize(static_cast<std::size_t>(output.width) * output.height * 4);
  if (Status failed = impl_->painter->Read(shot.rgba.data(), output.width * 4); failed.Failed())
    return failed.GetError();
  return shot;
}

Status SdlBackend::SaveScreenshotPng(const Screenshot& screenshot, const std::string& path) {
  return SavePng(screenshot, path);
}

std::uint32_t SdlBackend::WindowId() const {
  return SDL_GetWindowID(impl_->window.Sdl());
}

}  // namespace backends::sdl
