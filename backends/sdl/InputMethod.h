#pragma once

#include <optional>

#include "backends/sdl/Window.h"

namespace engine {
class Element;
}

namespace backends::sdl {

// Typed text comes in, and the input method composes accents and emoji, only while a name is
// edited: at other times an input method could take the keys the game is played with. Its
// window for composing opens at the field, and follows it whenever the field is somewhere else
// in the window: another name edited straight after, full screen, a resize.
class InputMethodWindow {
 public:
  // After a frame: the text input the engine edits, or nullptr while it edits none.
  void Follow(const engine::Element* editing, const GameWindow& window);
  // Where the window for composing was last put; nothing while no name is edited.
  std::optional<WindowArea> Area() const { return composing_; }

 private:
  std::optional<WindowArea> composing_;
};

}  // namespace backends::sdl
