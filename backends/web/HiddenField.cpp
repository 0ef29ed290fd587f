/*
 * Turns the engine's edit, as a frame left it, into calls that open, update or close the page's
 * text field.
 */
#include "backends/web/HiddenField.h"

#include <utility>

#include "backends/web/PageCalls.h"
#include "engine/Letterbox.h"

namespace backends::web {

void HiddenField::Follow(engine::Engine& engine, engine::Surface& canvas, bool inGesture,
                         std::optional<engine::Vec2> tapped) {
  engine::Element* editing = engine.EditingInput();
  // The exchange stores null too, so an edit that ends and later starts again on the same element
  // counts as fresh.
  const bool fresh = editing != std::exchange(edited_, editing);
  if (!editing) {
    Close();
    return;
  }
  const engine::PixelSize size = canvas.Size();
  const engine::PixelRect box =
      engine::Letterbox(size.width, size.height, canvas.SafeInsets()).Snap(editing->WorldRect());
  const char* text = editing->GetInput().text.c_str();
  const bool tappedField = tapped && engine.HitTest(*tapped) == editing;
  // An edit begun outside a gesture leaves a closed field closed; a later frame inside a gesture
  // opens it.
  if (inGesture && (!open_ || tappedField)) {
    tickrow_keyboard_open(text, fresh, box.x, box.y, box.width, box.height);
    open_ = true;
  } else if (open_) {
    tickrow_keyboard_text(text, fresh, box.x, box.y, box.width, box.height);
  }
}

bool HiddenField::Close() {
  if (!open_) return false;
  tickrow_keyboard_close();
  open_ = false;
  return true;
}

}  // namespace backends::web
