#include "backends/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "backends/web/CanvasPainter.h"
#include "backends/web/FrameBeat.h"
#include "backends/web/StoredFiles.h"
#include "engine/Engine.h"
#include "engine/Letterbox.h"
#include "engine/Report.h"

// The page's side, in library.js.
extern "C" {
void tickrow_start();
void tickrow_canvas_size(int* width, int* height);
void tickrow_to_canvas(double clientX, double clientY, float* x, float* y, int* width, int* height);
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
void tickrow_keyboard_open(const char* text, bool fresh, int x, int y, int w, int h);
void tickrow_keyboard_text(const char* text, bool fresh, int x, int y, int w, int h);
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
using engine::Expected;
using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::kFrameInterval;
using engine::Letterbox;
using engine::PointerAction;
using engine::PointerEvent;
using engine::SoundClip;
using engine::Status;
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

// Sound through Web Audio; silent until the player first touches the page, while paused and
// where the browser has no audio at all (library.js keeps all of that).
class WebAudio final : public engine::Audio {
 public:
  void Play(const SoundClip& clip) override {
    if (!clip.Empty()) tickrow_play(clip.name.c_str());
  }
  void SetPaused(bool paused) override { tickrow_audio_paused(paused); }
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
    return {};
  }
  Status Remove(const std::string& key) override {
    if (const int status = tickrow_storage_remove(key.c_str())) return StorageError(status);
    return {};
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

// A name for this tab's new files that no other tab of the game has: 64 random bits, in
// hexadecimal of a fixed width.
std::string TabId() {
  std::random_device entropy;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[5];
    std::snprintf(part, sizeof part, "%04x", static_cast<unsigned>(entropy() & 0xFFFF));
    id += part;
  }
  return id;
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
  StoredFiles files{storage, TabId()};
  BrowserSurface surface;
  Engine* engine = nullptr;

  // A tap or key the browser counts as the player's own gesture, while its frame runs.
  struct Gesture {
    std::optional<Vec2> tapped;  // where a finger or button was lifted, in the world
  };

  bool stopped = false;
  bool redraw = true;
  bool painted = false;
  long animationFrame = 0;  // a requested animation frame, or 0
  long timeout = 0;         // a timed wake, or 0
  FrameBeat beat{std::chrono::duration<double, std::milli>(kFrameInterval).count()};
  std::optional<Gesture> gesture;   // set while a gesture's frame runs
  bool keyboardOpen = false;        // the hidden field has the focus for an edit
  const Element* edited = nullptr;  // the element the hidden field last followed
  bool backFromHistory = false;     // the back key of this frame came from the page's history
  std::optional<long> finger;       // the touch that moves the pointer; others are ignored

  // ---- The frame ------------------------------------------------------------------------

  void Schedule() {
    if (stopped) return;
    const TimePoint now = clock.Now();
    const std::optional<TimePoint> due = redraw ? std::optional(now) : engine->NextWake();
    if (timeout) {
      emscripten_clear_timeout(timeout);
      timeout = 0;
    }
    if (!due || animationFrame) return;
    // A frame due within one display refresh waits for it; a later one sleeps until then.
    if (*due - now <= kFrameInterval) {
      RequestAnimationFrame();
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

  void RequestAnimationFrame() {
    animationFrame = emscripten_request_animation_frame(
        [](double at, void* self) {
          static_cast<Impl*>(self)->AnimationFrame(at);
          return EM_FALSE;
        },
        this);
  }

  // A display faster than 60 Hz calls more often than frames are wanted: a call before its
  // frame's beat waits for the next refresh.
  void AnimationFrame(double at) {
    animationFrame = 0;
    if (!beat.Refreshed(at)) {
      RequestAnimationFrame();
      return;
    }
    Frame(at);
  }

  void Frame(double at) {
    if (stopped) return;
    beat.Drew(at);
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
    backFromHistory = false;
    Schedule();
  }

  // A frame at once, from a handler of the page's events, in place of one asked for.
  void FrameNow() {
    if (animationFrame) emscripten_cancel_animation_frame(animationFrame);
    animationFrame = 0;
    Frame(emscripten_get_now());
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

  // Input that the browser counts as the player's own gesture (a finger or button lifted, a
  // key pressed) is taken in a frame run at once, inside the browser's handler of it: only
  // there may a page bring up a phone's keyboard or open a tab, so a tap that starts an edit
  // or follows a link has its effect while the browser still allows it.
  void TakeInGesture(InputEvent event, std::optional<Vec2> tapped = std::nullopt) {
    if (stopped) return;
    engine->QueueInput(std::move(event));
    gesture = Gesture{tapped};
    FrameNow();
    gesture.reset();
  }

  // The game has quit: no more frames or input. Whatever it keeps was saved in the frame
  // that quit.
  void Stop() {
    stopped = true;
    if (timeout) emscripten_clear_timeout(timeout);
    if (animationFrame) emscripten_cancel_animation_frame(animationFrame);
    if (keyboardOpen) tickrow_keyboard_close();
    keyboardOpen = false;
    tickrow_closed(backFromHistory);
  }

  // The page may be stopped from here without another word (put in the background, or in the
  // browser's cache of pages left): what the game keeps is kept now.
  void Suspend() {
    if (stopped) return;
    engine->Suspend();
    FrameNow();
  }

  // ---- The phone's keyboard --------------------------------------------------------------

  // The hidden field follows the engine's edit: it holds the text being edited, lies over
  // its field on the canvas (where a desktop's input method shows its candidates) and is
  // closed when the edit ends. A phone shows its keyboard only for a field focused inside the
  // player's gesture, so only a gesture's frame focuses it: the one that starts an edit, or a
  // tap on the field being edited, which brings back a keyboard the player put away.
  // An edit that moved to another field is told as fresh: the field then takes that field's
  // text even while a word is being composed, which drops the word (the old field has it
  // already), so that it is not typed into the new one.
  void FollowEdit() {
    Element* editing = engine->EditingInput();
    const bool fresh = editing != std::exchange(edited, editing);
    if (!editing) {
      if (keyboardOpen) tickrow_keyboard_close();
      keyboardOpen = false;
      return;
    }
    const PixelSize size = surface.Size();
    const PixelRect box = Letterbox(size.width, size.height).Snap(editing->WorldRect());
    const char* text = editing->GetInput().text.c_str();
    const bool tappedField =
        gesture && gesture->tapped && engine->HitTest(*gesture->tapped) == editing;
    if (gesture && (!keyboardOpen || tappedField)) {
      tickrow_keyboard_open(text, fresh, box.x, box.y, box.width, box.height);
      keyboardOpen = true;
    } else if (keyboardOpen) {
      tickrow_keyboard_text(text, fresh, box.x, box.y, box.width, box.height);
    }
  }

  // The field lost the focus while the page kept it: the player put the keyboard away (a
  // phone's "Done"). As the phone's back closing its keyboard, that ends the edit.
  void KeyboardHidden() {
    if (stopped || !keyboardOpen) return;
    tickrow_keyboard_close();
    keyboardOpen = false;
    if (!engine->EditingInput()) return;
    engine->QueueInput(KeyEvent{Key::Back});
    FrameNow();
  }

  // ---- Input ----------------------------------------------------------------------------

  // Where a point of the page is on the design canvas, as the canvas shows it now (its size
  // is changed only by a frame, which draws it anew at once).
  Vec2 WorldOf(double clientX, double clientY) {
    float x = 0;
    float y = 0;
    PixelSize shown;
    tickrow_to_canvas(clientX, clientY, &x, &y, &shown.width, &shown.height);
    return Letterbox(shown.width, shown.height).ToWorld({x, y});
  }

  bool Touch(int type, const EmscriptenTouchEvent& event) {
    if (stopped) return true;
    for (int i = 0; i < event.numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event.touches[i];
      if (!touch.isChanged) continue;
      const Vec2 world = WorldOf(touch.clientX, touch.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (finger) continue;
        finger = touch.identifier;
        Take(PointerEvent{PointerAction::Down, world});
      } else if (finger == touch.identifier) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          Take(PointerEvent{PointerAction::Move, world});
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
          finger.reset();
          TakeInGesture(PointerEvent{PointerAction::Up, world}, world);
        } else {
          // A touch the browser took away (a system gesture) is no press.
          finger.reset();
          Take(PointerEvent{PointerAction::Leave, world});
        }
      }
    }
    // Taken whole: no mouse events made up from it, no zoom, no scrolling, no pull to refresh.
    return true;
  }

  bool Mouse(int type, const EmscriptenMouseEvent& event) {
    if (stopped) return false;
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
      Take(PointerEvent{PointerAction::Leave, {}});
      return false;
    }
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event.button != 0) return false;
    const Vec2 world = WorldOf(event.clientX, event.clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      TakeInGesture(PointerEvent{PointerAction::Up, world}, world);
    } else {
      Take(PointerEvent{
          type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerAction::Down : PointerAction::Move, world});
    }
    // A press keeps the focus where the game has it (on the hidden field while editing).
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }

  bool KeyDown(const EmscriptenKeyboardEvent& event) {
    if (stopped || event.ctrlKey || event.metaKey || event.altKey) return false;  // the browser's
    // A key an input method takes for its word (Safari sends the Enter that picks a word so):
    // the field gets the word, and the game no key.
    if (event.keyCode == 229) return false;
    const std::optional<Key> key = KeyOf(event.key);
    if (!key) return false;
    // While editing, the field takes the typing and deleting itself (and reports it);
    // the keys that end an edit or move on are the game's.
    if (keyboardOpen && (*key == Key::Backspace || *key == Key::Space || *key == Key::Left ||
                         *key == Key::Right || *key == Key::Up || *key == Key::Down))
      return false;
    if (!event.repeat || engine::RepeatsWhileHeld(*key))
      TakeInGesture(KeyEvent{*key, event.shiftKey != 0});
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

// The hidden field lost the focus while the page has it.
EMSCRIPTEN_KEEPALIVE void tickrow_keyboard_hidden() {
  if (backends::web::live) backends::web::live->KeyboardHidden();
}

// The page was hidden, or left for the browser's cache of pages, from where it may come back.
EMSCRIPTEN_KEEPALIVE void tickrow_page_suspended() {
  if (backends::web::live) backends::web::live->Suspend();
}

// The page is going away for good: its last frame runs at once, before the page is gone, and
// ends the game as a closed window does.
EMSCRIPTEN_KEEPALIVE void tickrow_page_left() {
  auto* backend = backends::web::live;
  if (!backend || backend->stopped) return;
  backend->engine->QueueInput(engine::QuitEvent{});
  backend->FrameNow();
}

// A step back in the page's history: the phone's back gesture or button, the browser's back.
EMSCRIPTEN_KEEPALIVE void tickrow_history_back() {
  auto* backend = backends::web::live;
  if (!backend || backend->stopped) return;
  backend->backFromHistory = true;
  backend->Take(engine::KeyEvent{engine::Key::Back});
}
}
