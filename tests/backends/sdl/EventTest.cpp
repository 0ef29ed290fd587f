// Events put on SDL's own queue, taken by the backend as a player's would be.

#include <gtest/gtest.h>

#include "EventInjection.h"
#include "SdlGame.h"

namespace {

using namespace sdltest;
using engine::Element;
using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::PointerAction;
using engine::PointerEvent;
using engine::Screen;
using sdltest::PrintTo;

// Drains everything waiting on the backend's queue into a list, in the order PumpEvents hands it
// over. Events taken this way do not reach game.engine, so a test that wants the engine to act on
// them must queue them there itself.
std::vector<InputEvent> Taken(SdlBackend& backend) {
  std::vector<InputEvent> taken;
  backend.PumpEvents([&](InputEvent event) { taken.push_back(std::move(event)); });
  return taken;
}

// ---- Keys ------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  DeviceKey pressed;
  bool shift;
  bool repeat;
  // Empty means the press must yield no event at all, not merely a different one.
  std::optional<KeyEvent> expected;
};

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, BecomesTheGamesKeyOrNothing) {
  const KeyCase key = GetParam();
  SdlGame game;
  Taken(*game.backend);  // the window's own events at its opening
  ASSERT_TRUE(PushKey(*game.backend, key.pressed, key.shift, key.repeat).Succeeded());
  const std::vector<InputEvent> taken = Taken(*game.backend);
  if (!key.expected) {
    EXPECT_TRUE(taken.empty());
    return;
  }
  // The count is asserted first because the next line reads taken[0], which must exist.
  ASSERT_EQ(taken.size(), 1u);
  // get_if gives null when the event is of another kind, so a wrong kind fails the assertion below
  // instead of throwing.
  const auto* event = std::get_if<KeyEvent>(&taken[0]);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->key, key.expected->key);
  EXPECT_EQ(event->shift, key.expected->shift);
}

// Holding a key splits the cases: a repeated Backspace or Left still arrives, while a repeated
// Return or Space yields nothing. F11 and a plain letter yield nothing even on a first press.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    testing::Values(
        KeyCase{"Escape", DeviceKey::Escape, false, false, KeyEvent{Key::Back}},
        KeyCase{"PhoneBack", DeviceKey::PhoneBack, false, false, KeyEvent{Key::Back}},
        KeyCase{"Return", DeviceKey::Return, false, false, KeyEvent{Key::Enter}},
        KeyCase{"KeypadEnter", DeviceKey::KeypadEnter, false, false, KeyEvent{Key::Enter}},
        KeyCase{"Space", DeviceKey::Space, false, false, KeyEvent{Key::Space}},
        KeyCase{"Tab", DeviceKey::Tab, false, false, KeyEvent{Key::Tab, false}},
        KeyCase{"ShiftTab", DeviceKey::Tab, true, false, KeyEvent{Key::Tab, true}},
        KeyCase{"Up", DeviceKey::Up, false, false, KeyEvent{Key::Up}},
        KeyCase{"Down", DeviceKey::Down, false, false, KeyEvent{Key::Down}},
        KeyCase{"Left", DeviceKey::Left, false, false, KeyEvent{Key::Left}},
        KeyCase{"Right", DeviceKey::Right, false, false, KeyEvent{Key::Right}},
        KeyCase{"Backspace", DeviceKey::Backspace, false, false, KeyEvent{Key::Backspace}},
        KeyCase{"HeldBackspace", DeviceKey::Backspace, false, true, KeyEvent{Key::Backspace}},
        KeyCase{"HeldArrow", DeviceKey::Left, false, true, KeyEvent{Key::Left}},
        KeyCase{"HeldReturn", DeviceKey::Return, false, true, std::nullopt},
        KeyCase{"HeldSpace", DeviceKey::Space, false, true, std::nullopt},
        KeyCase{"F11", DeviceKey::F11, false, false, std::nullopt},
        KeyCase{"Letter", DeviceKey::LetterA, false, false, std::nullopt}),
    CaseName());

