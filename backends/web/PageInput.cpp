#include "backends/web/PageInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <utility>

#include "backends/web/CanvasSurface.h"
#include "backends/web/PageCalls.h"
#include "engine/Letterbox.h"

namespace backends::web {

using engine::Key;
using engine::KeyEvent;
using engine::PointerAction;
using engine::PointerEvent;
using engine::Vec2;

namespace {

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

void PageInput::Listen() {
  // The canvas and the accessible mirror laid over it: a touch on either is the game's.
  const char* canvas = "#stage";
  void* self = this;
  const auto touch = [](int type, const EmscriptenTouchEvent* event, void* data) -> EM_BOOL {
    return static_cast<PageInput*>(data)->Touch(type, *event);
  };
  emscripten_set_touchstart_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchmove_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchend_callback(canvas, self, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, touch);
  const auto mouse = [](int type, const EmscriptenMouseEvent* event, void* data) -> EM_BOOL {
    return static_cast<PageInput*>(data)->Mouse(type, *event);
  };
  emscripten_set_mousedown_callback(canvas, self, EM_FALSE, mouse);
  emscripten_set_mouseleave_callback(canvas, self, EM_FALSE, mouse);
  // Moves and releases anywhere on the page, so a press dragged off the canvas still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_keydown_callback(
      EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
      [](int, const EmscriptenKeyboardEvent* event, void* data) -> EM_BOOL {
        return static_cast<PageInput*>(data)->KeyDown(*event);
      });
}

// Where a point of the page is on the design canvas, as the canvas shows it now (its size is
// changed only by a frame, which draws it anew at once).
Vec2 PageInput::WorldOf(double clientX, double clientY) {
  float x = 0;
  float y = 0;
  engine::PixelSize shown;
  tickrow_to_canvas(clientX, clientY, &x, &y, &shown.width, &shown.height);
  return engine::Letterbox(shown.width, shown.height, PageSafeInsets()).ToWorld({x, y});
}

bool PageInput::Touch(int type, const EmscriptenTouchEvent& event) {
  if (loop_.Stopped()) return true;
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event.touches[i];
    if (!touch.isChanged) continue;
    const Vec2 world = WorldOf(touch.clientX, touch.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (finger_) continue;
      finger_ = touch.identifier;
      loop_.Take(PointerEvent{PointerAction::Down, world});
    } else if (finger_ == touch.identifier) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        loop_.Take(PointerEvent{PointerAction::Move, world});
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        finger_.reset();
        loop_.TakeInGesture(PointerEvent{PointerAction::Up, world}, world);
      } else {
        // A touch the browser took away (a system gesture) is no press.
        finger_.reset();
        loop_.Take(PointerEvent{PointerAction::Leave, world});
      }
    }
  }
  // Taken whole: no mouse events made up from it, no zoom, no scrolling, no pull to refresh.
  return true;
}

bool PageInput::Mouse(int type, const EmscriptenMouseEvent& event) {
  if (loop_.Stopped()) return false;
  if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
    loop_.Take(PointerEvent{PointerAction::Leave, {}});
    return false;
  }
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event.button != 0) return false;
  const Vec2 world = WorldOf(event.clientX, event.clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    loop_.TakeInGesture(PointerEvent{PointerAction::Up, world}, world);
  } else {
    loop_.Take(PointerEvent{
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerAction::Down : PointerAction::Move, world});
  }
  // A press keeps the focus where the game has it (on the hidden field while editing).
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

bool PageInput::KeyDown(const EmscriptenKeyboardEvent& event) {
  // With Ctrl, Alt or the system key held, a key is the browser's.
  if (loop_.Stopped() || event.ctrlKey || event.metaKey || event.altKey) return false;
  // A key an input method takes for its word (Safari sends the Enter that picks a word so):
  // the field gets the word, and the game no key.
  if (event.keyCode == 229) return false;
  const std::optional<Key> key = KeyOf(event.key);
  if (!key) return false;
  // While editing, the field takes the typing and deleting itself (and reports it);
  // the keys that end an edit or move on are the game's.
  if (field_.Open() && (*key == Key::Backspace || *key == Key::Space || *key == Key::Left ||
                        *key == Key::Right || *key == Key::Up || *key == Key::Down))
    return false;
  if (!event.repeat || engine::RepeatsWhileHeld(*key))
    loop_.TakeInGesture(KeyEvent{*key, event.shiftKey != 0});
  return true;
}

}  // namespace backends::web
