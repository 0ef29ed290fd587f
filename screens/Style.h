#pragma once

#include <string>

#include "engine/Element.h"
#include "engine/Palette.h"

// The look every screen shares: the palette and builders for the kinds of elements the
// screens are made of, so that a screen's set-up reads as a list of what is where. What each
// kind is to a screen reader the builder says too (engine/Accessibility.h): a set-up gives
// only the names of what shows no words.
namespace screens::style {

// The game's colours, shared with the house ads and the backends.
using namespace engine::palette;

// The game's pictures and sounds.
inline const engine::Picture kTick{"pictures/tick"};
inline const engine::Picture kCross{"pictures/cross"};
inline const engine::Picture kGreenTick{"pictures/tick-green"};
inline const engine::Picture kGreenCross{"pictures/cross-green"};
inline const engine::Picture kRedTick{"pictures/tick-red"};
inline const engine::Picture kRedCross{"pictures/cross-red"};
inline const engine::SoundClip kFirstSideSound{"sounds/place-first"};
inline const engine::SoundClip kSecondSideSound{"sounds/place-second"};

// A root that fills the canvas with the background colour, to every edge of the output; it
// takes every press that nothing on it takes, so a screen on top covers the ones below.
engine::Element& AddCanvas(engine::Screen& screen, std::string name);

// What the builders below make, each with its size and the anchored position `at` of its
// centre in its parent; the rest has the look most elements of its kind share. A set-up names
// only what differs: AddLabel(canvas, "ModeTitle", {.size = {440, 80}, .at = {0, 560},
// .text = "Four in a Row", .bold = true}).

// Puts an element at `rect`, given from the centre of its parent (which, for a screen's root, is
// the world's origin).
void Put(engine::Element& element, const engine::Rect& rect);

// An element with nothing on it yet.
struct Box {
  engine::Vec2 size{};
  engine::Vec2 at{};
};
engine::Element& AddBox(engine::Element& parent, std::string name, Box box);

// A rectangle of colour with rounded corners that lets presses through.
struct Panel {
  engine::Vec2 size{};
  engine::Vec2 at{};
  engine::Color color = kPanel;
  float cornerRadius = 24;
};
engine::Element& AddPanel(engine::Element& parent, std::string name, const Panel& panel);

// A text label, a line or, with `wrap`, a paragraph.
struct Label {
  engine::Vec2 size{};
  engine::Vec2 at{};
  std::string text{};
  float fontSize = 34;
  engine::Color color = kCream;
  engine::TextAlign align = engine::TextAlign::Centre;
  bool bold = false;
  bool wrap = false;
};
engine::Element& AddLabel(engine::Element& parent, std::string name, Label label);

// The title of a screen or of a dialog: a label that a screen reader takes for its heading.
engine::Element& AddTitle(engine::Element& parent, std::string name, Label label);

// A picture that lets presses through.
struct PictureBox {
  engine::Vec2 size{};
  engine::Vec2 at{};
  engine::Picture picture{};
};
engine::Element& AddPicture(engine::Element& parent, std::string name, PictureBox box);

// The colours of a button that tints a white shape into `color`: lighter under the pointer,
// darker when pressed, faded when it takes no presses.
engine::ButtonColors SolidColors(engine::Color color);

// The colours of a button drawn clear over what lies under it: a veil of cream under the
// pointer, a little more when pressed.
engine::ButtonColors ClearColors();

// One of a row of choices (the difficulties), chosen or not: the chosen pill filled, its label
// dark on it; the others clear, their labels light. A pointer over either lightens it, as over
// every button, and the keyboard's focus shows only as its ring, so that a focused pill never
// looks like a second chosen one.
void ShowChoice(engine::Element& pill, bool chosen);

// A corner radius that rounds a rectangle's shorter ends whole, whatever its size.
inline constexpr float kRoundEnds = 1e4f;

// A button with round ends in `color`, its label on it. Given a `group`, it is one choice of
// that group (a radio, which the game marks as checked while it is the one chosen).
struct TextButton {
  engine::Vec2 size{};
  engine::Vec2 at{};
  std::string label{};
  engine::Color color = kGold;
  engine::Color labelColor = kNavy;
  float fontSize = 34;
  std::string group{};
};
engine::Element& AddTextButton(engine::Element& parent, std::string name, TextButton button);

// A round button showing an icon picture on a panel-coloured disc `size` across; `name` is
// what it does, in words, for a screen reader.
struct IconButton {
  engine::Vec2 at{};
  engine::Picture icon{};
  float size = 88;
  std::string name{};
};
engine::Element& AddIconButton(engine::Element& parent, std::string name, IconButton button);

// A shade over `size` of its parent, of `shade`'s colour, that takes every press on it: a
// dialog, to be dealt with before what lies under it (which a screen reader no longer reaches).
// A screen reader names it by its first title.
struct Dialog {
  engine::Vec2 size{};
  engine::Vec2 at{};
  engine::Color shade{};
};
engine::Element& AddDialog(engine::Element& parent, std::string name, const Dialog& dialog);

// The panel of a board, whose cells a screen reader reads in rows; `name` is what it calls the
// board.
engine::Element& AddBoard(engine::Element& parent, std::string name, const Panel& panel,
                          std::string spokenName);

// A cell of a board: a button that shows the cell's mark (none yet) and takes the press that
// plays there. The game names it as its mark changes, and marks it unavailable once it has one.
engine::Element& AddCell(engine::Element& board, std::string name, Box box);

}  // namespace screens::style
