// What moves on the game screens, as the draw list shows it frame by frame: a mark set down,
// the mark to move previewed under the pointer, a won line drawn in and beating, the result
// coming up; none of it changes what is on the board or when, and none of it moves where the
// player asks for reduced motion.

#include <optional>

#include "screens/Motions.h"
#include "support/TestPlayer.h"

namespace {

using engine::DrawItem;
using engine::ImageDraw;
using screens::ButtonName;
using screens::motions::MarkPreview;
using namespace testing_support;
using namespace screens::layout;

class GameMotion : public GameScreenTest, public testing::WithParamInterface<bool> {
 protected:
  GameMotion() { game().GetEngine().SetReducedMotion(Reduced()); }
  static bool Reduced() { return GetParam(); }

  // How the image of an element is drawn now, if it is.
  std::optional<DrawItem> Drawn(std::string_view name) {
    for (const DrawItem& item : game().GetEngine().BuildDrawList())
      if (item.element && item.element->Name() == name &&
          std::holds_alternative<ImageDraw>(item.what))
        return item;
    return std::nullopt;
  }
  float ScaleOf(std::string_view name) {
    const std::optional<DrawItem> item = Drawn(name);
    Require(item.has_value(), std::string(name) + " is not drawn");
    return std::get<ImageDraw>(item->what).scale;
  }
  float AlphaOf(std::string_view name) {
    const std::optional<DrawItem> item = Drawn(name);
    return item ? std::get<ImageDraw>(item->what).color.a : 0;
  }
  void PointerAt(std::string_view name, engine::PointerAction action) {
    game().GetEngine().QueueInput(engine::PointerEvent{action, Get(name).WorldRect().centre});
    game().Frame();
  }
  void TwoPlayers(const char* screen) {
    Options().singlePlayer = false;
    Options()._3Grid = screen == std::string_view(kGameView);
    Open(screen);
    Settle();
  }
};

TEST_P(GameMotion, AMarkIsOnTheBoardInItsFrameAndIsSetDownAsItIsDrawn) {
  TwoPlayers(kGameView);
  PressCell(3, 1, 1);
  // On the board, and drawn, in the frame of the press.
  EXPECT_EQ(Shown(3, 1, 1), kTick);
  ASSERT_TRUE(Drawn("Button (4)"));
  if (Reduced()) {
    EXPECT_EQ(ScaleOf("Button (4)"), 1);
  } else {
    EXPECT_LT(ScaleOf("Button (4)"), 0.6f) << "it starts smaller";
    EXPECT_LT(AlphaOf("Button (4)"), 0.5f) << "and lighter";
    game().Advance(80);
    EXPECT_GT(ScaleOf("Button (4)"), 0.9f) << "most of the way in half its time";
  }
  game().Advance(100);
  EXPECT_EQ(ScaleOf("Button (4)"), 1);
  EXPECT_EQ(AlphaOf("Button (4)"), 1);
}

// The mark of the side to move, faintly on the empty cell under the pointer, stronger and
// pressed in while held; nothing on a cell taken, or while the computer is to move.
TEST_P(GameMotion, TheMarkToMoveShowsUnderThePointerOnAnEmptyCell) {
  game().SetRandom([](int lo, int) { return lo; });
  Open(kGameView);
  Settle();
  using engine::PointerAction;
  PointerAt("Button (4)", PointerAction::Move);
  engine::Element& ghost = game().GetEngine().Get("MarkPreview");
  EXPECT_EQ(ghost.GetImage().picture, kTick);
  EXPECT_EQ(ghost.WorldRect(), Get("Button (4)").WorldRect());
  if (Reduced()) {
    EXPECT_FLOAT_EQ(AlphaOf("MarkPreview"), MarkPreview::kOverAlpha);
  } else {
    EXPECT_GT(AlphaOf("MarkPreview"), 0) << "seen in its first frame";
    EXPECT_LT(AlphaOf("MarkPreview"), MarkPreview::kOverAlpha) << "fading in";
  }
  game().Advance(200);
  EXPECT_FLOAT_EQ(AlphaOf("MarkPreview"), MarkPreview::kOverAlpha);

  PointerAt("Button (4)", PointerAction::Down);
  game().Advance(100);
  EXPECT_FLOAT_EQ(AlphaOf("MarkPreview"), MarkPreview::kHeldAlpha);
  EXPECT_FLOAT_EQ(ScaleOf("MarkPreview"), MarkPreview::kHeldScale);
  PointerAt("Button (4)", PointerAction::Up);  // the tick is placed: the cell is taken
  EXPECT_EQ(Shown(3, 1, 1), kTick);
  EXPECT_FALSE(Drawn("MarkPreview"));
  PointerAt("Button (5)", PointerAction::Move);
  EXPECT_FALSE(Drawn("MarkPreview")) << "the computer is to move";
  game().Advance(200);  // its reply is in
  PointerAt("Button (5)", PointerAction::Move);
  EXPECT_TRUE(Drawn("MarkPreview"));
  PointerAt("Button (5)", PointerAction::Leave);
  EXPECT_FALSE(Drawn("MarkPreview"));
}

// The second player's cross on the 5x5 board, previewed under the keyboard's focus too.
TEST_P(GameMotion, TheFocusShowsTheMarkToMoveToo) {
  TwoPlayers(kGameView4);
  PressCell(5, 0, 0);
  game().GetEngine().QueueInput(engine::PointerEvent{engine::PointerAction::Leave, {}});
  for (int tabs = 0; tabs < 60 && game().GetEngine().KeyboardFocus() != &Get(ButtonName(5, 0, 1));
       ++tabs)
    game().Key(engine::Key::Tab);
  game().Advance(200);
  EXPECT_EQ(game().GetEngine().Get("MarkPreview").GetImage().picture, kCross);
  EXPECT_EQ(Drawn("MarkPreview")->rect, Get(ButtonName(5, 0, 1)).WorldRect());
}

// The line's cells swell one after another, then beat together, and come to rest: the game
// then draws nothing more.
TEST_P(GameMotion, AWonLineIsDrawnInAndBeatsAndThenRests) {
  TwoPlayers(kGameView);
  PressCells(3, kTopRowWin);
  ASSERT_EQ(Shown(3, 0, 2), kGreenTick);
  game().Advance(120);
  if (Reduced()) {
    for (const char* cell : {"Button", "Button (1)", "Button (2)"}) EXPECT_EQ(ScaleOf(cell), 1);
  } else {
    EXPECT_GT(ScaleOf("Button"), ScaleOf("Button (1)")) << "the first cell of the line first";
    EXPECT_EQ(ScaleOf("Button (2)"), 1) << "the last not yet";
    game().Play(600);
    EXPECT_GT(ScaleOf("Button (2)"), 1) << "all three beating together";
    EXPECT_FLOAT_EQ(ScaleOf("Button"), ScaleOf("Button (2)"));
  }
  Settle();
  for (const char* cell : {"Button", "Button (1)", "Button (2)"}) EXPECT_EQ(ScaleOf(cell), 1);
  game().Frame();
  EXPECT_EQ(game().GetEngine().NextWake(), std::nullopt) << "at rest, drawing nothing";
}

// The result is there in the frame of the last move: its shade at once, its card fading in as
// it rises.
TEST_P(GameMotion, TheResultComesUpAsTheGameEnds) {
  TwoPlayers(kGameView);
  PressCells(3, kTopRowWin);
  EXPECT_EQ(Get("WinnerPopUpBoxPanel").LocalPosition(), kPopUpShown);
  EXPECT_EQ(Text("WinnerText"), "Player Won !");
  const engine::Rect card = Get("WinnerCard").WorldRect();
  const std::optional<DrawItem> first = Drawn("WinnerCard");
  if (Reduced()) {
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect, card);
  } else {
    EXPECT_FLOAT_EQ(AlphaOf("WinnerPopUpBoxPanel"), 0.3f) << "the shade is there at once";
    EXPECT_FALSE(Drawn("WinnerCard")) << "the card fades in";
    game().Advance(100);
    ASSERT_TRUE(Drawn("WinnerCard"));
    EXPECT_LT(Drawn("WinnerCard")->rect.centre.y, card.centre.y) << "the card rises";
  }
  game().Advance(300);
  EXPECT_EQ(Drawn("WinnerCard")->rect, card);
  EXPECT_FLOAT_EQ(AlphaOf("WinnerPopUpBoxPanel"), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Motion, GameMotion, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& reduced) {
                           return reduced.param ? "Reduced" : "Full";
                         });

}  // namespace
