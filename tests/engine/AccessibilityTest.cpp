/*
 * Runs a game without a display and checks what a screen reader would be told of its screens, and
 * what its focus and press requests do. The fixture registers a form and three screens to lay over
 * it, then starts the form. Most tests turn the engine's accessible tree into indented lines of
 * text and compare them with the lines expected of the form. Buttons add their names to one shared
 * list, which shows what was pressed and in what order. Loading or unloading a screen needs a
 * frame afterwards before the tree is read.
 */
#include <gtest/gtest.h>

#include <set>

#include "backends/headless/HeadlessGame.h"
#include "support/Spoken.h"

namespace {

using backends::headless::HeadlessGame;
using engine::AccessAction;
using engine::AccessibleTree;
using engine::Element;
using engine::Role;
using engine::Screen;
using engine::Vec2;
using testing_support::Lines;

Element& Box(Element& parent, std::string name, Vec2 size, Vec2 at) {
  Element& element = parent.AddChild(std::move(name));
  element.SetSize(size);
  element.SetAnchoredPosition(at);
  return element;
}

Element& Label(Element& parent, std::string name, std::string text, Vec2 size, Vec2 at) {
  Element& element = Box(parent, std::move(name), size, at);
  element.AddText().text = std::move(text);
  return element;
}

// The name is copied into both the element and the handler, since the handler needs it long after
// this call. The list is held by reference, so it has to be there whenever a press can arrive.
Element& Pressable(Element& parent, std::string name, std::string label, Vec2 size, Vec2 at,
                   std::vector<std::string>& presses) {
  Element& element = Label(parent, name, std::move(label), size, at);
  element.AddImage();
  element.AddButton().onPress = [&presses, name] { presses.push_back(name); };
  return element;
}

// Without a name here, the element is read by its own text, as the two radios are. The reference
// returned lets a caller set further state, such as checked, in the same statement.
engine::Accessible& Given(Element& element, Role role, std::string name = {}) {
  engine::Accessible& accessible = element.Accessibility();
  accessible.role = role;
  accessible.name = std::move(name);
  return accessible;
}

// A full-canvas root filled with `alpha` of colour, which takes every press on it.
Element& Canvas(Screen& screen, std::string name, float alpha) {
  Element& root = screen.AddRoot(std::move(name));
  root.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  // The alpha decides what is read of the screens below: at 1 whatever lies wholly under the root
  // drops out, while at 0.3 it is still read but its controls count as disabled.
  root.AddImage().color.a = alpha;
  return root;
}

// A form of every kind of element, from the top: a title and a logo; a mark, a name and a
// note just under the name's middle; a captioned name field; a switch; two radios of one
// group; a board of four cells, one of them marked; a button switched off; and a label
// that is hidden. Screens to lay over it: a light shade with a button, an opaque screen,
// and a dialog across the middle of the canvas, over the field, the switch and the radios.
class AccessibilityTest : public testing::Test {
 protected:
  AccessibilityTest() : game("/nonexistent") {
    engine::Engine& engine = game.GetEngine();
    engine.RegisterScreen("Form", [this](Screen& screen) {
      Element& root = Canvas(screen, "Form", 1);
      Label(root, "Title", "Settings", {400, 80}, {0, 500}).Accessibility().role = Role::Heading;
      // The logo is given a picture but no accessible name, so it has no line in the reading,
      // unlike the mark, which is named.
      Box(root, "Logo", {200, 100}, {0, 400}).AddImage().picture = engine::Picture{"logo"};
      Element& mark = Box(root, "Mark", {80, 80}, {-200, 300});
      mark.AddImage().picture = engine::Picture{"tick"};
      mark.Accessibility().name = "tick";
      Label(root, "Who", "Ann", {160, 60}, {-60, 300});
      Label(root, "Note", "thinking", {160, 24}, {120, 272});
      Element& caption = Label(root, "Caption", "Name", {200, 60}, {-200, 200});
      Element& field = Box(root, "Field", {300, 70}, {100, 200});
      field.AddImage();
      field.AddInput().placeholder = "Type";
      // The caption becomes the field's name and is then not read as a text of its own.
      field.Accessibility().labelledBy = &caption;
      Element& sound = Pressable(root, "Sound", "", {100, 50}, {100, 100}, presses);
      Given(sound, Role::Switch, "Sound").checked = true;
      for (const auto& [level, x] : {std::pair{"Easy", -100.0f}, std::pair{"Hard", 100.0f}}) {
        engine::Accessible& radio =
            Given(Pressable(root, level, level, {160, 60}, {x, 0}, presses), Role::Radio);
        radio.group = "Level";
        // The level is a plain character pointer, so it is made a string to compare the letters
        // and not the addresses.
        radio.checked = std::string(level) == "Hard";
      }
      Element& board = Box(root, "Board", {200, 200}, {0, -200});
      Given(board, Role::Grid, "Board");
      // The cells are direct children of the board. The rows in the reading come from their
      // positions: a1 and a2 share y 50, b1 and b2 share y -50.
      for (const auto& [cell, at] :
           {std::pair{"a1", Vec2{-50, 50}}, std::pair{"a2", Vec2{50, 50}},
            std::pair{"b1", Vec2{-50, -50}}, std::pair{"b2", Vec2{50, -50}}})
        Given(Pressable(board, cell, "", {90, 90}, at, presses), Role::Cell, cell).unavailable =
            std::string(cell) == "a2";
      Pressable(root, "Off", "Off", {160, 60}, {0, -400}, presses).GetButton().interactable = false;
      Label(root, "Hidden", "unseen", {100, 40}, {0, -500}).SetShown(false);
    });
    engine.RegisterScreen("Shade", [this](Screen& screen) {
      // At y 600 the button stands above the title at 500, so it is read before everything on the
      // form.
      Pressable(Canvas(screen, "Shade", 0.3f), "Close", "Close", {160, 60}, {0, 600}, presses);
    });
    engine.RegisterScreen("Cover", [](Screen& screen) {
      Label(Canvas(screen, "Cover", 1), "Covering", "Over it all", {400, 60}, {0, 0});
    });
    engine.RegisterScreen("Dialog", [this](Screen& screen) {
      // The dialog spans y from -50 to 250. That takes in the field (165 to 235), the switch (75
      // to 125) and the radios (-30 to 30), but not the note, which starts at 260, nor the board,
      // whose top is at -100.
      Element& dialog = Box(screen.AddRoot("Holder"), "Dialog", {720, 300}, {0, 100});
      // The fill is not opaque, so it is the dialog role that leaves out what lies beneath. The
      // heading inside gives the dialog its name.
      dialog.AddImage().color.a = 0.8f;
      dialog.Accessibility().role = Role::Dialog;
      Label(dialog, "Question", "Sure?", {300, 60}, {0, 80}).Accessibility().role = Role::Heading;
      Pressable(dialog, "Yes", "Yes", {160, 60}, {0, -80}, presses);
    });
    game.Start("Form");
  }

