#pragma once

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

// Typed text, UTF-8.
struct TextEvent {
  std::string text;
};

// The window was closed.
struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, QuitEvent>;

}  // namespace engine
