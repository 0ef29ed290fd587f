#pragma once

namespace backends::web {

// When the browser's animation frames draw. A display that refreshes faster than frames are
// wanted (90, 120 or 144 times a second) calls more often than that; the frames then keep to
// a steady beat of the engine's interval, each drawn at the refresh nearest its beat, and a
// call more than half a refresh before the beat waits for the next refresh. So every such
// display draws about as many frames as a 60 Hz one: a 90 Hz display two refreshes in three,
// not one in two. The refresh is the shortest time seen between two calls (one interval until
// a faster display shows itself). Times are the page's, in milliseconds.
class FrameBeat {
 public:
  explicit FrameBeat(double intervalMs) : interval_(intervalMs), refresh_(intervalMs) {}

  // The display refreshed: whether this is the refresh to draw at.
  bool Refreshed(double at);

  // A frame was drawn (at a refresh, or at once for the player's gesture).
  void Drew(double at);

 private:
  double interval_;
  double refresh_;
  double lastRefresh_ = -1e300;
  double next_ = 0;  // the next frame's beat
};

}  // namespace backends::web
