#include "backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include "backends/web/CanvasPainter.h"
#include "backends/web/StoredFiles.h"
#include "engine/Engine.h"
#include "engine/Letterbox.h"
#include "engine/Report.h"

// The page's side, in library.js.
extern "C" {
void tickrow_start();
void tickrow_history_rearm();
void tickrow_canvas_size(int* width, int* height);
double tickrow_pixel_ratio();
void tickrow_clip(int x, int y, int w, int h);
void tickrow_unclip();
void tickrow_fill(int x, int y, int w, int h, float radius, int r, int g, int b, float a);
void tickrow_outline(int x, int y, int w, int h, float radius, float stroke, int r, int g, int b,
                     float a);
void tickrow_picture_size(const char* name, int w, int h, int* width, int* height);
void tickrow_picture(const char* name, int x, int y, int w, int h, int r, int g, int b, float a);
double tickrow_text_width(const char* text, int pixels, bool bold);
void tickrow_font_metrics(int pixels, bool bold, float* ascent, float* height);
void tickrow_text(const char* text, float x, float baseline, int pixels, bool bold, int r, int g,
                  int b, float a);
void tickrow_play(const char* name);
void tickrow_audio_paused(bool paused);
void tickrow_keyboard_open(const char* text);
void tickrow_keyboard_text(const char* text);
void tickrow_keyboard_close();
int tickrow_open(const char* address);
char* tickrow_storage_get(const char* key, int* status);
int tickrow_storage_put(const char* key, const char* value);
int tickrow_storage_remove(const char* key);
char* tickrow_storage_keys(int* status);
void tickrow_closed(bool leave);
void tickrow_first_frame();
}

