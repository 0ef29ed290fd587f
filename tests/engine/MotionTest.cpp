// Looks and fades: how an element is drawn changes over time on the engine's clock while
// nothing else of it does, and a change of screens fades through the screens' backdrop; with
// reduced motion both are plain changes.

#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/HeadlessGame.h"
#include "engine/Palette.h"

namespace {

using backends::headless::HeadlessGame;
using engine::Curve;
using engine::DrawItem;
using engine::DrawList;
using engine::Element;
using engine::ImageDraw;
using engine::Look;
using engine::Milliseconds;
using engine::Screen;
using engine::TextDraw;
using engine::Tween;

// One curve and the share of the way it should have gone at half time and at the end; every case
// is also expected to start at 0.
struct CurveCase {
  Curve curve;
  float middle;  // the share of the way done half way through the time
  // Where the curve leaves the look: 1 is the second look, 0 is back at the first, as Pulse does.
  float end;
};

TEST(Curve, StartsAtTheFirstLookAndEndsWhereItSays) {
  // The middles tell the curves apart. EaseOut has 0.875 of the way behind it at half time, and
  // EaseOutBack at 1.025 is already past its goal and has to come back to 1. Pulse is at its goal
  // half way and at its start again at the end.
  const CurveCase cases[] = {{Curve::Linear, 0.5f, 1},
                             {Curve::EaseOut, 0.875f, 1},
                             {Curve::EaseInOut, 0.5f, 1},
                             {Curve::EaseOutBack, 1.025f, 1},
                             {Curve::Pulse, 1, 0}};
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.curve));
    EXPECT_NEAR(engine::Progress(c.curve, 0), 0, 1e-6f);
    EXPECT_NEAR(engine::Progress(c.curve, 0.5f), c.middle, 1e-4f);
    EXPECT_NEAR(engine::Progress(c.curve, 1), c.end, 1e-6f);
  }
}

TEST(Motion, RunsItsTweensOneAfterAnotherAfterTheirDelays) {
  const Look small{0.5f, 0, {}};
  const Look rest{};
  const Look big{1.5f, 1, {0, 10}};
  // The motion starts at 1000. The first tween waits 50 ms and runs from 1050 to 1150; the second
  // has no delay and beats twice, 100 ms a beat, so it runs from 1150 to 1350 with its tops at
  // 1200 and 1300.
  const engine::Motion motion({{small, rest, Milliseconds(100), Curve::Linear, Milliseconds(50)},
                               {rest, big, Milliseconds(100), Curve::Pulse, {}, 2}},
                              Milliseconds(1000));
  EXPECT_EQ(motion.At(Milliseconds(1000)), small) << "waiting for its delay";
  // 50 of the first tween's 100 ms have gone, so scale is half way from 0.5 to 1 and opacity half
  // way from 0 to 1.
  EXPECT_EQ(motion.At(Milliseconds(1100)), (Look{0.75f, 0.5f, {}}));
  EXPECT_EQ(motion.At(Milliseconds(1150)), rest) << "the pulse begins";
  EXPECT_EQ(motion.At(Milliseconds(1200)), big) << "at the top of its first beat";
  EXPECT_EQ(motion.At(Milliseconds(1300)), big) << "at the top of its second beat";
  // The end is exclusive: 1000 + 50 + 100 + 2 x 100 = 1350 is the first moment at which the motion
  // no longer runs.
  EXPECT_TRUE(motion.Running(Milliseconds(1349)));
  EXPECT_FALSE(motion.Running(Milliseconds(1350)));
  EXPECT_EQ(motion.At(Milliseconds(5000)), rest) << "a pulse ends where it began";
}

// A 100 x 100 piece with a label on it, on an opaque backdrop; and another screen of the same
// kind, to change to.
class Looks : public testing::Test {
 protected:
  Looks() : game("/nonexistent") {
    // The returned builder copies only the pointer, which is enough because the names passed in
    // are string literals and outlive any screen built from them.
    const auto build = [](const char* piece) {
      return [piece](Screen& screen) {
        Element& backdrop = screen.AddRoot("Backdrop");
        backdrop.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
        backdrop.AddImage().color = engine::palette::kNavy;
        Element& element = backdrop.AddChild(piece);
        element.SetAnchoredPosition({100, 200});
        element.AddImage().picture = {"pictures/tick"};
        Element& label = element.AddChild(std::string(piece) + "Label");
        label.AddText().text = "Tick";
      };
    };
    game.GetEngine().RegisterScreen("Board", build("Piece"));
    game.GetEngine().RegisterScreen("Other", build("Thing"));
    game.Start("Board");
  }

