#pragma once

// What a screen reader is told, as text a test compares: a line for each node of the engine's
// accessible tree.

#include <string>
#include <vector>

#include "engine/Accessibility.h"

namespace testing_support {

inline const char* RoleWord(engine::Role role) {
  switch (role) {
    case engine::Role::Automatic:
      return "automatic";
    case engine::Role::None:
      return "none";
    case engine::Role::Text:
      return "text";
    case engine::Role::Heading:
      return "heading";
    case engine::Role::Image:
      return "image";
    case engine::Role::Button:
      return "button";
    case engine::Role::Switch:
      return "switch";
    case engine::Role::Radio:
      return "radio";
    case engine::Role::TextField:
      return "field";
    case engine::Role::Grid:
      return "grid";
    case engine::Role::Cell:
      return "cell";
    case engine::Role::Dialog:
      return "dialog";
    case engine::Role::Row:
      return "row";
    case engine::Role::RadioGroup:
      return "group";
  }
  return "?";
}

// The tree as a screen reader walks it: a line for each node, indented by its depth, with its
// role, its name and what state it is in.
inline std::vector<std::string> Lines(const engine::AccessibleTree& tree) {
  std::vector<std::string> lines;
  for (const engine::AccessibleNode& node : tree) {
    std::string line;
    for (int up = node.parent; up >= 0; up = tree[static_cast<std::size_t>(up)].parent)
      line += "  ";
    line += RoleWord(node.role);
    if (!node.name.empty()) line += " \"" + node.name + "\"";
    if (!node.value.empty() || node.role == engine::Role::TextField)
      line += " = \"" + node.value + "\" (" + node.placeholder + ")";
    if (node.checked) line += " checked";
    if (node.disabled) line += " disabled";
    if (node.focused) line += " focused";
    if (node.editing) line += " editing";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace testing_support
