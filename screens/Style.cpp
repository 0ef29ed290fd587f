/*
 * Builds the shared elements of the screens by layering: AddBox makes a named child with a size
 * and a position, and the other child builders start from it, directly or through AddPanel and
 * AddLabel, then add an image, text, a button or a screen reader role. Each returns the new
 * element, so a caller can go on changing it or hang children on it. SolidColors and ClearColors
 * work out the tints for a button's states, and ShowChoice swaps between them on a pill that
 * already exists. Nothing is kept here between calls.
 */
#include "screens/Style.h"

#include <algorithm>

namespace screens::style {

using engine::Color;
using engine::Element;

Element& AddCanvas(engine::Screen& screen, std::string name) {
  Element& canvas = screen.AddRoot(std::move(name));
  canvas.SetFillsParent(true);
  // The image keeps its default pointer blocking, unlike the one in AddPanel, which is what stops
  // presses from reaching a screen below.
  canvas.AddImage().color = kNavy;
  return canvas;
}

void Put(Element& element, const engine::Rect& rect) {
  element.SetSize(rect.size);
  element.SetAnchoredPosition(rect.centre);
}

Element& AddBox(Element& parent, std::string name, Box box) {
  Element& element = parent.AddChild(std::move(name));
  element.SetSize(box.size);
  element.SetAnchoredPosition(box.at);
  return element;
}

Element& AddPanel(Element& parent, std::string name, const Panel& panel) {
  Element& element = AddBox(parent, std::move(name), {.size = panel.size, .at = panel.at});
  engine::Image& image = element.AddImage();
  image.color = panel.color;
  image.cornerRadius = panel.cornerRadius;
  image.blocksPointer = false;
  return element;
}

Element& AddLabel(Element& parent, std::string name, Label label) {
  Element& element = AddBox(parent, std::move(name), {.size = label.size, .at = label.at});
  engine::TextLabel& text = element.AddText();
  // A line set against one side of its box stays on that side in every language, since the box
  // was made for it there (a caption against its switch, a name against its mark); any other
  // text reads as the player's language writes.
  if (label.align != engine::TextAlign::Centre && !label.wrap)
    text.direction = engine::TextDirection::LeftToRight;
  text.text = std::move(label.text);
  text.fontSize = label.fontSize;
  text.color = label.color;
  text.align = label.align;
  text.bold = label.bold;
  text.wrap = label.wrap;
  return element;
}

Element& AddTitle(Element& parent, std::string name, Label label) {
  Element& element = AddLabel(parent, std::move(name), std::move(label));
  element.Accessibility().role = engine::Role::Heading;
  return element;
}

Element& AddPicture(Element& parent, std::string name, PictureBox box) {
  Element& element = AddBox(parent, std::move(name), {.size = box.size, .at = box.at});
  engine::Image& image = element.AddImage();
  image.picture = std::move(box.picture);
  image.blocksPointer = false;
  return element;
}

engine::ButtonColors SolidColors(Color color) {
  engine::ButtonColors colors;
  colors.normalColor = color;
  colors.highlightedColor = {std::min(1.0f, color.r * 1.12f), std::min(1.0f, color.g * 1.12f),
                             std::min(1.0f, color.b * 1.12f), color.a};
  colors.pressedColor = {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
  colors.selectedColor = colors.highlightedColor;
  colors.disabledColor = color.WithAlpha(color.a * 0.4f);
  colors.fadeDuration = 0.1f;
  return colors;
}

engine::ButtonColors ClearColors() {
  engine::ButtonColors colors;
  // Every state uses the same cream and differs only in alpha, so a fade between states changes
  // the opacity and not the hue.
  colors.normalColor = kCream.WithAlpha(0);
  colors.highlightedColor = kCream.WithAlpha(0.12f);
  colors.pressedColor = kCream.WithAlpha(0.2f);
  colors.selectedColor = colors.normalColor;
  colors.disabledColor = colors.normalColor;
  colors.fadeDuration = 0.1f;
  return colors;
}

void ShowChoice(Element& pill, bool chosen) {
  engine::ButtonColors colors = chosen ? SolidColors(kDeepTeal) : ClearColors();
  // This matters for the chosen pill, since SolidColors gives the selected state the highlighted
  // tint; ClearColors already sets it to the normal one.
  colors.selectedColor = colors.normalColor;
  pill.GetButton().SetColors(colors);
  pill.GetText().color = chosen ? kNavy : kCream;
}

Element& AddTextButton(Element& parent, std::string name, TextButton button) {
  Element& element = AddBox(parent, std::move(name), {.size = button.size, .at = button.at});
  element.AddImage().cornerRadius = kRoundEnds;
  element.AddButton().SetColors(SolidColors(button.color));
  engine::TextLabel& text = element.AddText();
  text.text = std::move(button.label);
  text.fontSize = button.fontSize;
  text.color = button.labelColor;
  text.bold = true;
  if (!button.group.empty()) {
    element.Accessibility().role = engine::Role::Radio;
    element.Accessibility().group = std::move(button.group);
  }
  return element;
}

Element& AddIconButton(Element& parent, std::string name, IconButton button) {
  const float size = button.size;
  Element& element = AddBox(parent, std::move(name), {.size = {size, size}, .at = button.at});
  element.AddImage().cornerRadius = size / 2;
  element.AddButton().SetColors(SolidColors(kPanel));
  element.Accessibility().name = std::move(button.name);
  // By now the name has been moved into the element, so the icon's name is read back from there:
  // "Help" gives "HelpIcon". At the default size of 88 the icon is 52.8 across, and AddPicture
  // lets presses through it to the button.
  AddPicture(element, element.Name() + "Icon",
             {.size = {size * 0.6f, size * 0.6f}, .picture = std::move(button.icon)});
  return element;
}

Element& AddDialog(Element& parent, std::string name, const Dialog& dialog) {
  Element& element = AddBox(parent, std::move(name), {.size = dialog.size, .at = dialog.at});
  element.AddImage().color = dialog.shade;
  element.Accessibility().role = engine::Role::Dialog;
  return element;
}

Element& AddBoard(Element& parent, std::string name, const Panel& panel, std::string spokenName) {
  // AddPanel turns off pointer blocking, so the board takes no presses itself; its cells do.
  Element& element = AddPanel(parent, std::move(name), panel);
  element.Accessibility().role = engine::Role::Grid;
  element.Accessibility().name = std::move(spokenName);
  return element;
}

Element& AddCell(Element& board, std::string name, Box box) {
  Element& cell = AddBox(board, std::move(name), box);
  // With alpha 0 an empty cell shows the board behind it, and a mark stays unseen until the alpha
  // is raised.
  cell.AddImage().color.a = 0;
  // A cell looks the same whether it takes presses or not: its mark says whose it is.
  engine::ButtonColors colors = SolidColors({1, 1, 1, 1});
  // SolidColors would leave this at alpha 0.4 and dim the mark of a cell that takes no presses.
  // White also caps the highlight at 1, so only a press, at 0.8, changes the look.
  colors.disabledColor = {1, 1, 1, 1};
  cell.AddButton().SetColors(colors);
  cell.Accessibility().role = engine::Role::Cell;
  return cell;
}

}  // namespace screens::style