namespace backends::web {

using engine::Color;
using engine::Element;
using engine::Engine;
using engine::Error;
using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::kFrameInterval;
using engine::Letterbox;
using engine::PointerAction;
using engine::PointerEvent;
using engine::SoundClip;
using engine::SteadyClock;
using engine::TextEvent;
using engine::TimePoint;
using engine::Vec2;

namespace {

int Byte(float component) {
  return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

float Alpha(const Color& color) {
  return std::clamp(color.a, 0.0f, 1.0f);
}

class BrowserSurface final : public Surface {
 public:
  PixelSize Size() override {
    PixelSize size;
    tickrow_canvas_size(&size.width, &size.height);
    return size;
  }
  void Clip(const PixelRect& rect) override {
    tickrow_clip(rect.x, rect.y, rect.width, rect.height);
  }
  void Unclip() override { tickrow_unclip(); }
  void Fill(const PixelRect& rect, float radius, Color color) override {
    tickrow_fill(rect.x, rect.y, rect.width, rect.height, radius, Byte(color.r), Byte(color.g),
                 Byte(color.b), Alpha(color));
  }
  void Outline(const PixelRect& rect, float radius, float stroke, Color color) override {
    tickrow_outline(rect.x, rect.y, rect.width, rect.height, radius, stroke, Byte(color.r),
                    Byte(color.g), Byte(color.b), Alpha(color));
  }
  PixelSize PictureSize(const std::string& name, PixelSize box) override {
    PixelSize size;
    tickrow_picture_size(name.c_str(), box.width, box.height, &size.width, &size.height);
    return size;
  }
  void Picture(const std::string& name, const PixelRect& rect, Color color) override {
    tickrow_picture(name.c_str(), rect.x, rect.y, rect.width, rect.height, Byte(color.r),
                    Byte(color.g), Byte(color.b), Alpha(color));
  }
  float TextWidth(std::string_view text, int pixels, bool bold) override {
    return static_cast<float>(tickrow_text_width(std::string(text).c_str(), pixels, bold));
  }
  FontMetrics Metrics(int pixels, bool bold) override {
    FontMetrics metrics;
    tickrow_font_metrics(pixels, bold, &metrics.ascent, &metrics.lineHeight);
    return metrics;
  }
  void Text(const std::string& text, float x, float baseline, int pixels, bool bold,
            Color color) override {
    tickrow_text(text.c_str(), x, baseline, pixels, bold, Byte(color.r), Byte(color.g),
                 Byte(color.b), Alpha(color));
  }
};

// Sound through Web Audio; silent until the player first touches the page, and where the
// browser has no audio at all.
class WebAudio final : public engine::Audio {
 public:
  void Play(const SoundClip& clip) override {
    // A sound held back until later would come at the wrong moment, so it is dropped.
    if (paused_ || clip.Empty()) return;
    tickrow_play(clip.name.c_str());
  }
  void SetPaused(bool paused) override {
    paused_ = paused;
    tickrow_audio_paused(paused);
  }

 private:
  bool paused_ = false;
};

// Pages open in a new tab, next to the game.
class TabBrowser final : public engine::Browser {
 public:
  // The page's own window.open says at once whether the tab opened.
  void Open(const std::string& address, Failed failed) override {
    if (tickrow_open(address.c_str()) != 0)
      failed(Error{"the browser did not open a new tab for " + address +
                   " (pop-ups may be blocked for this page)"});
  }
};

Error StorageError(int status) {
  return Error{status == 1 ? "the browser's storage for this page is full"
                           : "the browser keeps no storage for this page"};
}

// The page's local storage, which every tab of the game shares.
class LocalStorage final : public KeyValueStore {
 public:
  Expected<std::optional<std::string>> Get(const std::string& key) override {
    int status = 0;
    char* value = tickrow_storage_get(key.c_str(), &status);
    if (status != 0) return StorageError(status);
    if (!value) return std::optional<std::string>();
    std::string copy(value);
    std::free(value);
    return std::optional<std::string>(std::move(copy));
  }
  Status Put(const std::string& key, const std::string& value) override {
    if (const int status = tickrow_storage_put(key.c_str(), value.c_str()))
      return StorageError(status);
    return std::nullopt;
  }
  Status Remove(const std::string& key) override {
    if (const int status = tickrow_storage_remove(key.c_str())) return StorageError(status);
    return std::nullopt;
  }
  Expected<std::vector<std::string>> Keys() override {
    int status = 0;
    char* joined = tickrow_storage_keys(&status);
    if (status != 0) return StorageError(status);
    std::vector<std::string> keys;
    std::string_view rest(joined);
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      keys.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::free(joined);
    return keys;
  }
};

// A name for this tab's new files that no other tab of the game has.
std::string Session() {
  std::random_device entropy;
  std::string name;
  for (int i = 0; i < 4; ++i) name += std::to_string(entropy() % 10000);
  return name;
}

std::optional<Key> KeyOf(const char* name) {
  static constexpr std::pair<const char*, Key> kKeys[] = {
      {"Escape", Key::Back},    {"Enter", Key::Enter},      {" ", Key::Space},
      {"Tab", Key::Tab},        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Backspace", Key::Backspace},
  };
  for (const auto& [dom, key] : kKeys)
    if (std::strcmp(name, dom) == 0) return key;
  return std::nullopt;
}

}  // namespace

struct WebBackend::Impl {
  SteadyClock clock;
  WebAudio audio;
  TabBrowser browser;
  LocalStorage storage;
  StoredFiles files{storage, Session()};
  BrowserSurface surface;
  Engine* engine = nullptr;

  bool stopped = false;
  bool redraw = true;
  bool painted = false;
  long animationFrame = 0;  // a requested animation frame, or 0
  long timeout = 0;         // a timed wake, or 0
  std::optional<TimePoint> lastFrame;
  bool keyboardOpen = false;
  bool backFromHistory = false;
  std::optional<long> finger;  // the touch that moves the pointer; others are ignored

  // ---- The frame ------------------------------------------------------------------------

