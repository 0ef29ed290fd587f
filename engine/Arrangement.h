#pragma once

#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Geometry.h"

namespace engine {

// Lays out what a screen (or an overlay) shows for the canvas it is shown on: `arrange` places
// and sizes the elements for the canvas and its safe area, when its object is created (before
// any creation step of the behaviours added after it, and before the first frame is drawn),
// and again in every frame in which either has changed since (a window resized, a phone
// turned), so that the frame drawn after it shows the new shape. It moves only what it was
// made to place: whatever the game's rules move (a pop-up, a knob) it leaves where they put
// it.
class Arrangement final : public Behaviour {
 public:
  using Arrange = std::function<void(const Rect& canvas, const Rect& safeArea)>;

  explicit Arrangement(Arrange arrange) : arrange_(std::move(arrange)) {}

  void OnCreate() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow() {
    const Rect canvas = GetEngine().Canvas();
    const Rect safe = GetEngine().SafeArea();
    if (arranged_ && canvas == canvas_ && safe == safe_) return;
    arranged_ = true;
    canvas_ = canvas;
    safe_ = safe;
    arrange_(canvas, safe);
  }

  Arrange arrange_;
  bool arranged_ = false;
  Rect canvas_;
  Rect safe_;
};

}  // namespace engine
