#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/Input.h"

// Used only inside the backend; declared, not defined, so this header needs no SDL header.
union SDL_Event;

namespace backends::sdl {

class GameWindow;

// What an event of the window system asks of the next frame besides the input it brings.
enum class WindowNeeds {
  Nothing,
  // The window shows something else than the last frame: uncovered, resized, full screen.
  Redraw,
  // The renderer lost every texture (its device was reset): they are made again as the
  // frame is drawn in full.
  NewTextures,
};

// The window system's events as the engine's input: the left mouse button and the first
// finger to touch are the pointer (a touch comes once, as touch events, not again as the
// mouse SDL makes of it), the keys the game is played with, typed text and the end of the
// program. F11 switches the window into full screen and back, and a window made smaller than
// its minimum is taken back to it. One is kept per window, for the finger that moves the
// pointer.
class EventTranslation {
 public:
  explicit EventTranslation(GameWindow& window) : window_(window) {}

  // Gives what `event` brings the engine to `take`.
  WindowNeeds Take(const SDL_Event& event, const std::function<void(engine::InputEvent)>& take);

 private:
  GameWindow& window_;
  // The finger that moves the pointer; others touching at the same time are ignored.
  std::optional<std::pair<std::int64_t, std::int64_t>> finger_;
};

}  // namespace backends::sdl