  void Schedule() {
    if (stopped) return;
    const TimePoint now = clock.Now();
    std::optional<TimePoint> due = redraw ? std::optional(now) : engine->NextWake();
    if (due && lastFrame) due = std::max(*due, *lastFrame + kFrameInterval);
    if (timeout) {
      emscripten_clear_timeout(timeout);
      timeout = 0;
    }
    if (!due || animationFrame) return;
    // A frame due within one display refresh waits for it; a later one sleeps until then.
    if (*due - now <= kFrameInterval) {
      animationFrame = emscripten_request_animation_frame(
          [](double, void* self) {
            static_cast<Impl*>(self)->animationFrame = 0;
            static_cast<Impl*>(self)->Frame();
            return EM_FALSE;
          },
          this);
    } else {
      const double wait = std::chrono::duration<double, std::milli>(*due - now).count();
      timeout = emscripten_set_timeout(
          [](void* self) {
            static_cast<Impl*>(self)->timeout = 0;
            static_cast<Impl*>(self)->Schedule();
          },
          wait, this);
    }
  }

  void Frame() {
    if (stopped) return;
    lastFrame = clock.Now();
    engine->RunFrame();
    PaintFrame(engine->BuildDrawList(), surface);
    if (!painted) tickrow_first_frame();
    painted = true;
    redraw = false;
    FollowEdit();
    if (engine->QuitRequested()) {
      Stop();
      return;
    }
    if (std::exchange(backFromHistory, false)) tickrow_history_rearm();
    Schedule();
  }

  void Wake() {
    redraw = true;
    Schedule();
  }

  void Take(InputEvent event) {
    if (stopped) return;
    engine->QueueInput(std::move(event));
    Schedule();
  }

  // The game has quit: no more frames or input. Whatever it keeps was saved in the frame
  // that quit.
  void Stop() {
    stopped = true;
    if (timeout) emscripten_clear_timeout(timeout);
    if (animationFrame) emscripten_cancel_animation_frame(animationFrame);
    if (keyboardOpen) tickrow_keyboard_close();
    tickrow_closed(backFromHistory);
  }

  // ---- The phone's keyboard --------------------------------------------------------------

  // The hidden field follows the engine's edit: open while a text input is being edited,
  // holding its text.
  void FollowEdit() {
    if (Element* editing = engine->EditingInput()) {
      const std::string& text = editing->GetInput().text;
      if (keyboardOpen) {
        tickrow_keyboard_text(text.c_str());
      } else {
        tickrow_keyboard_open(text.c_str());
        keyboardOpen = true;
      }
    } else if (keyboardOpen) {
      tickrow_keyboard_close();
      keyboardOpen = false;
    }
  }

  // A phone opens its keyboard only for a field focused while the player's tap is handled,
  // not a frame later; so the tap that will start an edit opens it at once.
  void OpenKeyboardFor(Vec2 world) {
    Element* target = engine->HitTest(world);
    if (!target || !target->FindInput()) return;
    tickrow_keyboard_open(target->GetInput().text.c_str());
    keyboardOpen = true;
  }

  // ---- Input ----------------------------------------------------------------------------

  Vec2 WorldOf(double cssX, double cssY) {
    const PixelSize size = surface.Size();
    const double ratio = tickrow_pixel_ratio();
    return Letterbox(size.width, size.height)
        .ToWorld({static_cast<float>(cssX * ratio), static_cast<float>(cssY * ratio)});
  }

  void Pointer(PointerAction action, Vec2 world) {
    if (stopped) return;
    if (action == PointerAction::Up) OpenKeyboardFor(world);
    Take(PointerEvent{action, world});
  }

