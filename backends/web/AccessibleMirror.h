#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Surface.h"

namespace backends::web {

// The screen in view as the page's own elements, for the screen readers that read web pages
// (VoiceOver, TalkBack, a desktop's): after every frame the page's mirror (mirror.js) is made
// to match the engine's accessible tree, each node an element with its ARIA role, name and
// state placed over where it is drawn, so that exploring the screen by touch finds it there;
// what the game announced is said through the mirror's polite live region. A screen reader's
// focus and presses come back to the engine as its input (tickrow_access), so focus follows
// the game's keyboard focus and the other way round, and a press goes through the engine as
// the keyboard's does.
class AccessibleMirror {
 public:
  void Follow(engine::Engine& engine, engine::Surface& canvas);
  // The game has closed: the mirror is emptied with its page.
  void Close();

 private:
  std::string shown_;  // the tree the page was last given
};

}  // namespace backends::web
