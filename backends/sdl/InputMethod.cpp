/*
 * Turns the edited field's corners into window coordinates, hands SDL that area only when it
 * differs from the last one sent, and switches text input on or off to match.
 */
#include "backends/sdl/InputMethod.h"

#include <SDL.h>

#include "engine/Element.h"

namespace backends::sdl {

void InputMethodWindow::Follow(const engine::Element* editing, const GameWindow& window) {
  if (!editing) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    // An empty area equals no field's, so the next edit sends its rectangle even at the same
    // place.
    composing_.reset();
    return;
  }
  const engine::Rect field = editing->WorldRect();
  const engine::Vec2 topLeft = window.WindowPointOf({field.Left(), field.Top()});
  const engine::Vec2 bottomRight = window.WindowPointOf({field.Right(), field.Bottom()});
  // Sizes are subtracted before truncation: edges at 10.6 and 30.4 give x 10, width 19.
  const WindowArea at{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(bottomRight.x - topLeft.x),
                      static_cast<int>(bottomRight.y - topLeft.y)};
  if (composing_ != at) {
    SDL_Rect rect{at.x, at.y, at.width, at.height};
    SDL_SetTextInputRect(&rect);
    composing_ = at;
  }
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

}  // namespace backends::sdl
