#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Element;

// What an element is to a screen reader. Most elements say it by their parts (Automatic): an
// element with a button is a button named by its label, a text input a text field, a label
// words to read, a picture given a name an image; a panel or a picture without one only
// decorates, and is left out while what it holds is read. The builders that make an element
// give the rest.
enum class Role : std::uint8_t {
  Automatic,
  None,
  Text,
  Heading,  // the title of a screen or of a dialog
  Image,    // a picture that means something; its name says what
  Button,
  Switch,  // turns an option on or off: checked while it is on
  Radio,   // one choice of a group (Accessible::group): checked while it is the one chosen
  TextField,
  Grid,    // a board: its cells, read in rows as they stand
  Cell,    // a square of a board, which a press there plays unless it is unavailable
  Dialog,  // to be dealt with first: what lies under it is out of reach
  // Made by the tree itself, never given to an element.
  Row,         // of a grid's cells
  RadioGroup,  // of the radios of one group, named by the group
};

// What a screen reader is told of an element beside what its other parts say.
struct Accessible {
  Role role = Role::Automatic;
  // What it is called where no words of its own say it (the gear: "Options"), or where its
  // words say less than it is (a cell: "row 2, column 3, cross"). Empty: its label's words.
  std::string name;
  // An element of the same screen whose words name this one (a field's caption, the heading of
  // a number); it is not read on its own then.
  const Element* labelledBy = nullptr;
  // A radio: the name of the group it is one choice of.
  std::string group;
  bool checked = false;  // a switch that is on, the radio chosen
  // The game takes no press here although the button would (a cell that has its mark).
  bool unavailable = false;
};

// One node of what a screen reader is told: an element, or a row of a grid's cells or a group
// of radios, which the tree makes.
struct AccessibleNode {
  // The same for as long as what it stands for lives, so that a mirror keeps its own node (and
  // a screen reader its place) from one frame to the next.
  std::string key;
  std::uint64_t element = 0;  // the element's Id(); 0 for a row or a group
  int parent = -1;            // the index of its parent, which comes before it; -1 for none
  Role role = Role::None;
  std::string name;
  std::string value;        // a text field's text
  std::string placeholder;  // what an empty text field shows
  Rect rect;                // where it is drawn, in the world
  bool checked = false;
  bool disabled = false;  // a control that takes no press now: switched off, or out of reach
  // It has the keyboard focus, in sight: a press of the pointer shows none, and moves no
  // screen reader's focus.
  bool focused = false;
  bool editing = false;  // a text field being edited
  friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// The screen in view as a screen reader is told it: every node after its parent, the children
// of each in reading order (in rows from the top, each row from the left).
using AccessibleTree = std::vector<AccessibleNode>;

}  // namespace engine