  // Engine errors are checked at each reading, so a fault in a screen's set-up shows up as itself
  // and not only as missing lines.
  std::vector<std::string> Said() {
    EXPECT_EQ(game.errors, std::vector<std::string>{});
    return Lines(game.GetEngine().BuildAccessibleTree());
  }

  HeadlessGame game;
  std::vector<std::string> presses;
};

// The order matters beyond the comparison: the focus test reads the field at index 4 and the
// switch at index 5. The note follows "Ann" although its centre is 28 units lower, because the two
// overlap in height and count as one row.
const std::vector<std::string> kForm = {
    "heading \"Settings\"",
    "image \"tick\"",
    "text \"Ann\"",
    "text \"thinking\"",
    "field \"Name\" = \"\" (Type)",
    "switch \"Sound\" checked",
    "group \"Level\"",
    "  radio \"Easy\"",
    "  radio \"Hard\" checked",
    "grid \"Board\"",
    "  row",
    "    cell \"a1\"",
    "    cell \"a2\" disabled",
    "  row",
    "    cell \"b1\"",
    "    cell \"b2\"",
    "button \"Off\" disabled",
};

TEST_F(AccessibilityTest, ReadsWhatIsDrawnInRowsFromTheTopEachFromTheLeft) {
  EXPECT_EQ(Said(), kForm);
}

TEST_F(AccessibilityTest, WhatLiesWhollyUnderAnOpaqueFillOrADialogIsLeftOut) {
  struct Case {
    const char* screen;
    std::vector<std::string> said;
  };
  std::vector<std::string> shaded;  // still in sight, but out of reach
  for (std::string line : kForm) {
    // Lines already marked disabled, such as cell a2, are left alone so that the word is not added
    // twice. The button "Off" needs no entry here, being disabled already.
    for (const char* control : {"field", "switch", "radio", "cell"})
      if (line.find(control) != std::string::npos && line.find("disabled") == std::string::npos)
        line += " disabled";
    shaded.push_back(line);
  }
  shaded.insert(shaded.begin(), "button \"Close\"");
  const std::vector<Case> cases = {
      {"Shade", shaded},
      {"Cover", {"text \"Over it all\""}},
      {"Dialog",
       {"heading \"Settings\"", "image \"tick\"", "text \"Ann\"", "text \"thinking\"",
        "dialog \"Sure?\"", "  heading \"Sure?\"", "  button \"Yes\"", "grid \"Board\"", "  row",
        "    cell \"a1\"", "    cell \"a2\" disabled", "  row", "    cell \"b1\"",
        "    cell \"b2\"", "button \"Off\" disabled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    game.GetEngine().LoadScreenOnTop(c.screen);
    game.Frame();
    EXPECT_EQ(Said(), c.said);
    // Each overlay is taken away again and the plain form read once more, so no case depends on
    // the one before and nothing stays disabled or left out.
    game.GetEngine().UnloadScreen(c.screen);
    game.Frame();
    EXPECT_EQ(Said(), kForm);
  }
}

TEST_F(AccessibilityTest, TellsTheFocusTheEditAndTheTextAsTheyChange) {
  game.Key(engine::Key::Tab);
  EXPECT_EQ(Said()[4], "field \"Name\" = \"\" (Type) focused");
  game.Press("Field");  // the pointer's press shows no focus
  game.Type("Zoë");
  EXPECT_EQ(Said()[4], "field \"Name\" = \"Zoë\" (Type) editing");
  // Enter ends the edit and keeps the text, so the Tab after it moves on to the switch.
  game.Key(engine::Key::Enter);
  game.Key(engine::Key::Tab);
  EXPECT_EQ(Said()[4], "field \"Name\" = \"Zoë\" (Type)");
  EXPECT_EQ(Said()[5], "switch \"Sound\" checked focused");
}

TEST_F(AccessibilityTest, EachNodeKeepsItsKeyFromFrameToFrameAndNoTwoShareOne) {
  const AccessibleTree before = game.GetEngine().BuildAccessibleTree();
  game.Advance(100);
  const AccessibleTree after = game.GetEngine().BuildAccessibleTree();
  EXPECT_EQ(before, after);
  std::set<std::string> keys;
  for (const engine::AccessibleNode& node : after) keys.insert(node.key);
  // A set drops duplicates, so equal sizes mean that no two nodes share a key, including rows and
  // groups that have no element built for them here.
  EXPECT_EQ(keys.size(), after.size());
  EXPECT_EQ(after.front().element, game.Get("Title").Id());
}

// A screen reader reaches and presses what the keyboard does, and nothing else.
TEST_F(AccessibilityTest, AScreenReadersFocusAndPressAreTheKeyboards) {
  game.Access("Easy", AccessAction::Focus);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Easy"));
  EXPECT_TRUE(game.GetEngine().FocusVisible());
  EXPECT_TRUE(presses.empty());
  game.Access("Sound", AccessAction::Press);
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Sound"));
  game.Access("Off", AccessAction::Press);  // switched off: neither focused nor pressed
  EXPECT_EQ(game.GetEngine().KeyboardFocus(), &game.Get("Sound"));
  // A press on the field starts an edit. The field has no press handler, so it is missing from the
  // list checked at the end.
  game.Access("Field", AccessAction::Press);
  EXPECT_EQ(game.GetEngine().EditingInput(), &game.Get("Field"));
  game.Access("b1", AccessAction::Press);  // moving on ends the edit
  EXPECT_EQ(game.GetEngine().EditingInput(), nullptr);
  game.GetEngine().LoadScreenOnTop("Shade");
  game.Frame();
  game.Access("b2", AccessAction::Press);  // out of reach under the shade
  game.Access("Close", AccessAction::Press);
  EXPECT_EQ(presses, (std::vector<std::string>{"Sound", "b1", "Close"}));
}

TEST_F(AccessibilityTest, AnnouncementsWaitToBeTakenAndOnlyTheLastFewAreKept) {
  game.GetEngine().Announce("first");
  // An empty announcement is dropped: after the frame only "first" has been heard.
  game.GetEngine().Announce("");
  game.Frame();
  EXPECT_EQ(game.heard, (std::vector<std::string>{"first"}));
  // No frame runs in between, so nothing is taken and the oldest give way: of 0 to 39 the last 16
  // remain, 24 to 39.
  for (int i = 0; i < 40; ++i) game.GetEngine().Announce(std::to_string(i));
  const std::vector<std::string> kept = game.GetEngine().TakeAnnouncements();
  ASSERT_EQ(kept.size(), 16u);
  EXPECT_EQ(kept.front(), "24");
  EXPECT_EQ(kept.back(), "39");
  EXPECT_TRUE(game.GetEngine().TakeAnnouncements().empty());
}

}  // namespace
