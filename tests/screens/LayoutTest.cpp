// The screens' shared facts hold the values the game's rules give them: the screens' names,
// the places the pop-up and the notice are moved to, the knob rests and the cell names. And
// every screen fits every shape of screen: its background to the output's edges, each of its
// parts inside the safe area and clear of the others, the board as large as the room allows,
// and what is put away out of sight however wide the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "screens/Layout.h"
#include "support/ScreenShapes.h"

namespace {

using namespace screens::layout;
using testing_support::ScreenShape;
using testing_support::ShapeCase;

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

class ScreenInShape : public testing::TestWithParam<ShapeCase>, public testing_support::TestPlayer {
 protected:
  ScreenInShape() {
    const ScreenShape& shape = GetParam().shape;
    game().GetEngine().SetOutput(shape.width, shape.height, shape.safe);
    EnterLobby();
    GetParam().screen.open(*this);
    game().Frame();
  }
  engine::Engine& Engine() { return game().GetEngine(); }
};

TEST_P(ScreenInShape, CoversTheOutputAndKeepsItsPartsInsideTheSafeAreaApart) {
  const engine::Letterbox& view = Engine().View();
  const ScreenShape& shape = GetParam().shape;
  EXPECT_EQ(view.Canvas(), (engine::PixelRect{0, 0, shape.width, shape.height}));
  const engine::DrawList list = Engine().BuildDrawList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().rect, Engine().Canvas()) << "the background covers the canvas";
  for (const std::string& wrong : testing_support::Misplaced(Engine(), GetParam().screen.parts))
    ADD_FAILURE() << wrong;
  // The board is square and as large as the room allows: as wide as the panel of the sides,
  // or it could not be larger by the gaps around it without leaving the safe area or meeting
  // another part.
  const std::vector<const char*>& parts = GetParam().screen.parts;
  if (std::find(parts.begin(), parts.end(), std::string_view("Board")) != parts.end()) {
    engine::Element* board = &game().Get("Board");
    const engine::Rect rect = board->WorldRect();
    EXPECT_EQ(rect.size.x, rect.size.y);
    if (rect.size.x < game().Get("SidesPanel").WorldRect().size.x) {
      board->SetSize(rect.size + engine::Vec2{50, 50});
      EXPECT_FALSE(testing_support::Misplaced(Engine(), parts).empty())
          << "the board could be larger";
      board->SetSize(rect.size);
    }
  }
}

// However wide the canvas, the notice and the result put away draw nothing.
TEST_P(ScreenInShape, WhatIsPutAwayIsOutOfSight) {
  const engine::DrawList list = Engine().BuildDrawList();
  const auto drawsAnything = [&](const engine::Element& away) {
    return std::any_of(list.begin(), list.end(), [&](const engine::DrawItem& item) {
      for (const engine::Element* e = item.element; e; e = e->Parent())
        if (e == &away) return true;
      return false;
    });
  };
  const engine::Element* notice = Engine().Find("PrivacyPolicy");
  if (notice && notice->LocalPosition() == kNoticeAway) {
    EXPECT_FALSE(drawsAnything(*notice)) << "the notice";
  }
  const engine::Element* result = Engine().Find("WinnerPopUpBoxPanel");
  if (result && result->WorldPosition() == kPopUpAway) {
    EXPECT_FALSE(drawsAnything(*result)) << "the result";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenInShape, testing::ValuesIn(testing_support::ShapeCases()),
                         testing_support::ShapeCaseName());

}  // namespace
