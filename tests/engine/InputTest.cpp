#include <gtest/gtest.h>

#include "backends/headless/HeadlessGame.h"

namespace {

using backends::headless::HeadlessGame;
using engine::Element;
using engine::Key;
using engine::Screen;

// Waits as long as it is asked to, then notes that it went on.
class Waiter : public engine::Behaviour {
 public:
  engine::Operation WaitFor(std::int64_t ms) {
    co_await engine::Wait(ms);
    done = true;
  }
  bool done = false;
};

// A name field above two buttons side by side.
class InputTest : public testing::Test {
 protected:
  InputTest() : game("/nonexistent") {
    game.GetEngine().RegisterScreen("Form", [this](Screen& screen) {
      Element& root = screen.AddRoot("Form");
      root.AddBehaviour<Waiter>();
      Element& name = root.AddChild("Name");
      name.SetSize({400, 80});
      name.SetAnchoredPosition({0, 200});
      engine::TextInput& input = name.AddInput();
      input.text = "Ann";
      input.maxLength = 5;
      input.onEndEdit = [this](const std::string& text) { edits.push_back(text); };
      for (const char* label : {"Left", "Right"}) {
        Element& button = root.AddChild(label);
        button.SetSize({200, 100});
        button.SetAnchoredPosition({std::string(label) == "Left" ? -150.0f : 150.0f, 0});
        button.AddImage();
        button.AddButton().onPress = [this, label] { presses.push_back(label); };
      }
    });
    game.Start("Form");
  }

  std::string Text() { return game.Get("Name").GetInput().text; }

  HeadlessGame game;
  std::vector<std::string> edits;
  std::vector<std::string> presses;
};

TEST_F(InputTest, TypingAppendsBackspaceDeletesWholeCharactersEnterEnds) {
  game.Press("Name");
  EXPECT_EQ(game.GetEngine().EditingInput(), &game.Get("Name"));
  game.Type("é");
  game.Key(Key::Backspace);
  game.Key(Key::Backspace);
  EXPECT_EQ(Text(), "An");
  game.Type("n\x01ë\t!!!");  // control characters are dropped; five characters at most
  EXPECT_EQ(Text(), "Annë!");
  EXPECT_TRUE(edits.empty());
  game.Key(Key::Enter);
  EXPECT_EQ(edits, (std::vector<std::string>{"Annë!"}));
  EXPECT_EQ(game.GetEngine().EditingInput(), nullptr);
}

// The field holds five characters as a player sees them: what joins the last of them (a skin
// tone, an accent, the rest of a family or a flag) is still taken, a sixth is not, and
// Backspace takes a whole one away. A browser's field tells its changes as code points taken
// off the end, then text typed.
struct TypingCase {
  const char* name;
  std::vector<engine::InputEvent> input;  // after a press on the field holding "Ann"
  const char* text;
};

void PrintTo(const TypingCase& printed, std::ostream* out) {
  *out << printed.name;
}

class Typing : public InputTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, CountsAndDeletesWholeCharacters) {
  game.Press("Name");
  for (const engine::InputEvent& event : GetParam().input) {
    game.GetEngine().QueueInput(event);
    game.Frame();
  }
  EXPECT_EQ(Text(), GetParam().text);
}

using engine::KeyEvent;
using engine::TextEvent;