TEST(Keys, F11TogglesFullScreenInsteadOfReachingTheGame) {
  SdlGame game;
  ASSERT_FALSE(game.backend->Fullscreen());
  ASSERT_TRUE(PushKey(*game.backend, DeviceKey::F11).Succeeded());
  // Called for its side effect: the backend acts on F11 while it pumps, and the returned list is
  // dropped. Without this pump the key would still be waiting when Fullscreen() is read.
  Taken(*game.backend);
  EXPECT_TRUE(game.backend->Fullscreen());
  ASSERT_TRUE(PushKey(*game.backend, DeviceKey::F11).Succeeded());
  Taken(*game.backend);
  EXPECT_FALSE(game.backend->Fullscreen());
}

// A name field in the middle of the canvas.
void StartWithAField(SdlGame& game) {
  // No position is set, so the field keeps the middle of the canvas, which is why the tests press
  // {0, 0} to begin an edit.
  game.Start([](Screen& screen) {
    Element& field = screen.AddRoot("Name");
    field.SetSize({400, 80});
    field.AddImage();
    field.AddInput();
  });
}

// Queues the press on the engine directly, in world units, without going through SDL. Down and Up
// are both handled in the one frame. The backend has not yet seen the result, so callers pump it
// afterwards to let it follow the edit that began or moved.
void PressAt(SdlGame& game, Vec2 world) {
  game.engine->QueueInput(PointerEvent{PointerAction::Down, world});
  game.engine->QueueInput(PointerEvent{PointerAction::Up, world});
  game.engine->RunFrame();
}

TEST(TextAndQuit, TypedTextAndClosingTheWindowReachTheGame) {
  SdlGame game;
  StartWithAField(game);
  PressAt(game, {0, 0});
  game.backend->PumpEvents(*game.engine);  // the edit has begun: text is taken
  ASSERT_TRUE(PushText(*game.backend, "é!").Succeeded());
  ASSERT_TRUE(PushQuit().Succeeded());
  // The pump above also emptied the queue of the window's opening events, so exactly the text and
  // the quit are left, in the order they were pushed.
  const std::vector<InputEvent> taken = Taken(*game.backend);
  ASSERT_EQ(taken.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<engine::TextEvent>(taken[0]));
  EXPECT_EQ(std::get<engine::TextEvent>(taken[0]).text, "é!");
  EXPECT_TRUE(std::holds_alternative<engine::QuitEvent>(taken[1]));
}

// The input method composes (and may take keys) only while a name is edited.
TEST(TextAndQuit, TextIsTakenOnlyWhileANameIsEdited) {
  SdlGame game;
  StartWithAField(game);
  game.backend->PumpEvents(*game.engine);
  EXPECT_FALSE(TextInputOn());

  PressAt(game, {0, 0});
  game.backend->PumpEvents(*game.engine);
  EXPECT_TRUE(TextInputOn());
  // The text takes the whole path: the pump moves it from SDL's queue to the engine, and the frame
  // after it writes it into the field. The die needs four bytes in UTF-8, so a cut or re-encoded
  // string would fail the comparison.
  ASSERT_TRUE(PushText(*game.backend, "Zoë 🎲").Succeeded());
  game.backend->PumpEvents(*game.engine);
  game.engine->RunFrame();
  EXPECT_EQ(game.Get("Name").GetInput().text, "Zoë 🎲");

  // Enter ends the edit in the frame, and the pump after it lets the backend turn text input off.
  game.engine->QueueInput(KeyEvent{Key::Enter});
  game.engine->RunFrame();
  game.backend->PumpEvents(*game.engine);
  EXPECT_FALSE(TextInputOn());
}