  // What is drawn for an element, the image or the text.
  template <class What>
  const DrawItem* Drawn(const DrawList& list, std::string_view name) {
    // The result points into the list, so it lasts only until that list is changed or rebuilt. An
    // item may have no element, as when its screen has gone, hence the check before its name is
    // read.
    for (const DrawItem& item : list)
      if (item.element && item.element->Name() == name && std::holds_alternative<What>(item.what))
        return &item;
    return nullptr;
  }
  const DrawItem& Image(std::string_view name) {
    // Each call replaces the stored list, so a reference from an earlier call must not be used
    // after it. Drawn can then look up more items of the same frame in drawn_.
    drawn_ = game.GetEngine().BuildDrawList();
    const DrawItem* item = Drawn<ImageDraw>(drawn_, name);
    // Throwing fails the test here instead of following a null pointer.
    if (!item) throw std::logic_error(std::string(name) + " is not drawn");
    return *item;
  }

  // Grows from half its size to its own, fading in, in 100 ms.
  void Pop(Element& element) {
    // The empty second look is the element at rest: full size, opaque and not moved. The first
    // puts it 40 units lower.
    element.Animate({{{0.5f, 0, {0, -40}}, {}, Milliseconds(100), Curve::Linear}});
  }

  HeadlessGame game;
  DrawList drawn_;
};

TEST_F(Looks, AnElementAndWhatIsOnItAreDrawnByItsLookWhileItStaysWhereItIs) {
  Element& piece = game.Get("Piece");
  Pop(piece);
  game.Advance(50);
  const DrawItem& image = Image("Piece");
  // Half way through, scale is 0.75, so 100 units become 75, and the offset of -40 has shrunk to
  // -20, which puts the centre at 200 - 20 = 180.
  EXPECT_EQ(image.rect, (engine::Rect{{100, 180}, {75, 75}})) << "grown half way, rising";
  EXPECT_FLOAT_EQ(std::get<ImageDraw>(image.what).scale, 0.75f);
  EXPECT_FLOAT_EQ(std::get<ImageDraw>(image.what).color.a, 0.5f);
  const DrawItem* label = Drawn<TextDraw>(drawn_, "PieceLabel");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->rect, (engine::Rect{{100, 180}, {100, 100}})) << "moved, at its own size";
  EXPECT_FLOAT_EQ(std::get<TextDraw>(label->what).color.a, 0.5f);
  // Nothing else of it changes: where it is, its size, its picture and what takes presses.
  EXPECT_EQ(piece.WorldRect(), (engine::Rect{{100, 200}, {100, 100}}));
  EXPECT_EQ(piece.GetImage().color.a, 1);
  // The point tells the two rectangles apart: the element reaches up to 250 and contains 245,
  // while its drawn image ends at 217.5. The label lies over the same point but does not take the
  // press.
  EXPECT_EQ(game.GetEngine().HitTest({100, 245}), &piece);

  // 110 ms in all, past the 100 ms the look takes.
  game.Advance(60);
  EXPECT_EQ(Image("Piece").rect, piece.WorldRect()) << "at rest once it has run";
  EXPECT_EQ(std::get<ImageDraw>(Image("Piece").what).scale, 1);
}

TEST_F(Looks, TheEngineWakesWhileALookRunsAndLetsItGoWithItsElement) {
  engine::Engine& engine = game.GetEngine();
  // Begins from an engine at rest, so that a wake seen later comes from the look alone.
  game.Play(1000);
  ASSERT_EQ(engine.NextWake(), std::nullopt);
  Element& piece = game.Get("Piece");
  Pop(piece);
  game.Advance(16);
  EXPECT_EQ(engine.NextWake(), engine.Now()) << "drawn every frame while it runs";
  game.Play(200);
  EXPECT_EQ(engine.NextWake(), std::nullopt);

  Pop(piece);
  engine.Destroy(piece);
  // Only 32 ms pass after the look was given, far less than its 100 ms, so the engine can rest
  // only because the look was dropped, not because it ran out.
  game.Advance(16);
  game.Advance(16);
  EXPECT_EQ(engine.NextWake(), std::nullopt) << "its look went with it";
}

