#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Machine.h"

namespace engine {

// How an element is drawn on top of where it stands: grown or shrunk about its centre, faded
// and moved by an offset in world units. Looks are for drawing only: where an element is, what
// it shows and what it takes presses at never change with them, so the game plays the same
// whether anything moves or not. The look at rest changes nothing.
struct Look {
  float scale = 1;
  float alpha = 1;
  Vec2 offset{};
  friend bool operator==(const Look&, const Look&) = default;
};

// The way from one look to another, as the share of the way done after a share `t` of the
// time (0 to 1). Some overshoot on their way (EaseOutBack) or come back (Pulse).
enum class Curve {
  Linear,
  EaseOut,      // quick at first, landing gently: what comes into view
  EaseInOut,    // gentle at both ends: what fades away
  EaseOutBack,  // lands a little past the end and settles back: a mark set down
  Pulse,        // there and back again, gently: a beat
};
float Progress(Curve curve, float t);

// A look part of the way from `from` to `to`.
Look Mix(const Look& from, const Look& to, float share);

// One change of an element's look, timed on the engine's clock: after `delay`, from `from` to
// `to` in `length` along `curve`, `times` times over. Before it starts the element is drawn
// as `from`; once it has run, at the look it ends on (`to`, or `from` after a pulse).
struct Tween {
  Look from;
  Look to;
  Duration length{};
  Curve curve = Curve::EaseOut;
  Duration delay{};
  int times = 1;

  Duration Total() const { return delay + length * times; }
  Look End() const { return curve == Curve::Pulse ? from : to; }
  Look At(Duration elapsed) const;
};

// Where an element's drawing lands once its own look and its parents' are put together: a
// world point p is drawn at p * scale + shift, with its colours' alpha times `alpha`.
struct Placement {
  float scale = 1;
  Vec2 shift{};
  float alpha = 1;

  // The placement of a child drawn with `look` about its centre `centre`, under this one.
  Placement Then(const Look& look, Vec2 centre) const;
  Vec2 Of(Vec2 point) const { return {point.x * scale + shift.x, point.y * scale + shift.y}; }
};

// The tweens of one element, one after another from the moment they were given. An element
// owns its motion, so it goes with the element and never outlives it.
class Motion {
 public:
  Motion() = default;
  Motion(std::vector<Tween> tweens, TimePoint start) : tweens_(std::move(tweens)), start_(start) {}

  // The look at `now`; at rest before the first tween was given.
  Look At(TimePoint now) const;
  // The look it ends on: where reduced motion puts it at once.
  Look End() const;
  // Still changing after `now`.
  bool Running(TimePoint now) const;

 private:
  std::vector<Tween> tweens_;
  TimePoint start_{};
};

}  // namespace engine