  bool Touch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event.touches[i];
      if (!touch.isChanged) continue;
      const Vec2 world = WorldOf(touch.clientX, touch.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (finger) continue;
        finger = touch.identifier;
        Pointer(PointerAction::Down, world);
      } else if (finger == touch.identifier) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          Pointer(PointerAction::Move, world);
        } else {
          finger.reset();
          // A touch the browser took away (a system gesture) is no press.
          Pointer(type == EMSCRIPTEN_EVENT_TOUCHEND ? PointerAction::Up : PointerAction::Leave,
                  world);
        }
      }
    }
    // Taken whole: no mouse events made up from it, no zoom, no scrolling, no pull to refresh.
    return true;
  }

  bool Mouse(int type, const EmscriptenMouseEvent& event) {
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
      Pointer(PointerAction::Leave, {});
      return false;
    }
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event.button != 0) return false;
    const Vec2 world = WorldOf(event.clientX, event.clientY);
    Pointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerAction::Down
            : type == EMSCRIPTEN_EVENT_MOUSEUP ? PointerAction::Up
                                               : PointerAction::Move,
            world);
    // A press keeps the focus where the game has it (on the hidden field while editing).
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }

  bool KeyDown(const EmscriptenKeyboardEvent& event) {
    if (stopped || event.ctrlKey || event.metaKey || event.altKey) return false;  // the browser's
    const std::optional<Key> key = KeyOf(event.key);
    if (!key) return false;
    // While editing, the field takes the typing and deleting itself (and reports it);
    // the keys that end an edit or move on are the game's.
    if (keyboardOpen && (*key == Key::Backspace || *key == Key::Space || *key == Key::Left ||
                         *key == Key::Right || *key == Key::Up || *key == Key::Down))
      return false;
    if (!event.repeat || engine::RepeatsWhileHeld(*key)) Take(KeyEvent{*key, event.shiftKey != 0});
    return true;
  }
};

namespace {

WebBackend::Impl* live = nullptr;

}  // namespace

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {
  live = impl_.get();
}

WebBackend::~WebBackend() {
  live = nullptr;
}

engine::Clock& WebBackend::GetClock() {
  return impl_->clock;
}
engine::Audio& WebBackend::GetAudio() {
  return impl_->audio;
}
engine::Browser& WebBackend::GetBrowser() {
  return impl_->browser;
}
engine::Files& WebBackend::GetFiles() {
  return impl_->files;
}

std::string WebBackend::DataDirectory() {
  return "tickrow";
}

void WebBackend::Start(Engine& engine) {
  impl_->engine = &engine;
  tickrow_start();
  const char* canvas = "#game";
  void* self = impl_.get();
  const auto touch = [](int type, const EmscriptenTouchEvent* event, void* data) -> EM_BOOL {
    return static_cast<Impl*>(data)->Touch(type, *event);
  };
  emscripten_set_touchstart_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchmove_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchend_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, touch);
  const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* data) -> EM_BOOL {
    return static_cast<Impl*>(data)->Mouse(type, *event);
  };
  emscripten_set_mousedown_callback(canvas, self, EM_FALSE, mouse);
  emscripten_set_mouseleave_callback(canvas, self, EM_FALSE, mouse);
  // Moves and releases anywhere on the page, so a press dragged off the canvas still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_keydown_callback(
      EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
      [](int, const EmscriptenKeyboardEvent* event, void* data) -> EM_BOOL {
        return static_cast<Impl*>(data)->KeyDown(*event);
      });
  impl_->Schedule();
}

}  // namespace backends::web

// What the page calls back, each into the one backend of the page.
extern "C" {

// Something changed that the game does not know of: the canvas's size, a picture arrived.
EMSCRIPTEN_KEEPALIVE void tickrow_wake() {
  if (backends::web::live) backends::web::live->Wake();
}

// The player changed the hidden field's text: so many characters deleted from its end, then
// `typed` added.
EMSCRIPTEN_KEEPALIVE void tickrow_edited(int deleted, const char* typed) {
  auto* backend = backends::web::live;
  if (!backend || backend->stopped) return;
  for (int i = 0; i < deleted; ++i)
    backend->engine->QueueInput(engine::KeyEvent{engine::Key::Backspace});
  if (*typed) backend->engine->QueueInput(engine::TextEvent{typed});
  backend->Schedule();
}

// The page is going away: its last frame runs at once, before the page is gone, and ends the
// game as a closed window does.
EMSCRIPTEN_KEEPALIVE void tickrow_page_left() {
  auto* backend = backends::web::live;
  if (!backend || backend->stopped) return;
  backend->engine->QueueInput(engine::QuitEvent{});
  backend->Frame();
}

// A step back in the page's history: the phone's back gesture or button, the browser's back.
EMSCRIPTEN_KEEPALIVE void tickrow_history_back() {
  auto* backend = backends::web::live;
  if (!backend || backend->stopped) return;
  backend->backFromHistory = true;
  backend->Take(engine::KeyEvent{engine::Key::Back});
}
}
