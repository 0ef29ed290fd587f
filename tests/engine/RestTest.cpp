// The engine asks for frames while anything moves and rests one frame after the last frame that
// did anything: whatever started moving it, a slide, a fade or a timed reply is drawn frame by
// frame, and then no frame is drawn at all.

#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/HeadlessGame.h"

namespace {

using backends::headless::HeadlessGame;
using engine::Element;
using engine::Screen;

// Slides its element 10 units to the right a frame, so many frames, once started (by the
// button's press).
class Slider : public engine::Behaviour {
 public:
  void OnFrame() override {
    if (framesLeft == 0) return;
    --framesLeft;
    const engine::Vec2 at = Object().AnchoredPosition();
    Object().SetAnchoredPosition({at.x + 10, at.y});
  }
  // Shows its element once the wait is over, as the computer's reply shows a mark.
  engine::Operation ShowLater(std::int64_t ms) {
    co_await engine::Wait(ms);
    Object().SetShown(true);
  }
  int framesLeft = 0;
};

// A piece that slides, a button that starts it and fades under the pointer.
class Rest : public testing::Test {
 public:
  Rest() : game("/nonexistent") {
    game.GetEngine().RegisterScreen("Board", [](Screen& screen) {
      Element& piece = screen.AddRoot("Piece");
      piece.SetSize({100, 100});
      piece.AddImage();
      piece.AddBehaviour<Slider>();
      Element& button = screen.AddRoot("Button");
      button.SetSize({200, 100});
      button.SetAnchoredPosition({0, -400});
      button.AddImage();
      engine::ButtonColors colors;
      colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};
      engine::Button& press = button.AddButton();
      press.SetColors(colors);
      press.onPress = [&piece] { piece.GetBehaviour<Slider>().framesLeft = 12; };
    });
    game.Start("Board");
    game.Play(1000);
  }

  Slider& Piece() { return game.Get("Piece").GetBehaviour<Slider>(); }

  // The frames as a backend's loop runs them (whenever the engine wants one, never closer than
  // a frame's length), until the engine wants none at all. What the draw list shows is noted
  // frame by frame.
  struct Frames {
    int run = 0;
    int changed = 0;               // frames that showed something new
    engine::Duration afterChange;  // from the last of them to the last frame run
  };
  Frames RunUntilRest() {
    engine::Engine& engine = game.GetEngine();
    Frames frames;
    engine::DrawList shown = engine.BuildDrawList();
    engine::TimePoint lastChange = engine.Now();
    while (const std::optional<engine::TimePoint> wake = engine.NextWake()) {
      if (frames.run == 1000) break;  // it never rests
      game.clock.Advance(std::max(engine::kFrameInterval, *wake - engine.Now()));
      engine.RunFrame();
      ++frames.run;
      engine::DrawList now = engine.BuildDrawList();
      if (!engine::SameLook(now, shown)) {
        ++frames.changed;
        lastChange = engine.Now();
      }
      shown = std::move(now);
    }
    frames.afterChange = engine.Now() - lastChange;
    return frames;
  }

  HeadlessGame game;
};

struct RestCase {
  const char* name;
  std::function<void(Rest&)> start;
  int changing;  // frames at least that show something new
};

void PrintTo(const RestCase& printed, std::ostream* out) {
  *out << printed.name;
}

class RestAfter : public Rest, public testing::WithParamInterface<RestCase> {};

TEST_P(RestAfter, OneFrameAfterTheLastChange) {
  const RestCase& c = GetParam();
  c.start(*this);
  const Frames frames = RunUntilRest();
  EXPECT_LT(frames.run, 1000) << "it rests";
  EXPECT_GE(frames.changed, c.changing);
  EXPECT_EQ(frames.afterChange, engine::kFrameInterval);
  EXPECT_EQ(game.GetEngine().NextWake(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, RestAfter,
    testing::Values(
        RestCase{"ASlide", [](Rest& rest) { rest.game.Press("Button"); }, 11},
        // 0.1 s of a tint moving towards the highlight, a frame at a time.
        RestCase{"AFade",
                 [](Rest& rest) {
                   rest.game.GetEngine().QueueInput(engine::PointerEvent{
                       engine::PointerAction::Move, rest.game.Get("Button").WorldRect().centre});
                 },
                 5},
        // 150 ms of a piece growing into place as it fades in.
        RestCase{
            "ALook",
            [](Rest& rest) {
              rest.game.Get("Piece").Animate(
                  {{{0.5f, 0, {}}, {}, engine::Milliseconds(150), engine::Curve::EaseOutBack}});
            },
            8},
        // The screen fades out and another one in.
        RestCase{"AChangeOfScreens",
                 [](Rest& rest) {
                   engine::Engine& engine = rest.game.GetEngine();
                   engine.RegisterScreen(
                       "Other", [](Screen& screen) { screen.AddRoot("Thing").AddImage(); });
                   engine.LoadScreen("Other");
                 },
                 10},
        RestCase{"AReplyAfterAWait",
                 [](Rest& rest) {
                   Slider& piece = rest.Piece();
                   piece.Object().SetShown(false);
                   piece.ShowLater(200);
                 },
                 1}),
    [](const testing::TestParamInfo<RestCase>& param) { return std::string(param.param.name); });

// Input that changes nothing that is shown costs a frame after its own, and no more.
TEST_F(Rest, OneFrameAfterInputThatChangesNothing) {
  game.PressAt({0, 500});
  const Frames frames = RunUntilRest();
  EXPECT_EQ(frames.run, 1);
  EXPECT_EQ(frames.changed, 0);
}

}  // namespace
