#pragma once

#include <optional>

#include "backends/web/FrameLoop.h"
#include "backends/web/HiddenField.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace backends::web {

// The page's touches, mouse and keys as the engine's input. One finger moves the pointer
// (others are ignored); a finger or button lifted and a key pressed are the player's own
// gestures, taken in a frame at once; what the hidden field takes while editing is left to it.
class PageInput {
 public:
  PageInput(FrameLoop& loop, const HiddenField& field) : loop_(loop), field_(field) {}
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;

  // Listens to the touches and presses on the canvas and on the accessible mirror laid over
  // it, and to moves, releases and keys anywhere on the page.
  void Listen();

 private:
  engine::Vec2 WorldOf(double clientX, double clientY);
  bool Touch(int type, const EmscriptenTouchEvent& event);
  bool Mouse(int type, const EmscriptenMouseEvent& event);
  bool KeyDown(const EmscriptenKeyboardEvent& event);

  FrameLoop& loop_;
  const HiddenField& field_;
  std::optional<long> finger_;  // the touch that moves the pointer; others are ignored
};

}  // namespace backends::web
