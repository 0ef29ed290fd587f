/*
 * Writes the accessible tree as JSON by appending to one string, an object for each node. The key
 * opens an object without a comma, so both forms of AppendField can begin with one. Text passes
 * through AppendString, which keeps quotes and control characters from breaking the array.
 */
#include "backends/web/PageTree.h"

#include <cstdio>

namespace backends::web {

namespace {

using engine::Role;

// The role of ARIA a node is given on the page; "text" for words to read, which the page
// writes as a paragraph of its own.
const char* AriaRole(Role role) {
  switch (role) {
    case Role::Text:
      return "text";
    case Role::Heading:
      return "heading";
    case Role::Image:
      return "img";
    case Role::Button:
      return "button";
    case Role::Switch:
      return "switch";
    case Role::Radio:
      return "radio";
    case Role::TextField:
      return "textbox";
    case Role::Grid:
      return "grid";
    case Role::Cell:
      return "gridcell";
    case Role::Dialog:
      return "dialog";
    case Role::Row:
      return "row";
    case Role::RadioGroup:
      return "radiogroup";
    // These two have no role of their own and fall out to "text" below. With no default case, a
    // compiler that checks switches can point out a Role added later.
    case Role::Automatic:
    case Role::None:
      break;
  }
  return "text";
}

// A JSON string: the text's bytes as they are (UTF-8), but for the quote, the backslash and
// control characters.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, count as below
    // 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The name is written unescaped, so it must need no escaping; only the text is made fit for JSON.
void AppendField(std::string& out, const char* name, std::string_view text) {
  out += ",\"";
  out += name;
  out += "\":";
  AppendString(out, text);
}

void AppendField(std::string& out, const char* name, long long number) {
  out += ",\"";
  out += name;
  out += "\":";
  out += std::to_string(number);
}

}  // namespace

std::string PageTree(const engine::AccessibleTree& tree, const engine::Letterbox& view) {
  std::string out = "[";
  for (const engine::AccessibleNode& node : tree) {
    // The string starts as "[", so a length over 1 means that a node is already written and a
    // comma must part it from this one.
    if (out.size() > 1) out += ',';
    out += "{\"key\":";
    AppendString(out, node.key);
    AppendField(out, "element", static_cast<long long>(node.element));
    // A negative parent means none and is written as an empty key; any other must be an index
    // within the tree.
    AppendField(
        out, "parent",
        node.parent < 0 ? std::string_view() : tree[static_cast<std::size_t>(node.parent)].key);
    AppendField(out, "role", AriaRole(node.role));
    AppendField(out, "name", node.name);
    AppendField(out, "value", node.value);
    AppendField(out, "placeholder", node.placeholder);
    const engine::PixelRect place = view.Snap(node.rect);
    AppendField(out, "x", place.x);
    AppendField(out, "y", place.y);
    AppendField(out, "width", place.width);
    AppendField(out, "height", place.height);
    AppendField(out, "checked", node.checked);
    AppendField(out, "disabled", node.disabled);
    AppendField(out, "focused", node.focused);
    AppendField(out, "editing", node.editing);
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace backends::web
