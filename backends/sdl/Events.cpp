/*
 * Turns one SDL event at a time into at most one engine input, handed to the callback before the
 * call returns, and answers with what the next frame must redraw. Positions go through the window
 * to become world coordinates, and key codes and window events through two helpers. The finger
 * being followed is the only state kept here between calls, so events must be given in the order
 * they came.
 */
#include "backends/sdl/Events.h"

#include <SDL.h>

#include "backends/sdl/Window.h"

namespace backends::sdl {

using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::PointerAction;
using engine::PointerEvent;
using engine::QuitEvent;
using engine::TextEvent;

namespace {

// Several keys fold into one: Escape and Android's back button both give Back. A key without a
// case gives nothing, and the caller drops it.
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

WindowNeeds OfWindowEvent(const SDL_WindowEvent& event, GameWindow& window,
                          const std::function<void(InputEvent)>& take) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL sends this event for sizes the program sets as well as for the player's resizes; data1
      // and data2 are the new width and height.
      window.KeepMinimumSize(event.data1, event.data2);
      return WindowNeeds::Redraw;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return WindowNeeds::Redraw;
    case SDL_WINDOWEVENT_LEAVE:
      take(PointerEvent{PointerAction::Leave, {}});
      return WindowNeeds::Nothing;
    default:
      return WindowNeeds::Nothing;
  }
}

}  // namespace

WindowNeeds EventTranslation::Take(const SDL_Event& event,
                                   const std::function<void(InputEvent)>& take) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A touch already came as finger events.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return WindowNeeds::Nothing;
      take(PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                        window_.WorldOfWindowPoint(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y))});
      return WindowNeeds::Nothing;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return WindowNeeds::Nothing;
      take(PointerEvent{PointerAction::Move,
                        window_.WorldOfWindowPoint(static_cast<float>(event.motion.x),
                                                   static_cast<float>(event.motion.y))});
      return WindowNeeds::Nothing;
    case SDL_FINGERDOWN:
      // SDL_MOUSE_TOUCHID marks a touch that SDL makes from the mouse, which already came as a
      // mouse event.
      if (finger_ || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return WindowNeeds::Nothing;
      finger_ = {event.tfinger.touchId, event.tfinger.fingerId};
      // SDL gives finger positions as fractions of the window, 0 to 1, but mouse positions in
      // window points, hence the two conversions.
      take(PointerEvent{PointerAction::Down,
                        window_.WorldOfFraction(event.tfinger.x, event.tfinger.y)});
      return WindowNeeds::Nothing;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!finger_ || *finger_ != std::pair{event.tfinger.touchId, event.tfinger.fingerId})
        return WindowNeeds::Nothing;
      const bool up = event.type == SDL_FINGERUP;
      // A finger already resting does not take over: if A lifts while B is down, B is ignored
      // until it touches anew.
      if (up) finger_.reset();
      take(PointerEvent{up ? PointerAction::Up : PointerAction::Move,
                        window_.WorldOfFraction(event.tfinger.x, event.tfinger.y)});
      return WindowNeeds::Nothing;
    }
    case SDL_KEYDOWN: {
      if (event.key.keysym.sym == SDLK_F11) {
        // Repeats are dropped, or holding F11 would keep switching back and forth.
        if (!event.key.repeat && window_.ToggleFullscreen()) return WindowNeeds::Redraw;
        return WindowNeeds::Nothing;
      }
      const std::optional<Key> key = KeyOf(event.key.keysym.sym);
      if (!key || (event.key.repeat && !engine::RepeatsWhileHeld(*key)))
        return WindowNeeds::Nothing;
      take(KeyEvent{*key, (event.key.keysym.mod & KMOD_SHIFT) != 0});
      return WindowNeeds::Nothing;
    }
    case SDL_TEXTINPUT:
      take(TextEvent{event.text.text});
      return WindowNeeds::Nothing;
    case SDL_QUIT:
      take(QuitEvent{});
      return WindowNeeds::Nothing;
    case SDL_WINDOWEVENT:
      return OfWindowEvent(event.window, window_, take);
    // A device reset loses the textures themselves; a targets reset loses only what was drawn into
    // them, so drawing again is enough.
    case SDL_RENDER_DEVICE_RESET:
      return WindowNeeds::NewTextures;
    case SDL_RENDER_TARGETS_RESET:
      return WindowNeeds::Redraw;
    default:
      return WindowNeeds::Nothing;
  }
}

}  // namespace backends::sdl
