/*
 * Works out how an element looks at a given moment and where nested looks place it. Motion::At
 * walks its tweens in order, taking each one's total off the elapsed time, and Tween::At turns
 * what is left into a share that Progress shapes and Mix applies.
 */
#include "engine/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// How far past its end EaseOutBack goes: about 6% of the way, enough to read as weight.
constexpr float kOvershoot = 1.2f;

float Seconds(Duration duration) {
  return std::chrono::duration<float>(duration).count();
}

}  // namespace

float Progress(Curve curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float pi = std::numbers::pi_v<float>;
  switch (curve) {
    case Curve::Linear:
      return t;
    case Curve::EaseOut:
      return 1 - std::pow(1 - t, 3.0f);
    case Curve::EaseInOut:
      return (1 - std::cos(pi * t)) / 2;
    case Curve::EaseOutBack: {
      const float u = t - 1;
      // With u from -1 to 0 this starts at 1 - 2.2 + 1.2 = 0 and ends at 1.
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
    case Curve::Pulse:
      return (1 - std::cos(2 * pi * t)) / 2;
  }
  return t;
}

// `share` is not clamped: EaseOutBack's values above 1 carry every part past `to`.
Look Mix(const Look& from, const Look& to, float share) {
  return {from.scale + (to.scale - from.scale) * share,
          from.alpha + (to.alpha - from.alpha) * share,
          {from.offset.x + (to.offset.x - from.offset.x) * share,
           from.offset.y + (to.offset.y - from.offset.y) * share}};
}

// Scale 2 without shift, then a look of scale 0.5 about x = 10, gives scale 1 and shift 10: the
// centre stays at 20.
Placement Placement::Then(const Look& look, Vec2 centre) const {
  // The child's own look maps q to centre + (q - centre) * look.scale + look.offset; this
  // placement comes after it.
  return {scale * look.scale,
          {scale * (centre.x * (1 - look.scale) + look.offset.x) + shift.x,
           scale * (centre.y * (1 - look.scale) + look.offset.y) + shift.y},
          alpha * look.alpha};
}

Look Tween::At(Duration elapsed) const {
  if (elapsed < delay) return from;
  const Duration run = elapsed - delay;
  // Testing the length first keeps zero out of the remainder and division below.
  if (length <= Duration{0} || run >= length * times) return End();
  const float t = Seconds(run % length) / Seconds(length);
  return Mix(from, to, Progress(curve, t));
}

Look Motion::At(TimePoint now) const {
  Duration elapsed = now - start_;
  for (const Tween& tween : tweens_) {
    if (elapsed < tween.Total()) return tween.At(elapsed);
    elapsed -= tween.Total();
  }
  return End();
}

Look Motion::End() const {
  return tweens_.empty() ? Look{} : tweens_.back().End();
}

bool Motion::Running(TimePoint now) const {
  Duration total{0};
  for (const Tween& tween : tweens_) total += tween.Total();
  return now - start_ < total;
}

}  // namespace engine
