#pragma once

#include <optional>

#include "backends/web/AccessibleMirror.h"
#include "backends/web/FrameBeat.h"
#include "backends/web/HiddenField.h"
#include "engine/Engine.h"
#include "engine/Paint.h"
#include "engine/Surface.h"

namespace backends::web {

// When the game's frames run in the page. There is no loop of our own: the browser calls
// back. A frame runs on an animation frame while anything moves, and at once inside the
// handler of the player's tap or key; otherwise the page sleeps until input comes or the
// engine's next timed operation is due, so an idle tab draws nothing. Each frame is painted
// on the canvas at once (what changed since the frame before: the canvas keeps its pixels),
// the hidden field follows the edit it leaves, and the accessible mirror what it shows.
class FrameLoop {
 public:
  FrameLoop(engine::Engine& engine, engine::Clock& clock, engine::Surface& canvas,
            HiddenField& field, AccessibleMirror& mirror)
      : engine_(engine), clock_(clock), canvas_(canvas), field_(field), mirror_(mirror) {}
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // The game has quit: no more frames or input.
  bool Stopped() const { return stopped_; }

  // Asks for the next frame when it is due: at the next display refresh when one is wanted
  // within a refresh, otherwise a timed wake.
  void Schedule();

  // Something changed that the game does not know of (the canvas's size, a picture arrived):
  // a frame paints all of it again.
  void Wake();

  // The player asks for reduced motion, or no longer does (the browser's
  // prefers-reduced-motion): the next frame is drawn so.
  void ReduceMotion(bool reduced);

  // Input for the next frame; Take asks for that frame too.
  void Queue(engine::InputEvent event);
  void Take(engine::InputEvent event);

  // Input that the browser counts as the player's own gesture (a finger or button lifted, a
  // key pressed) is taken in a frame run at once, inside the browser's handler of it: only
  // there may a page bring up a phone's keyboard or open a tab, so a tap that starts an edit
  // or follows a link has its effect while the browser still allows it.
  void TakeInGesture(engine::InputEvent event, std::optional<engine::Vec2> tapped = std::nullopt);

  // The page may be stopped from here without another word (put in the background, or in the
  // browser's cache of pages left): what the game keeps is kept now.
  void Suspend();

  // The page is going away for good: its last frame runs at once, before the page is gone,
  // and ends the game as a closed window does.
  void Leave();

  // A step back in the page's history (the phone's back gesture or button, the browser's
  // back) is the game's back key; if the game quits on it, the page goes back too.
  void HistoryBack();

  // The hidden field lost the focus while the page kept it: the player put the keyboard away
  // (a phone's "Done"). As the phone's back closing its keyboard, that ends the edit.
  void KeyboardHidden();

 private:
  void RequestAnimationFrame();
  void AnimationFrame(double at);
  void Frame(double at);
  void FrameNow();
  void Stop();

  engine::Engine& engine_;
  engine::Clock& clock_;
  engine::Surface& canvas_;
  HiddenField& field_;
  AccessibleMirror& mirror_;
  engine::FramePainter painter_;

  // A tap or key the browser counts as the player's own gesture, while its frame runs.
  struct Gesture {
    std::optional<engine::Vec2> tapped;  // where a finger or button was lifted, in the world
  };

  bool stopped_ = false;
  bool redraw_ = true;
  bool painted_ = false;
  bool answered_ = false;    // a gesture of the player's has had its frame
  long animationFrame_ = 0;  // a requested animation frame, or 0
  long timeout_ = 0;         // a timed wake, or 0
  FrameBeat beat_{std::chrono::duration<double, std::milli>(engine::kFrameInterval).count()};
  std::optional<Gesture> gesture_;  // set while a gesture's frame runs
  bool backFromHistory_ = false;    // the back key of this frame came from the page's history
};

}  // namespace backends::web
