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

// Twenty games at a player's pace: a move every 0.7 s, a second on the result, and a few
// seconds on each interstitial before closing it. Every fifth rematch brings one in the frame
// after it, before the new game's first move can come, and none comes during a game.
TEST_F(AdScheduleTest, EveryFifthRematchBringsItsInterstitialBeforeTheNextGameStarts) {
  for (int rematch = 1; rematch <= 20; ++rematch) {
    const int shown = harness.network.InterstitialsShown();
    for (const auto& [row, column] : kTopRowWin) {
      game().Advance(700);
      PressCell(3, row, column);
      ASSERT_EQ(harness.network.InterstitialsShown(), shown) << "during game " << rematch;
    }
    game().Advance(1000);
    game().Press("RematchButton");
    game().Frame();
    const bool due = rematch % 5 == 0;
    ASSERT_EQ(harness.network.InterstitialShowing(), due) << "after rematch " << rematch;
    ASSERT_EQ(harness.network.InterstitialsShown(), shown + (due ? 1 : 0));
    if (!due) continue;
    EXPECT_EQ(GameState().adCounter, 0);
    for (int cell = 0; cell < 9; ++cell)
      EXPECT_EQ(screens::GamePlayScript_3::board[cell / 3][cell % 3], u' ') << cell;
    game().Advance(3000);
    game().Press("AdCloseButton");
  }
  EXPECT_EQ(harness.network.InterstitialsShown(), 4);
}

// The first interstitial is still loading when five quick games are over. The new game's
// first move comes before it has loaded: it is not asked for while that game is under way,
// and comes with the next rematch instead.
TEST_F(AdScheduleTest, AnInterstitialNotReadyAtItsRematchWaitsForTheNextOne) {
  for (int rematch = 1; rematch <= 5; ++rematch) PlayAndRematch();
  game().Frame();
  ASSERT_FALSE(harness.network.InterstitialShowing());
  PressCell(3, 2, 2);
  const int asked = harness.ads.calls(Step::IsLoaded);
  game().Play(2000);  // long enough for the load
  PressCells(3, kTopRowWin);
  EXPECT_FALSE(harness.network.InterstitialShowing());
  EXPECT_EQ(harness.ads.calls(Step::IsLoaded), asked);  // not even asked

  game().Press("RematchButton");
  game().Frame();
  EXPECT_TRUE(harness.network.InterstitialShowing());
  EXPECT_EQ(GameState().adCounter, 0);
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
