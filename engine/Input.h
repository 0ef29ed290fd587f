#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/Geometry.h"

namespace engine {

// Input as the engine takes it from a backend. Pointer positions are in world units of the
// design canvas (the backend maps window pixels there). Leave: the pointer left the window.
enum class PointerAction { Down, Up, Move, Leave };
struct PointerEvent {
  PointerAction action;
  Vec2 at;
};

// Keys the game understands. Back is Escape on a desktop and the back key of a phone.
enum class Key { Back, Enter, Space, Tab, Up, Down, Left, Right, Backspace };
struct KeyEvent {
  Key key;
  bool shift = false;
};

// Which keys go on while held, as the device repeats them: holding Backspace deletes on,
// holding an arrow walks the focus on; a held Enter or Space must not press a button again
// and again.
inline bool RepeatsWhileHeld(Key key) {
  return key == Key::Backspace || key == Key::Up || key == Key::Down || key == Key::Left ||
         key == Key::Right;
}

// Typed text, UTF-8. A browser's field tells a change as so many code points taken off the
// end of the text being edited, `erased`, before `text` is typed; a keyboard's typing erases
// nothing.
struct TextEvent {
  std::string text;
  std::size_t erased = 0;
};

// The window was closed.
struct QuitEvent {};

// A screen reader moved its focus to the element of that Id(), or pressed it (a phone's
// screen reader does on a double tap): taken as the keyboard's focus and press would be.
enum class AccessAction { Focus, Press };
struct AccessEvent {
  std::uint64_t element;
  AccessAction action;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, QuitEvent, AccessEvent>;

}  // namespace engine
