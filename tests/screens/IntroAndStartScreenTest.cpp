// The intro and the start screen with its privacy notice, as a player meets them.

#include <gtest/gtest.h>

#include <utility>

#include "support/TestPlayer.h"

namespace {

using engine::Engine;
using testing_support::kPolicyAddress;
using testing_support::SeenNotice;
using testing_support::TestPlayer;
using namespace screens::layout;

// Each test drives a fresh TestPlayer: it starts a screen, moves the game's time on or presses
// elements by name, then checks the open screens, the notice's position, the stored options or the
// quit request. The intro tests step to the millisecond on either side of a change. The start
// screen tests depend on what is stored beforehand: with no options file the notice covers the
// buttons, so tests about the buttons alone first store options that mark it as seen.
TEST(IntroScreen, RevealsByAfterThreeSecondsAndGivesWayTwoSecondsLater) {
  TestPlayer app;
  app.game().Start(screens::kFirstScreen);
  EXPECT_EQ(app.game().Find("By"), nullptr);
  // The wider search finds the element, so the null above means hidden, not absent or misnamed.
  EXPECT_NE(app.game().GetEngine().Find("By", Engine::Search::IncludingHidden), nullptr);

  app.game().Advance(2999);
  EXPECT_EQ(app.game().Find("By"), nullptr);
  app.game().Advance(1);
  ASSERT_NE(app.game().Find("By"), nullptr);
  EXPECT_FALSE(app.Text("By").empty());

  // 3000 + 1999 = 4999 ms, the last millisecond of the intro; the next step reaches 5000.
  app.game().Advance(1999);
  EXPECT_EQ(app.Screens(), std::vector<std::string>{screens::kFirstScreen});
  app.game().Advance(1);
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kStartView});
  EXPECT_TRUE(app.game().errors.empty());
}

TEST(IntroScreen, BackKeyNeitherQuitsNorSkips) {
  TestPlayer app;
  app.game().Start(screens::kFirstScreen);
  int now = 0;
  // These are times since the start, not steps.
  for (const int at : {0, 1500, 3000, 4500, 4999}) {
    // exchange returns the previous time and stores the new one, so the steps are 0, 1500, 1500,
    // 1500 and 499.
    app.game().Advance(at - std::exchange(now, at));
    app.game().Back();
    EXPECT_FALSE(app.game().GetEngine().QuitRequested()) << "back at " << at << " ms";
    EXPECT_EQ(app.Screens(), std::vector<std::string>{screens::kFirstScreen});
  }
  // 4999 + 1 = 5000 ms, the usual end, so the five back presses did not delay it either.
  app.game().Advance(1);
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kStartView});
  // The start screen takes the key again.
  app.game().Back();
  EXPECT_TRUE(app.game().GetEngine().QuitRequested());
}

TEST(StartScreen, FirstRunBringsTheNoticeIntoViewAndStoresTheFlagAtOnce) {
  TestPlayer app;
  // A leftover file could already hold the flag, and this would not be a first run.
  ASSERT_FALSE(app.HasFile("Options.txt"));
  app.game().Start(kStartView);
  EXPECT_EQ(app.game().Get("PrivacyPolicy").LocalPosition(), kNoticeShown);
  EXPECT_EQ(app.game().Get("PrivacyPolicy").WorldPosition(),
            kNoticeShown);  // the middle of the screen
  // Read with the notice still open: the flag is stored on showing it, not on closing it.
  EXPECT_EQ(app.StoredOptions(), SeenNotice(true, true, true));
  EXPECT_TRUE(app.game().errors.empty());
}

