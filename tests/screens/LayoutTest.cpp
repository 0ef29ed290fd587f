// The screens' shared facts hold the values the game's rules give them: the screens' names,
// the places the pop-up and the notice are moved to, the knob rests and the cell names.

#include <gtest/gtest.h>

#include <string>

#include "screens/Layout.h"

namespace {

using namespace screens::layout;

TEST(Layout, ScreenNames) {
  EXPECT_EQ(std::string(kAnimationView), "AnimationView");
  EXPECT_EQ(std::string(kStartView), "StartView");
  EXPECT_EQ(std::string(kGameView), "GameView");
  EXPECT_EQ(std::string(kGameView4), "GameView4");
  EXPECT_EQ(std::string(kOptionsView), "OptionsView");
}

TEST(Layout, PlacesThePanelsAreMovedTo) {
  EXPECT_EQ(kPopUpShown, (engine::Vec3{270, -60, 0}));
  EXPECT_EQ(kPopUpAway, (engine::Vec3{5000, 40, 0}));
  EXPECT_EQ(kNoticeShown, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(kNoticeAway, (engine::Vec3{1000, 0, 0}));
}

TEST(Layout, KnobsRestFortyUnitsApart) {
  EXPECT_EQ(kKnobFirstRest, (engine::Vec2{-20, 0}));
  EXPECT_EQ(kKnobSecondRest, (engine::Vec2{20, 0}));
  EXPECT_EQ(kKnobTravel, 40);
}

TEST(ButtonNames, CountCellsRowByRowFromZero) {
  const auto names3 = screens::ButtonNames<3>();
  EXPECT_EQ(names3[0][0], "Button");
  EXPECT_EQ(names3[1][1], "Button (4)");
  EXPECT_EQ(names3[2][1], "Button (7)");
  EXPECT_EQ(names3[2][2], "Button (8)");
  const auto names5 = screens::ButtonNames<5>();
  EXPECT_EQ(names5[0][0], "Button");
  EXPECT_EQ(names5[0][4], "Button (4)");
  EXPECT_EQ(names5[1][2], "Button (7)");
  EXPECT_EQ(names5[4][4], "Button (24)");
}

}  // namespace