INSTANTIATE_TEST_SUITE_P(
    Characters, Typing,
    testing::Values(
        TypingCase{"TheLastEmojiKeepsItsSkinTone", {TextEvent{"x👍🏽y"}}, "Annx👍🏽"},
        TypingCase{"TheToneTypedApart", {TextEvent{"x👍"}, TextEvent{"🏽"}}, "Annx👍🏽"},
        TypingCase{"AFamilyStaysWhole", {TextEvent{"x👨\u200D👩\u200D👧"}}, "Annx👨\u200D👩\u200D👧"},
        TypingCase{"ASecondFlagIsRefusedWhole", {TextEvent{"x🇫🇷🇩🇪"}}, "Annx🇫🇷"},
        TypingCase{
            "AnAccentJoinsTheLastLetter", {TextEvent{"xy"}, TextEvent{"\u0301z"}}, "Annxy\u0301"},
        TypingCase{"BadBytesComeInAsTheReplacementSign", {TextEvent{"\xFF"}}, "Ann\uFFFD"},
        TypingCase{"BackspaceDeletesAWholeFamily",
                   {TextEvent{"👨\u200D👩\u200D👧"}, KeyEvent{engine::Key::Backspace}},
                   "Ann"},
        TypingCase{"BackspaceDeletesALetterWithItsAccent",
                   {TextEvent{"e\u0301"}, KeyEvent{engine::Key::Backspace}},
                   "Ann"},
        TypingCase{"TheBrowserTakesOffCodePoints",
                   {TextEvent{"👍🏽"}, TextEvent{"", 1}, TextEvent{"😀", 1}},
                   "Ann😀"},
        TypingCase{"TheBrowserEmptiesTheField", {TextEvent{"Zoë", 9}}, "Zoë"}),
    [](const testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

TEST_F(InputTest, TheBackKeyFirstEndsAnEdit) {
  game.Press("Name");
  game.Back();
  EXPECT_FALSE(game.GetEngine().BackKeyDown());
  EXPECT_EQ(edits.size(), 1u);
  game.Back();
  EXPECT_TRUE(game.GetEngine().BackKeyDown());
  game.Frame();
  EXPECT_FALSE(game.GetEngine().BackKeyDown());  // only in the frame it went down
}

TEST_F(InputTest, APressElsewhereEndsTheEditAndStillPresses) {
  game.Press("Name");
  game.Type("x");
  game.Press("Right");
  EXPECT_EQ(edits, (std::vector<std::string>{"Annx"}));
  EXPECT_EQ(presses, (std::vector<std::string>{"Right"}));
}

TEST_F(InputTest, TabAndArrowsMoveAVisibleFocusThatEnterAndSpacePress) {
  game.Key(Key::Tab);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Name"));  // reading order
  game.Key(Key::Tab);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Left"));
  game.Key(Key::Right);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Right"));
  game.Key(Key::Space);
  game.Key(Key::Up);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Name"));
  game.Key(Key::Tab, true);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Right"));  // wraps around
  game.Key(Key::Enter);
  EXPECT_EQ(presses, (std::vector<std::string>{"Right", "Right"}));

  const engine::DrawList drawn = game.GetEngine().BuildDrawList();
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(std::holds_alternative<engine::FocusRingDraw>(drawn.back().what));
  EXPECT_EQ(drawn.back().element, &game.Get("Right"));

  // A non-interactable button is skipped.
  game.Get("Left").GetButton().interactable = false;
  game.Key(Key::Tab);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Name"));
  game.Key(Key::Tab);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Right"));
}

// A pointer that leaves the window (or a touch the phone cancels) lets go of what it held: a
// later release over the same button, after a drag back in from elsewhere, presses nothing.
TEST_F(InputTest, ThePointerHighlightsWhatItIsOverUntilItLeavesTheWindow) {
  engine::Engine& engine = game.GetEngine();
  const engine::Vec2 over = game.Get("Left").WorldRect().centre;
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Move, over});
  game.Frame();
  EXPECT_EQ(engine.StateOf(game.Get("Left")), engine::ButtonState::Highlighted);
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Down, over});
  game.Frame();
  EXPECT_EQ(engine.StateOf(game.Get("Left")), engine::ButtonState::Pressed);
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Leave, {}});
  game.Frame();
  EXPECT_EQ(engine.StateOf(game.Get("Left")), engine::ButtonState::Normal);
  EXPECT_EQ(engine.StateOf(game.Get("Right")), engine::ButtonState::Normal);

  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Move, over});
  engine.QueueInput(engine::PointerEvent{engine::PointerAction::Up, over});
  game.Frame();
  EXPECT_EQ(presses, std::vector<std::string>{});
  EXPECT_EQ(engine.StateOf(game.Get("Left")), engine::ButtonState::Highlighted);
}

