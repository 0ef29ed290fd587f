// The beat the browser's animation frames keep: about 60 frames a second on any display that
// refreshes at least that often, drawn at the refreshes nearest their beats.

#include <gtest/gtest.h>

#include "backends/web/FrameBeat.h"

namespace {

using backends::web::FrameBeat;

constexpr double kIntervalMs = 1000.0 / 60;

// How many frames a second of a display's refreshes draws.
int FramesInASecond(double hertz) {
  FrameBeat beat(kIntervalMs);
  int drawn = 0;
  const double period = 1000 / hertz;
  for (int refresh = 0; refresh * period < 1000 - period / 2; ++refresh) {
    const double at = refresh * period;
    if (!beat.Refreshed(at)) continue;
    beat.Drew(at);
    ++drawn;
  }
  return drawn;
}

TEST(FrameBeatTest, EveryDisplayDrawsAboutSixtyFramesASecondAtMost) {
  struct Case {
    double hertz;
    int frames;
  };
  for (const Case& c :
       {Case{50, 50}, Case{60, 60}, Case{75, 60}, Case{90, 60}, Case{120, 60}, Case{144, 60}})
    EXPECT_NEAR(FramesInASecond(c.hertz), c.frames, 1) << c.hertz << " Hz";
}

TEST(FrameBeatTest, AFrameForAGestureBetweenRefreshesStartsItsOwnBeat) {
  FrameBeat beat(kIntervalMs);
  for (int refresh = 0; refresh < 3; ++refresh) {
    ASSERT_TRUE(beat.Refreshed(refresh * kIntervalMs));
    beat.Drew(refresh * kIntervalMs);
  }
  // A tap 2 ms after a frame is drawn at once; the next refresh draws as well, and the one
  // after, which would have been its beat's, too.
  beat.Drew(2 * kIntervalMs + 2);
  EXPECT_TRUE(beat.Refreshed(3 * kIntervalMs));
  beat.Drew(3 * kIntervalMs);
  EXPECT_TRUE(beat.Refreshed(4 * kIntervalMs));
}

TEST(FrameBeatTest, AfterARestTheFirstRefreshDrawsAndStartsTheBeatAnew) {
  constexpr double kRefresh = 1000.0 / 120;
  FrameBeat beat(kIntervalMs);
  for (const double at : {0.0, kRefresh, 2 * kRefresh}) {
    if (beat.Refreshed(at)) beat.Drew(at);
  }
  // Two seconds without frames; the beats missed meanwhile are not caught up on.
  const double rest = 2000 + kRefresh;
  ASSERT_TRUE(beat.Refreshed(rest));
  beat.Drew(rest);
  EXPECT_FALSE(beat.Refreshed(rest + kRefresh));
  EXPECT_TRUE(beat.Refreshed(rest + 2 * kRefresh));
}

}  // namespace
