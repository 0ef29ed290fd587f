#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "support/GameHarness.h"

namespace {

using Step = testing_support::FlakyAdNetwork::Step;
using ads::AdController;
using state::GameControllerScript;

class AdControllerTest : public testing::Test {
 protected:
  AdControllerTest() {
    game().GetEngine().RegisterScreen("Host", [](engine::Screen& screen) {
      screen.AddRoot("GameController").AddBehaviour<GameControllerScript>();
      screen.AddRoot("AdController").AddBehaviour<AdController>();
      engine::Element& under = screen.AddRoot("UnderButton");
      under.SetSize({200, 200});
      under.AddButton();
    });
  }
  backends::headless::HeadlessGame& game() { return harness.game; }
  AdController& controller() { return *AdController::adController; }
  GameControllerScript& gc() { return *GameControllerScript::gameController; }

  testing_support::GameHarness harness{1000};
};

TEST_F(AdControllerTest, StartRequestsBothAdsAndABannerShowsOnceLoaded) {
  game().Start("Host");
  EXPECT_EQ(harness.ads.calls(Step::Initialise), 1);
  EXPECT_EQ(harness.ads.calls(Step::CreateBanner), 1);
  EXPECT_EQ(harness.ads.calls(Step::CreateInterstitial), 1);
  EXPECT_EQ(harness.network.LoadsStarted(), 2);
  controller().ShowBanner();
  EXPECT_FALSE(harness.network.BannerVisible());
  game().Advance(1000);
  EXPECT_TRUE(harness.network.BannerVisible());
  const engine::Rect banner = game().Get("AdBanner").WorldRect();
  // Bottom centre, at its ad size of 320 x 50 in units of two.
  EXPECT_EQ(banner, (engine::Rect{{0, -640 + 50}, {640, 100}}));
  // A successful show requests nothing.
  controller().ShowBanner();
  EXPECT_EQ(harness.ads.calls(Step::Load), 2);
}

TEST_F(AdControllerTest, ADueInterstitialIsAskedForEveryFrameUntilShownThenTheScheduleResets) {
  game().Start("Host");
  gc().adCounter = 5;
  gc().addDisplayed = false;
  const int loadsBefore = harness.ads.calls(Step::Load);
  for (int frame = 1; frame <= 3; ++frame) {
    game().Advance(16);
    EXPECT_EQ(harness.ads.calls(Step::Load), loadsBefore + frame);  // one request a frame
  }
  EXPECT_EQ(harness.network.InterstitialsShown(), 0);
  game().Advance(1000);  // the first load completes; it is shown in the next frame's call
  game().Advance(16);
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
  EXPECT_EQ(gc().adCounter, 0);
  EXPECT_TRUE(gc().addDisplayed);
  EXPECT_EQ(harness.network.LoadsStarted(), 3);  // plus the new banner, no new interstitial
  const int showsAsked = harness.ads.calls(Step::ShowInterstitial);
  game().Play(2000);
  EXPECT_EQ(harness.ads.calls(Step::ShowInterstitial), showsAsked);
}

TEST_F(AdControllerTest, NothingIsAskedBelowTheThresholdOrOnceShown) {
  game().Start("Host");
  game().Advance(1000);  // an interstitial is loaded
  gc().adCounter = 3;
  gc().addDisplayed = false;
  game().Play(200);
  gc().adCounter = 9;
  gc().addDisplayed = true;
  game().Play(200);
  EXPECT_EQ(harness.ads.calls(Step::IsLoaded), 0);
  gc().adCounter = 4;
  gc().addDisplayed = false;
  game().Advance(16);
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
}

// The next interstitial is loaded as soon as the player closes the one shown, by its button
// or by the back key, so that it is ready when it is due; not before it is closed.
TEST_F(AdControllerTest, TheNextInterstitialLoadsAsSoonAsTheShownOneIsClosed) {
  game().Start("Host");
  game().Advance(1000);
  for (const auto& close : std::vector<std::function<void()>>{
           [this] { game().Press("AdCloseButton"); }, [this] { game().Back(); }}) {
    ASSERT_TRUE(controller().ShowVideo());
    const int loads = harness.network.LoadsStarted();
    game().Play(3000);
    EXPECT_EQ(harness.network.LoadsStarted(), loads);
    close();
    EXPECT_EQ(harness.network.LoadsStarted(), loads + 1);
    game().Advance(999);
    EXPECT_FALSE(controller().ShowVideo());  // not loaded yet: asks for it, which changes nothing
    EXPECT_EQ(harness.network.LoadsStarted(), loads + 1);
    game().Advance(1);
  }
}

// The network's failures, of either kind it may throw: the ad layer's own errors, or an
// error of a kind of the network's own that is no standard exception. A failing start is
// reported by the engine (so the game sees what went wrong); every failure in requests and
// shows is swallowed, and the ads come back with the network.
struct FaultKind {
  const char* name;
  bool ofItsOwn;
  const char* reportedStart;
};

void PrintTo(const FaultKind& kind, std::ostream* out) {
  *out << kind.name;
}

class AdFailures : public AdControllerTest, public testing::WithParamInterface<FaultKind> {
 protected:
  AdFailures() { harness.ads.faultsOfItsOwn = GetParam().ofItsOwn; }
};

TEST_P(AdFailures, AFailedStartIsReportedAndRecoveredByTheFirstFailingBannerShow) {
  harness.ads.failing = {Step::Initialise};
  game().Start("Host");
  EXPECT_EQ(harness.ads.calls(Step::CreateBanner), 0);
  ASSERT_EQ(game().errors.size(), 1u);
  EXPECT_EQ(game().errors[0].rfind(GetParam().reportedStart, 0), 0u) << game().errors[0];

  // While the network stays down, creating the missing ads fails quietly too.
  harness.ads.failing = {Step::CreateBanner, Step::CreateInterstitial};
  controller().ShowBanner();
  EXPECT_EQ(harness.ads.calls(Step::CreateBanner), 1);
  EXPECT_FALSE(controller().ShowVideo());
  EXPECT_EQ(harness.ads.calls(Step::CreateInterstitial), 1);
  EXPECT_EQ(game().errors.size(), 1u);

  harness.ads.failing.clear();
  controller().ShowBanner();
  EXPECT_EQ(harness.ads.calls(Step::CreateBanner), 2);
  EXPECT_EQ(harness.network.LoadsStarted(), 1);
  game().Advance(1000);
  controller().ShowBanner();
  EXPECT_TRUE(harness.network.BannerVisible());
}

TEST_P(AdFailures, AMissingInterstitialIsCreatedWhenOneIsDue) {
  harness.ads.failing = {Step::CreateInterstitial};
  game().Start("Host");
  harness.ads.failing.clear();
  gc().adCounter = 5;
  gc().addDisplayed = false;
  game().Advance(16);
  EXPECT_EQ(harness.ads.calls(Step::CreateInterstitial), 2);
  game().Advance(1000);
  game().Advance(16);
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
}

TEST_P(AdFailures, FailuresInRequestsAndShowsAreSwallowedAndTheAdsComeBackWithTheNetwork) {
  game().Start("Host");
  harness.ads.failing = {Step::Load, Step::ShowBanner, Step::IsLoaded, Step::ShowInterstitial};
  controller().ShowBanner();
  EXPECT_FALSE(controller().ShowVideo());
  gc().adCounter = 5;
  gc().addDisplayed = false;
  game().Play(100);
  EXPECT_EQ(gc().adCounter, 5);
  EXPECT_TRUE(game().errors.empty()) << game().errors.front();

  harness.ads.failing.clear();
  game().Advance(16);  // a new load of the interstitial
  game().Advance(1000);
  game().Advance(16);
  EXPECT_EQ(harness.network.InterstitialsShown(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdFailures,
    testing::Values(FaultKind{"AdErrors", false,
                              "start of \"AdController\": the ad network is unreachable"},
                    FaultKind{"FaultsOfItsOwn", true, "start of \"AdController\": an error of "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdControllerTest, AShownInterstitialCoversTheGameAndPausesSoundUntilClosed) {
  game().Start("Host");
  game().Advance(1000);
  int presses = 0;
  game().Get("UnderButton").GetButton().onPress = [&] { ++presses; };
  ASSERT_TRUE(controller().ShowVideo());
  EXPECT_TRUE(harness.network.InterstitialShowing());
  EXPECT_TRUE(game().audio.paused);
  game().Press("UnderButton");
  EXPECT_EQ(presses, 0);
  game().Back();  // closes the ad; the game does not see the key
  EXPECT_FALSE(game().GetEngine().BackKeyDown());
  EXPECT_FALSE(harness.network.InterstitialShowing());
  EXPECT_FALSE(game().audio.paused);
  game().Press("UnderButton");
  EXPECT_EQ(presses, 1);

  gc().adCounter = 5;
  gc().addDisplayed = false;
  game().Advance(16);    // none loaded: a new one is requested
  game().Advance(1000);  // loaded at this frame's timers, shown by its per-frame rule
  ASSERT_TRUE(harness.network.InterstitialShowing());
  game().Press("AdCloseButton");
  EXPECT_FALSE(harness.network.InterstitialShowing());
}

}  // namespace