TEST_F(InputTest, ButtonTintsFadeToTheirStateColour) {
  Element& left = game.Get("Left");
  engine::ButtonColors colors = left.GetButton().Colors();
  colors.normalColor = {0.2f, 0.4f, 0.6f, 1};
  colors.disabledColor = {0.2f, 0.4f, 0.6f, 0};
  colors.fadeDuration = 0.1f;
  left.GetButton().SetColors(colors);
  game.Advance(16);
  game.Play(200);
  EXPECT_EQ(left.GetButton().Tint(), colors.normalColor);
  left.GetButton().interactable = false;
  game.Advance(16);
  game.Advance(34);
  EXPECT_NEAR(left.GetButton().Tint().a, 0.5f, 0.01f);  // half way after 50 of 100 ms
  game.Advance(60);
  EXPECT_EQ(left.GetButton().Tint(), colors.disabledColor);
  // Fully transparent: not drawn at all.
  for (const engine::DrawItem& item : game.GetEngine().BuildDrawList())
    EXPECT_NE(item.element, &left);
}

TEST_F(InputTest, HiddenAndOutOfViewElementsAreNotDrawn) {
  const auto drawn = [&](const Element& e) {
    for (const engine::DrawItem& item : game.GetEngine().BuildDrawList())
      if (item.element == &e) return true;
    return false;
  };
  Element& left = game.Get("Left");
  EXPECT_TRUE(drawn(left));
  left.SetWorldPosition({5000, 40, 0});
  EXPECT_FALSE(drawn(left));
  left.SetWorldPosition({0, 0, 0});
  game.Get("Form").SetShown(false);
  EXPECT_FALSE(drawn(left));
}

TEST_F(InputTest, TheEngineRestsWhenNothingMovesAndWakesForTimersAndInput) {
  game.Play(1000);
  EXPECT_EQ(game.GetEngine().NextWake(), std::nullopt);
  game.Press("Left");
  ASSERT_TRUE(game.GetEngine().NextWake());
  EXPECT_LE(*game.GetEngine().NextWake(), game.GetEngine().Now() + engine::Milliseconds(17));
  game.Play(1000);
  game.Press("Name");  // editing: the caret blinks
  game.Play(1000);
  ASSERT_TRUE(game.GetEngine().NextWake());
  EXPECT_LE(*game.GetEngine().NextWake(), game.GetEngine().Now() + engine::Milliseconds(530));
}

// The caret blinks while a name is edited, also when a timed operation is due much later: the
// engine wakes for the caret's next change, not only for the operation.
TEST_F(InputTest, TheCaretWakesTheEngineWhileALaterTimedOperationWaits) {
  game.Press("Name");
  Waiter& waiter = game.Get("Form").GetBehaviour<Waiter>();
  waiter.WaitFor(10000);
  game.Play(1000);  // past the moment of activity after the press
  const engine::TimePoint now = game.GetEngine().Now();
  const auto wake = game.GetEngine().NextWake();
  ASSERT_TRUE(wake);
  EXPECT_GT(*wake, now + engine::Milliseconds(17));  // resting between the caret's changes
  EXPECT_LE(*wake, now + engine::Milliseconds(530));
  EXPECT_FALSE(waiter.done);
}

// The game's own texts read as the player's language writes (a text its catalogue lacks, shown
// in English, left to right), a name as it is written.
TEST_F(InputTest, ALabelReadsAsTheLanguageWritesAndANameAsItIsWritten) {
  game.Get("Left").AddText().text = "Tickrow \u0644\u0639\u0628\u0629";  // Tickrow, a game
  game.Get("Right").AddText().text = "Tick";
  const auto direction = [&](const char* name) {
    for (const engine::DrawItem& item : game.GetEngine().BuildDrawList()) {
      const auto* text = std::get_if<engine::TextDraw>(&item.what);
      if (text && item.element == &game.Get(name)) return text->direction;
    }
    ADD_FAILURE() << name << " is not drawn";
    return engine::TextDirection::OfLanguage;
  };
  EXPECT_EQ(direction("Left"), engine::TextDirection::LeftToRight);
  EXPECT_EQ(direction("Name"), engine::TextDirection::FromText);
  game.GetEngine().SetLanguage(engine::Language("ar", engine::Catalogue{}));
  EXPECT_EQ(direction("Left"), engine::TextDirection::RightToLeft);
  EXPECT_EQ(direction("Right"), engine::TextDirection::LeftToRight);
  EXPECT_EQ(direction("Name"), engine::TextDirection::FromText);
}

}  // namespace
