// The quiet toast at the foot of the screen: what it shows, for how long, and that the game
// goes on under it.

#include <gtest/gtest.h>

#include "backends/headless/HeadlessGame.h"
#include "screens/Toast.h"

namespace {

using backends::headless::HeadlessGame;
using screens::ToastScript;

// A screen with one button under the toast's place, and the toast above it.
class ToastTest : public testing::Test {
 protected:
  ToastTest() : game("/nonexistent"), toast(screens::AddToast(game.GetEngine())) {
    game.GetEngine().RegisterScreen("Under", [this](engine::Screen& screen) {
      engine::Element& button = screen.AddRoot("UnderButton");
      button.SetSize({700, 200});
      button.SetAnchoredPosition({0, -530});
      button.AddButton().onPress = [this] { ++presses; };
    });
    game.Start("Under");
  }

  // What a player reads: the message while the toast is shown, nothing otherwise.
  std::string Seen() {
    engine::Element* text = game.Find("ToastText");
    return text ? text->GetText().text : "";
  }
  float Opacity() { return game.Get("ToastText").GetText().color.a; }

  HeadlessGame game;
  ToastScript& toast;
  int presses = 0;
};

TEST_F(ToastTest, AMessageStaysToBeReadThenFadesAndLeavesTheGameIdle) {
  const std::string message = "Your options could not be saved.";
  const std::int64_t stay = ToastScript::StayMilliseconds(message);
  toast.Show(message);
  game.Frame();
  EXPECT_EQ(Seen(), message);
  game.Play(stay - 20);
  EXPECT_EQ(Seen(), message);
  EXPECT_EQ(Opacity(), 1);
  game.Play(ToastScript::kFadeMilliseconds / 2 + 20);
  EXPECT_GT(Opacity(), 0.2f);
  EXPECT_LT(Opacity(), 0.8f);
  game.Play(ToastScript::kFadeMilliseconds);
  EXPECT_EQ(Seen(), "");
  game.Play(1000);
  EXPECT_EQ(game.GetEngine().NextWake(), std::nullopt);  // nothing left to wake up for
}

TEST_F(ToastTest, ANewMessageTakesThePlaceOfTheOneShowingWithItsOwnTime) {
  toast.Show("First");
  game.Play(2000);
  const std::string second = "Second, a little longer";
  toast.Show(second);
  game.Play(ToastScript::StayMilliseconds(second) - 20);
  EXPECT_EQ(Seen(), second);
  EXPECT_EQ(Opacity(), 1);
  game.Play(ToastScript::kFadeMilliseconds + 40);
  EXPECT_EQ(Seen(), "");
}

// A message stays by what there is to read: an accented letter or an emoji is one character
// for the time it stays, however many bytes it takes.
TEST_F(ToastTest, AMessageStaysByItsCharactersNotItsBytes) {
  EXPECT_EQ(ToastScript::StayMilliseconds("Zo\u00eb \U0001F642"),
            ToastScript::StayMilliseconds("Zoe :"));
  EXPECT_GT(ToastScript::StayMilliseconds("Zoe :)"), ToastScript::StayMilliseconds("Zoe :"));
}

TEST_F(ToastTest, OneTopicIsToldOnceARun) {
  toast.ShowOnce("options file", "Your saved options could not be read.");
  game.Play(20000);
  toast.ShowOnce("options file", "Your saved options could not be read.");
  game.Frame();
  EXPECT_EQ(Seen(), "");
  toast.ShowOnce("game file", "The saved difficulty could not be read.");
  game.Frame();
  EXPECT_EQ(Seen(), "The saved difficulty could not be read.");
}

// The toast stands at the foot of the screen and grows upwards with its message, a line for
// each paragraph and more for a long one, so every line lies inside it.
TEST_F(ToastTest, ALongerMessageMakesATallerToastOnTheSameFoot) {
  const auto shown = [this](const std::string& message) {
    toast.Show(message);
    game.Frame();
    return game.Get("Toast").WorldRect();
  };
  const engine::Rect oneLine = shown("Short.");
  const engine::Rect twoParagraphs = shown("Short.\nAnother.");
  const engine::Rect manyLines = shown(std::string(150, 'x'));
  EXPECT_FLOAT_EQ(twoParagraphs.Bottom(), oneLine.Bottom());
  EXPECT_FLOAT_EQ(manyLines.Bottom(), oneLine.Bottom());
  EXPECT_GT(twoParagraphs.size.y, oneLine.size.y);
  EXPECT_GT(manyLines.size.y, twoParagraphs.size.y);
  const engine::Rect text = game.Get("ToastText").WorldRect();
  EXPECT_GE(text.Bottom(), manyLines.Bottom());
  EXPECT_LE(text.Top(), manyLines.Top());
}

TEST_F(ToastTest, PressesGoThroughToWhatLiesUnder) {
  toast.Show("A message over the button");
  game.Frame();
  game.PressAt({0, -530});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(Seen(), "A message over the button");
  game.Back();  // the key is the game's: a message that fades is not put away
  EXPECT_TRUE(game.GetEngine().BackKeyDown());
  EXPECT_EQ(Seen(), "A message over the button");
}

// A note that stays is put away by a tap anywhere on it, which presses nothing under it, or by
// the back key, which then means nothing else; once it is gone, both reach the game again.
TEST_F(ToastTest, ANoteThatStaysIsPutAwayByATapOnItOrTheBackKey) {
  const std::string note = "No browser could be opened. The policy is at:\n/a/folder/policy.html";
  struct Way {
    const char* name;
    void (*putAway)(HeadlessGame& played, const engine::Rect& on);
  };
  const Way ways[] = {
      {"a tap in its middle",
       [](HeadlessGame& played, const engine::Rect& on) { played.PressAt(on.centre); }},
      {"a tap on its edge",
       [](HeadlessGame& played, const engine::Rect& on) {
         played.PressAt({on.Left() + 30, on.Bottom() + 4});
       }},
      {"the back key", [](HeadlessGame& played, const engine::Rect&) { played.Back(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    presses = 0;
    toast.ShowUntilLeft(note);
    game.Frame();
    const engine::Rect shown = game.Get("Toast").WorldRect();
    ASSERT_TRUE(game.Get("UnderButton").WorldRect().Contains(shown.centre));
    game.Play(20000);
    ASSERT_EQ(Seen(), note);

    way.putAway(game, shown);
    EXPECT_EQ(Seen(), "");
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(game.GetEngine().BackKeyDown());
    EXPECT_FALSE(game.GetEngine().QuitRequested());

    game.PressAt(shown.centre);
    EXPECT_EQ(presses, 1);
    game.Back();
    EXPECT_TRUE(game.GetEngine().BackKeyDown());
    game.Play(500);
    EXPECT_EQ(game.GetEngine().NextWake(), std::nullopt);  // the game rests again
  }
}

// A press that began on the button before the note came over it is not finished by letting go
// on the note, and one begun on the note and let go off it puts nothing away.
TEST_F(ToastTest, APressThatCrossesTheNotesEdgePressesNothing) {
  const engine::Vec2 middle{0, -500};
  game.GetEngine().QueueInput(engine::PointerEvent{engine::PointerAction::Down, middle});
  game.Frame();
  toast.ShowUntilLeft("Kept\nhere");
  game.Frame();
  ASSERT_TRUE(game.Get("Toast").WorldRect().Contains(middle));
  game.GetEngine().QueueInput(engine::PointerEvent{engine::PointerAction::Up, middle});
  game.Frame();
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(Seen(), "Kept\nhere");

  game.GetEngine().QueueInput(engine::PointerEvent{engine::PointerAction::Down, middle});
  game.GetEngine().QueueInput(engine::PointerEvent{engine::PointerAction::Up, {0, 500}});
  game.Frame();
  EXPECT_EQ(Seen(), "Kept\nhere");
}

}  // namespace