// The input method's window for composing opens at the name being edited, and goes with it
// to the other name and into full screen.
TEST(TextAndQuit, TheComposingWindowFollowsTheNameBeingEdited) {
  SdlGame game;
  game.Start([](Screen& screen) {
    // The centres are 400 units apart and each field is 80 high, so the two cannot overlap and a
    // press at one centre cannot hit the other.
    for (const auto& [name, y] : {std::pair{"First", 200.0f}, std::pair{"Second", -200.0f}}) {
      Element& field = screen.AddRoot(name);
      field.SetSize({400, 80});
      field.SetAnchoredPosition({0, y});
      field.AddImage();
      field.AddInput();
    }
  });
  // Whether the composing window lies on the field, to the pixel, where the window has it now.
  const auto atField = [&](const char* name) -> testing::AssertionResult {
    const std::optional<backends::sdl::WindowArea> area = game.backend->ComposingArea();
    if (!area) return testing::AssertionFailure() << "no composing window";
    // The field's rectangle and its place in the window are worked out afresh at each call, so the
    // same check holds after the window changes size.
    const engine::Rect field = game.Get(name).WorldRect();
    const Vec2 topLeft = game.backend->WindowPointOf({field.Left(), field.Top()});
    const Vec2 bottomRight = game.backend->WindowPointOf({field.Right(), field.Bottom()});
    // All four edges are compared, which checks size as well as position. With x 100 and width
    // 200, the field's right edge must lie between 299 and 301.
    if (std::abs(area->x - topLeft.x) > 1 || std::abs(area->y - topLeft.y) > 1 ||
        std::abs(area->x + area->width - bottomRight.x) > 1 ||
        std::abs(area->y + area->height - bottomRight.y) > 1)
      return testing::AssertionFailure()
             << "at " << area->x << "," << area->y << " " << area->width << "x" << area->height
             << ", the field at " << topLeft.x << "," << topLeft.y;
    return testing::AssertionSuccess();
  };
  game.backend->PumpEvents(*game.engine);
  EXPECT_EQ(game.backend->ComposingArea(), std::nullopt);

  PressAt(game, {0, 200});
  game.backend->PumpEvents(*game.engine);
  EXPECT_TRUE(atField("First"));
  PressAt(game, {0, -200});  // from one name straight to the other
  game.backend->PumpEvents(*game.engine);
  // Confirms that the edit itself has moved to the second field, so a failure on the next line is
  // about the composing window and not the press.
  ASSERT_EQ(game.engine->EditingInput(), &game.Get("Second"));
  EXPECT_TRUE(atField("Second"));

  // Kept so that the last comparison in full screen can show that the area really changed and is
  // not the windowed one left over.
  const std::optional<backends::sdl::WindowArea> windowed = game.backend->ComposingArea();
  ASSERT_TRUE(PushKey(*game.backend, DeviceKey::F11).Succeeded());
  // The order matters: this pump takes F11, the frame runs the engine in the resized window, and
  // the second pump brings the composing area up to date before it is read.
  game.backend->PumpEvents(*game.engine);
  game.engine->RunFrame();
  game.backend->PumpEvents(*game.engine);
  ASSERT_TRUE(game.backend->Fullscreen());
  EXPECT_TRUE(atField("Second"));
  EXPECT_NE(game.backend->ComposingArea(), windowed);

  game.engine->QueueInput(KeyEvent{Key::Enter});
  game.engine->RunFrame();
  game.backend->PumpEvents(*game.engine);
  EXPECT_EQ(game.backend->ComposingArea(), std::nullopt);
}

// ---- Pointer ---------------------------------------------------------------------------

// A wide window, so that there are bars left and right of the canvas.
class Pointer : public testing::Test {
 protected:
  static constexpr int kWidth = 900;
  static constexpr int kHeight = 800;
  // Off centre on both axes, so a mapping that flipped either one would miss. The button covers x
  // from -250 to -50 and y from 150 to 250, and neither 150 across nor -200 up falls inside.
  static constexpr Vec2 kButtonCentre{-150, 200};

  Pointer() : game(kWidth, kHeight) {
    game.Start([this](Screen& screen) {
      Element& button = screen.AddRoot("Button");
      button.SetSize({200, 100});
      button.SetAnchoredPosition(kButtonCentre);
      button.AddImage();
      button.AddButton().onPress = [this] { ++presses; };
    });
    // Clears the events of the window's opening, so tests that count what they take see only what
    // they pushed.
    Taken(*game.backend);
  }

  // Events put on the queue, then taken into the engine and a frame run.
  void Play() {
    game.backend->PumpEvents(*game.engine);
    game.engine->RunFrame();
  }

  SdlGame game;
  // Built from the same window size as the game, it turns world points into the window pixels that
  // the tests push.
  ExpectedCanvas canvas{kWidth, kHeight};
  int presses = 0;
};

