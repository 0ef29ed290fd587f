/*
 * Puts made-up input into SDL's event queue, so that tests drive the backend through the path real
 * devices use. Each Push function fills in one SDL_Event, addressed to the backend's window except
 * for quitting, and hands it to Pushed, which turns SDL's result into a Status. Nothing is handled
 * here: an event takes effect only when the backend next reads the queue. SDL must be running
 * already.
 */
#include "EventInjection.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace sdltest {

using engine::Error;
using engine::PointerAction;
using engine::Status;
using engine::Vec2;

namespace {

SDL_Keycode CodeOf(DeviceKey key) {
  switch (key) {
    case DeviceKey::Escape:
      return SDLK_ESCAPE;
    case DeviceKey::PhoneBack:
      return SDLK_AC_BACK;
    case DeviceKey::Return:
      return SDLK_RETURN;
    case DeviceKey::KeypadEnter:
      return SDLK_KP_ENTER;
    case DeviceKey::Space:
      return SDLK_SPACE;
    case DeviceKey::Tab:
      return SDLK_TAB;
    case DeviceKey::Up:
      return SDLK_UP;
    case DeviceKey::Down:
      return SDLK_DOWN;
    case DeviceKey::Left:
      return SDLK_LEFT;
    case DeviceKey::Right:
      return SDLK_RIGHT;
    case DeviceKey::Backspace:
      return SDLK_BACKSPACE;
    case DeviceKey::F11:
      return SDLK_F11;
    case DeviceKey::LetterA:
      return SDLK_a;
  }
  // Reached only by a value that is none of the enumerators.
  return SDLK_UNKNOWN;
}

Status Pushed(SDL_Event& event) {
  event.common.timestamp = SDL_GetTicks();
  // SDL copies the event, so the callers' local variables may go. It returns 1 when the event was
  // queued, 0 when a filter dropped it and a negative number on an error; a dropped event is an
  // error here too, as the backend would never see it.
  const int result = SDL_PushEvent(&event);
  if (result < 0) return Error{std::string("cannot queue an event: ") + SDL_GetError()};
  if (result == 0) return Error{"the event was filtered out"};
  return {};
}

}  // namespace

Status PushMouse(const backends::sdl::SdlBackend& backend, PointerAction action, Vec2 windowPoint,
                 bool fromTouch) {
  SDL_Event event{};
  const Sint32 x = static_cast<Sint32>(std::lround(windowPoint.x));
  const Sint32 y = static_cast<Sint32>(std::lround(windowPoint.y));
  // SDL gives this id to the mouse events it makes out of touches, which lets a receiver tell them
  // from a real mouse.
  const Uint32 which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  // Leaving is an event of the window and not of the mouse, so windowPoint is not used for it.
  if (action == PointerAction::Leave) {
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = backend.WindowId();
    event.window.event = SDL_WINDOWEVENT_LEAVE;
  } else if (action == PointerAction::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = backend.WindowId();
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    const bool down = action == PointerAction::Down;
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = backend.WindowId();
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  return Pushed(event);
}

Status PushFinger(const backends::sdl::SdlBackend& backend, PointerAction action, Vec2 fraction,
                  std::int64_t finger) {
  SDL_Event event{};
  // Positions are fractions of the window from 0 to 1, not pixels. Any action other than Down and
  // Up is sent as a motion.
  event.type = action == PointerAction::Down ? SDL_FINGERDOWN
               : action == PointerAction::Up ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = fraction.x;
  event.tfinger.y = fraction.y;
  event.tfinger.pressure = action == PointerAction::Up ? 0 : 1;
  event.tfinger.windowID = backend.WindowId();
  return Pushed(event);
}

Status PushKey(const backends::sdl::SdlBackend& backend, DeviceKey key, bool shift, bool repeat) {
  SDL_Event event{};
  // Only the press is sent; no release follows it.
  event.type = SDL_KEYDOWN;
  event.key.windowID = backend.WindowId();
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = CodeOf(key);
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
  return Pushed(event);
}

Status PushText(const backends::sdl::SdlBackend& backend, const std::string& text) {
  SDL_Event event{};
  // The array must also hold the ending zero, so a text as long as the array is already refused. A
  // longer one has to be sent in pieces.
  if (text.size() >= sizeof event.text.text)
    return Error{"a text event holds at most " + std::to_string(sizeof event.text.text - 1) +
                 " bytes"};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = backend.WindowId();
  // The extra byte copies the ending zero.
  std::memcpy(event.text.text, text.c_str(), text.size() + 1);
  return Pushed(event);
}

Status PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return Pushed(event);
}

bool TextInputOn() {
  return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace sdltest
