#pragma once

#include <optional>

#include "engine/Engine.h"
#include "engine/Surface.h"

namespace backends::web {

// The page's hidden text field, which brings up a phone's keyboard and takes its typing
// (keyboard.js). It follows the engine's edit: it holds the text being edited, lies over its
// field on the canvas (where a desktop's input method shows its candidates) and is closed when
// the edit ends. A phone shows its keyboard only for a field focused inside the player's
// gesture, so only a gesture's frame focuses it: the one that starts an edit, or a tap on the
// field being edited, which brings back a keyboard the player put away.
class HiddenField {
 public:
  // After every frame. `inGesture` while the frame runs inside the player's gesture, and
  // `tapped` where it lifted a finger or button, in the world.
  // An edit that moved to another field is told as fresh: the field then takes that field's
  // text even while a word is being composed, which drops the word (the old field has it
  // already), so that it is not typed into the new one.
  void Follow(engine::Engine& engine, engine::Surface& canvas, bool inGesture,
              std::optional<engine::Vec2> tapped);

  // Closes the field if it is open, and says whether it was.
  bool Close();

  // The field has the focus for an edit: it takes the typing and deleting itself.
  bool Open() const { return open_; }

 private:
  bool open_ = false;
  const engine::Element* edited_ = nullptr;  // the element the field last followed
};

}  // namespace backends::web