TEST_F(Pointer, WindowPixelsMapToTheWorldThroughTheLetterbox) {
  const Vec2 points[] = {{0, 0}, {-300, 500}, {340, -620}, kButtonCentre};
  for (const Vec2 world : points)
    ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Move, canvas.Pixel(world)).Succeeded());
  const std::vector<InputEvent> taken = Taken(*game.backend);
  // Each move must arrive separately, none merged with the next; the loop below also relies on
  // this to pair taken[i] with points[i].
  ASSERT_EQ(taken.size(), std::size(points));
  // The scale is pixels to a world unit, so at a scale of 0.5 one pixel of rounding is 2 units.
  const float pixel = 1 / canvas.scale;  // window coordinates are whole pixels
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const auto& event = std::get<PointerEvent>(taken[i]);
    EXPECT_EQ(event.action, PointerAction::Move);
    EXPECT_NEAR(event.at.x, points[i].x, pixel);
    EXPECT_NEAR(event.at.y, points[i].y, pixel);
  }
}

struct ClickCase {
  const char* name;
  bool onButton;  // else in the bar left of the canvas, level with the button
  int presses;
};

class Click : public Pointer, public testing::WithParamInterface<ClickCase> {};

TEST_P(Click, PressesTheButtonUnderIt) {
  const Vec2 onButton = canvas.Pixel(kButtonCentre);
  // Half of canvas.left is the middle of the left bar. The height is kept, so only the horizontal
  // place can make the click miss.
  const Vec2 at = GetParam().onButton ? onButton : Vec2{canvas.left / 2, onButton.y};
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Down, at).Succeeded());
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Up, at).Succeeded());
  Play();
  EXPECT_EQ(presses, GetParam().presses);
}

INSTANTIATE_TEST_SUITE_P(Places, Click,
                         testing::Values(ClickCase{"OnTheButton", true, 1},
                                         ClickCase{"InTheBar", false, 0}),
                         CaseName());

TEST_F(Pointer, ATouchPressesOnceAndTheMouseEventsMadeFromItAreIgnored) {
  const Vec2 onButton = canvas.Pixel(kButtonCentre);
  // Fingers are pushed as fractions of the window, so the pixel is divided by the window's size.
  const Vec2 fraction{onButton.x / kWidth, onButton.y / kHeight};
  ASSERT_TRUE(PushFinger(*game.backend, PointerAction::Down, fraction, 0).Succeeded());
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Down, onButton, true).Succeeded());
  // This finger lands at pixel 810, 720, far from the button, so if it got through it would upset
  // the positions checked below as well as the count.
  ASSERT_TRUE(PushFinger(*game.backend, PointerAction::Down, {0.9f, 0.9f}, 1)
                  .Succeeded());  // a second finger
  // The second finger lifts while the first is still down, so its Up must not end the first
  // finger's press.
  ASSERT_TRUE(PushFinger(*game.backend, PointerAction::Up, {0.9f, 0.9f}, 1).Succeeded());
  ASSERT_TRUE(PushMouse(*game.backend, PointerAction::Up, onButton, true).Succeeded());
  ASSERT_TRUE(PushFinger(*game.backend, PointerAction::Up, fraction, 0).Succeeded());
  const std::vector<InputEvent> taken = Taken(*game.backend);
  // Of the six events pushed, only the first finger's Down and Up come through.
  ASSERT_EQ(taken.size(), 2u);
  for (const InputEvent& event : taken) {
    const auto& pointer = std::get<PointerEvent>(event);
    EXPECT_NEAR(pointer.at.x, kButtonCentre.x, 1);
    EXPECT_NEAR(pointer.at.y, kButtonCentre.y, 1);
  }
  // Taken() kept these from the engine, so they are queued here by hand. The list is const, so the
  // loop runs over a copy whose events can be moved from.
  for (InputEvent& event : std::vector(taken)) game.engine->QueueInput(std::move(event));
  game.engine->RunFrame();
  // Three Downs were pushed, yet the button counts one press.
  EXPECT_EQ(presses, 1);
}

}  // namespace