TEST(StartScreen, NoticeTakesThePressesUntilClosedAndOpensThePolicy) {
  TestPlayer app;
  app.game().Start(kStartView);
  for (const char* covered : {"PlayButton", "StartOptionsButton", "QuitButton"}) {
    engine::Element& button = app.game().Get(covered);
    // Compares addresses: whatever a press at the button's centre meets, it must not be the button
    // itself.
    EXPECT_NE(app.game().GetEngine().HitTest(button.WorldRect().centre), &button) << covered;
  }
  app.game().Press("PlayButton");
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kStartView});

  app.game().Press("PrivacyHereButton");
  app.game().Press("PrivacyHereButton");
  EXPECT_EQ(app.game().browser.opened, (std::vector<std::string>{kPolicyAddress, kPolicyAddress}));
  EXPECT_EQ(app.game().Get("PrivacyPolicy").LocalPosition(), kNoticeShown);

  app.game().Press("PrivacyCloseButton");
  EXPECT_EQ(app.game().Get("PrivacyPolicy").LocalPosition(), kNoticeAway);
  app.game().Press("PrivacyCloseButton");  // nothing is left there to press
  EXPECT_EQ(app.game().Get("PrivacyPolicy").LocalPosition(), kNoticeAway);
  // The same press that changed nothing under the notice now gets through.
  app.game().Press("PlayButton");
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kGameView});
}

TEST(StartScreen, NextRunKeepsTheNoticeOutOfView) {
  std::string firstRunOptions;
  {
    // The inner scope ends the first run before the next begins; only the file's text is carried
    // over.
    TestPlayer firstRun;
    firstRun.game().Start(kStartView);  // closed without touching the notice
    firstRunOptions = firstRun.ReadFile("Options.txt");
  }
  ASSERT_FALSE(firstRunOptions.empty());
  TestPlayer nextRun;
  nextRun.WriteFile("Options.txt", firstRunOptions);
  nextRun.game().Start(kStartView);
  EXPECT_EQ(nextRun.game().Get("PrivacyPolicy").LocalPosition(), kNoticeAway);
  EXPECT_EQ(nextRun.ReadFile("Options.txt"), firstRunOptions);  // nothing to save this time
  nextRun.game().Press("PlayButton");
  EXPECT_EQ(nextRun.Screens(), std::vector<std::string>{kGameView});
}

TEST(StartScreen, PlayOpensTheStoredBoard) {
  // The stored grid flag picks the screen: true gives kGameView, false kGameView4.
  for (const auto& [threeGrid, screen] : {std::pair{true, kGameView}, {false, kGameView4}}) {
    SCOPED_TRACE(screen);
    TestPlayer app;
    app.StoreOptions(SeenNotice(true, threeGrid, true));
    app.game().Start(kStartView);
    app.game().Press("PlayButton");
    EXPECT_EQ(app.Screens(), std::vector<std::string>{screen});
    EXPECT_EQ(app.Text("PlayerText"), "Player");
  }
}

TEST(StartScreen, OptionsOpenOnTopBeforeAnyGame) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().Start(kStartView);
  app.game().Press("StartOptionsButton");
  EXPECT_EQ(app.Screens(), (std::vector<std::string>{kStartView, kOptionsView}));
  // Opening the options must not create a game state; only a game screen brings one.
  EXPECT_EQ(state::GameControllerScript::gameController, nullptr);

  app.game().Press("GridButton");  // no game to ask to start over
  app.game().Press("OptionsBackButton");
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kStartView});
  EXPECT_EQ(state::GameControllerScript::gameController, nullptr);
  app.game().Press("PlayButton");
  // The stored flag was true and one press of GridButton flipped it, so Play opens the other
  // board.
  EXPECT_EQ(app.Screens(), std::vector<std::string>{kGameView4});
  EXPECT_TRUE(app.game().errors.empty());
}

TEST(StartScreen, BackKeyQuitsWhileTheOptionsLieOnTop) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().Start(kStartView);
  app.game().Press("StartOptionsButton");
  // Without the options on top, the quit below would only show what the start screen does alone.
  ASSERT_EQ(app.Screens().back(), kOptionsView);
  app.game().Back();
  EXPECT_TRUE(app.game().GetEngine().QuitRequested());
}

TEST(StartScreen, QuitButtonEndsTheGame) {
  TestPlayer app;
  app.StoreOptions(SeenNotice(true, true, true));
  app.game().Start(kStartView);
  EXPECT_FALSE(app.game().GetEngine().QuitRequested());
  app.game().Press("QuitButton");
  EXPECT_TRUE(app.game().GetEngine().QuitRequested());
}

}  // namespace
