// The ads over a run of games: the banner on the game screens, an interstitial after every
// fifth rematch.

#include "support/TestPlayer.h"

namespace {

using namespace testing_support;
using namespace screens::layout;
using Step = FlakyAdNetwork::Step;

class AdScheduleTest : public GameScreenTest {
 protected:
  AdScheduleTest() {
    Options().singlePlayer = false;
    Open(kGameView);
  }
  // A quick game the opener wins, then a press on the rematch button.
  void PlayAndRematch() {
    PressCells(3, kTopRowWin);
    Require(screens::GamePlayScript_3::winner != "None", "the quick game ended without a result");
    game().Press("RematchButton");
  }
};

TEST_F(AdScheduleTest, TheBannerShowsOnTheGameScreenOnceLoaded) {
  EXPECT_FALSE(harness.network.BannerVisible());
  game().Advance(1000);
  EXPECT_TRUE(harness.network.BannerVisible());
}

TEST_F(AdScheduleTest, TheFirstInterstitialComesWithTheFifthRematchAndTheScheduleStartsOver) {
  game().Advance(1000);  // both ads loaded
  for (int rematch = 1; rematch <= 4; ++rematch) {
    PlayAndRematch();
    game().Frame();
    EXPECT_EQ(GameState().adCounter, rematch);
  }
  EXPECT_EQ(harness.ads.calls(Step::IsLoaded), 0);
  EXPECT_EQ(harness.network.InterstitialsShown(), 0);
  const int bannerLoads = harness.network.LoadsStarted();

  PlayAndRematch();
  EXPECT_FALSE(GameState().addDisplayed);
  game().Frame();
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
  EXPECT_EQ(GameState().adCounter, 0);
  EXPECT_TRUE(GameState().addDisplayed);
  EXPECT_EQ(harness.network.LoadsStarted(), bannerLoads + 1);  // a new banner, no interstitial
  game().Press("AdCloseButton");

  // The next one is due five rematches later. None is loaded then: every frame asks for one
  // until it has loaded, and it is shown in the frame after.
  for (int rematch = 1; rematch <= 5; ++rematch) PlayAndRematch();
  const int loadCalls = harness.ads.calls(Step::Load);
  game().Advance(16);
  game().Advance(16);
  EXPECT_EQ(harness.ads.calls(Step::Load), loadCalls + 2);
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
  game().Play(1000);
  EXPECT_EQ(harness.network.InterstitialsShown(), 2);
}

TEST_F(AdScheduleTest, TheInterstitialCoversTheBoardUntilClosed) {
  game().Advance(1000);
  for (int rematch = 1; rematch <= 5; ++rematch) PlayAndRematch();
  game().Frame();
  ASSERT_TRUE(harness.network.InterstitialShowing());
  PressCell(3, 1, 1);
  EXPECT_EQ(screens::GamePlayScript_3::board[1][1], u' ');
  game().Press("AdCloseButton");
  PressCell(3, 1, 1);
  EXPECT_NE(screens::GamePlayScript_3::board[1][1], u' ');
}

}  // namespace
