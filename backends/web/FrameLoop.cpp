/*
 * Runs the engine from the browser's events. Schedule chooses between an animation frame, a timer
 * and plain waiting, by when the engine next wants to wake; Frame runs the engine, paints, brings
 * the text field and the mirror up to date, and schedules again. Input either waits for a
 * scheduled frame or, in a gesture, gets one at once through FrameNow. Once Stop has set stopped_,
 * the entry points do nothing.
 */
#include "backends/web/FrameLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "backends/web/PageCalls.h"

namespace backends::web {

using engine::TimePoint;

void FrameLoop::Schedule() {
  if (stopped_) return;
  const TimePoint now = clock_.Now();
  const std::optional<TimePoint> due = redraw_ ? std::optional(now) : engine_.NextWake();
  // The old timer is dropped each time, as the wake time may have changed, so at most one is
  // pending.
  if (timeout_) {
    emscripten_clear_timeout(timeout_);
    timeout_ = 0;
  }
  // With nothing due, the loop sleeps until an event calls Schedule again. An animation frame
  // already asked for serves whatever is due.
  if (!due || animationFrame_) return;
  // A frame due within one display refresh waits for it; a later one sleeps until then.
  if (*due - now <= engine::kFrameInterval) {
    RequestAnimationFrame();
  } else {
    const double wait = std::chrono::duration<double, std::milli>(*due - now).count();
    timeout_ = emscripten_set_timeout(
        [](void* self) {
          // The timer is spent, so its id is cleared before Schedule could try to cancel it.
          static_cast<FrameLoop*>(self)->timeout_ = 0;
          static_cast<FrameLoop*>(self)->Schedule();
        },
        wait, this);
  }
}

void FrameLoop::RequestAnimationFrame() {
  animationFrame_ = emscripten_request_animation_frame(
      [](double at, void* self) {
        static_cast<FrameLoop*>(self)->AnimationFrame(at);
        return EM_FALSE;
      },
      this);
}

// A display faster than 60 Hz calls more often than frames are wanted: a call before its
// frame's beat waits for the next refresh.
void FrameLoop::AnimationFrame(double at) {
  // Cleared first, or Schedule would take the frame for one still pending and ask for no other.
  animationFrame_ = 0;
  if (!beat_.Refreshed(at)) {
    RequestAnimationFrame();
    return;
  }
  Frame(at);
}

void FrameLoop::Frame(double at) {
  if (stopped_) return;
  beat_.Drew(at);
  const engine::PixelSize size = canvas_.Size();
  engine_.SetOutput(size.width, size.height, canvas_.SafeInsets());
  engine_.RunFrame();
  if (redraw_) painter_.Forget();
  painter_.Paint(engine_.BuildDrawList(), canvas_);
  if (!painted_) tickrow_first_frame();
  painted_ = true;
  redraw_ = false;
  field_.Follow(engine_, canvas_, gesture_.has_value(), gesture_ ? gesture_->tapped : std::nullopt);
  mirror_.Follow(engine_, canvas_);
  // Checked after painting, so the last frame is shown, and before backFromHistory_ is cleared,
  // since Stop passes it to the page.
  if (engine_.QuitRequested()) {
    Stop();
    return;
  }
  backFromHistory_ = false;
  Schedule();
}

// A frame at once, from a handler of the page's events, in place of one asked for.
void FrameLoop::FrameNow() {
  // A pending timer needs no cancelling here: the Schedule or Stop that ends the frame sees to it.
  if (animationFrame_) emscripten_cancel_animation_frame(animationFrame_);
  animationFrame_ = 0;
  Frame(emscripten_get_now());
}

void FrameLoop::Wake() {
  redraw_ = true;
  Schedule();
}

void FrameLoop::ReduceMotion(bool reduced) {
  if (stopped_) return;
  engine_.SetReducedMotion(reduced);
  Schedule();
}

// Unlike Take, asks for no frame: the event waits for the next one.
void FrameLoop::Queue(engine::InputEvent event) {
  if (!stopped_) engine_.QueueInput(std::move(event));
}

void FrameLoop::Take(engine::InputEvent event) {
  if (stopped_) return;
  engine_.QueueInput(std::move(event));
  Schedule();
}

void FrameLoop::TakeInGesture(engine::InputEvent event, std::optional<engine::Vec2> tapped) {
  if (stopped_) return;
  engine_.QueueInput(std::move(event));
  // Set only while this frame runs, so that the field's Follow can tell it is inside the player's
  // gesture.
  gesture_ = Gesture{tapped};
  FrameNow();
  gesture_.reset();
  if (!answered_) tickrow_first_answer();
  answered_ = true;
}

// Whatever the game keeps was saved in the frame that quit.
void FrameLoop::Stop() {
  stopped_ = true;
  if (timeout_) emscripten_clear_timeout(timeout_);
  if (animationFrame_) emscripten_cancel_animation_frame(animationFrame_);
  field_.Close();
  mirror_.Close();
  tickrow_closed(backFromHistory_);
}

void FrameLoop::Suspend() {
  if (stopped_) return;
  engine_.Suspend();
  FrameNow();
}

void FrameLoop::Leave() {
  if (stopped_) return;
  // Quitting goes through a frame, so the engine handles the event before Stop is reached.
  engine_.QueueInput(engine::QuitEvent{});
  FrameNow();
}

void FrameLoop::HistoryBack() {
  if (stopped_) return;
  backFromHistory_ = true;
  Take(engine::KeyEvent{engine::Key::Back});
}

void FrameLoop::KeyboardHidden() {
  // Close runs as part of the test: when it returns false, no Back key is sent.
  if (stopped_ || !field_.Close()) return;
  if (!engine_.EditingInput()) return;
  engine_.QueueInput(engine::KeyEvent{engine::Key::Back});
  FrameNow();
}

}  // namespace backends::web