TEST_F(Looks, AChangeOfScreensFadesOutWhatWasShownAndThenFadesInWhatIs) {
  engine::Engine& engine = game.GetEngine();
  engine.LoadScreen("Other");
  game.Frame();
  // The new screen is there from its first frame; only its drawing waits.
  EXPECT_NE(game.Find("Thing"), nullptr);
  EXPECT_EQ(game.Find("Piece"), nullptr);
  game.Advance(50);
  DrawList list = engine.BuildDrawList();
  ASSERT_EQ(list.size(), 3u) << "the new backdrop, and the old piece and its label on it";
  // Both screens name their backdrop alike, and the old one's elements are gone by now, so this is
  // the new screen's. The new piece is not in the list yet.
  EXPECT_EQ(list[0].element, &game.Get("Backdrop"));
  EXPECT_EQ(std::get<ImageDraw>(list[1].what).picture.name, "pictures/tick");
  EXPECT_EQ(list[1].element, nullptr) << "drawn for an element that is gone";
  EXPECT_NEAR(std::get<ImageDraw>(list[1].what).color.a, 0.5f, 1e-4f);

  game.Advance(100);
  // The list is assigned inside the call so that the pointer found refers to a list that outlives
  // the statement.
  ASSERT_NE(Drawn<ImageDraw>(list = engine.BuildDrawList(), "Thing"), nullptr);
  EXPECT_EQ(list.size(), 3u) << "the old piece is gone";
  const float in = std::get<ImageDraw>(Drawn<ImageDraw>(list, "Thing")->what).color.a;
  EXPECT_GT(in, 0.5f);
  EXPECT_LT(in, 1);
  game.Advance(50);
  EXPECT_EQ(std::get<ImageDraw>(Image("Thing").what).color.a, 1);
  game.Advance(16);
  EXPECT_EQ(engine.NextWake(), std::nullopt) << "at rest once it has faded";
}

TEST_F(Looks, AScreenOnTopRisesIntoPlaceAndSinksAwayWhenItGoes) {
  engine::Engine& engine = game.GetEngine();
  engine.LoadScreenOnTop("Other");
  game.Frame();
  game.Advance(150);
  // At 150 ms the piece is still on its way; 60 ms later, at 210, it has arrived. Larger y is
  // higher on the canvas, so a smaller one means below.
  const float risen = Image("Thing").rect.centre.y;
  EXPECT_LT(risen, game.Get("Thing").WorldRect().centre.y) << "still below its place";
  game.Advance(60);
  EXPECT_EQ(Image("Thing").rect, game.Get("Thing").WorldRect());

  engine.UnloadScreen("Other");
  game.Frame();
  game.Advance(50);
  const DrawList list = engine.BuildDrawList();
  // A backdrop and one piece with its label: the two screens' pieces are not drawn together while
  // one gives way to the other. The piece rests at 200, so anything less is on its way down.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_LT(list[1].rect.centre.y, 200) << "sinking as it fades";
  EXPECT_LT(std::get<ImageDraw>(list[1].what).color.a, 1);
}

TEST_F(Looks, WithReducedMotionNothingMovesThatOnlyPleasesTheEye) {
  engine::Engine& engine = game.GetEngine();
  Element& piece = game.Get("Piece");
  Pop(piece);
  game.Frame();
  engine.SetReducedMotion(true);
  // No frame is run between the switch and this list, so the switch alone must bring the running
  // look to its end.
  EXPECT_EQ(Image("Piece").rect, piece.WorldRect()) << "a look running jumps to its end";
  Pop(piece);
  game.Frame();
  EXPECT_EQ(Image("Piece").rect, piece.WorldRect()) << "a look given now ends at once";
  EXPECT_FALSE(piece.Animating());

  engine.LoadScreen("Other");
  game.Frame();
  // A single frame after the load the new piece is already drawn, and fully opaque; with the fade
  // it would not be in the list yet.
  EXPECT_EQ(std::get<ImageDraw>(Image("Thing").what).color.a, 1) << "no fade";
  // The engine rests one frame after the last one that did anything, so the change needs this
  // second frame before no wake is left.
  game.Frame();
  EXPECT_EQ(engine.NextWake(), std::nullopt);
}

}  // namespace
