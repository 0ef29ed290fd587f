#include "screens/Style.h"

namespace screens::style {

using engine::Color;
using engine::Element;
using engine::Vec2;

Element& AddCanvas(engine::Screen& screen, std::string name) {
  Element& canvas = screen.AddRoot(std::move(name));
  canvas.SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
  canvas.AddImage().color = kNavy;
  return canvas;
}

Element& AddPanel(Element& parent, std::string name, Vec2 size, Vec2 at, Color color,
                  float cornerRadius) {
  Element& panel = parent.AddChild(std::move(name));
  panel.SetSize(size);
  panel.SetAnchoredPosition(at);
  engine::Image& image = panel.AddImage();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.blocksPointer = false;
  return panel;
}

Element& AddLabel(Element& parent, std::string name, Vec2 size, Vec2 at, std::string text,
                  float fontSize, Color color, engine::TextAlign align, bool bold) {
  Element& label = parent.AddChild(std::move(name));
  label.SetSize(size);
  label.SetAnchoredPosition(at);
  engine::TextLabel& textLabel = label.AddText();
  textLabel.text = std::move(text);
  textLabel.fontSize = fontSize;
  textLabel.color = color;
  textLabel.align = align;
  textLabel.bold = bold;
  return label;
}

Element& AddPicture(Element& parent, std::string name, Vec2 size, Vec2 at,
                    engine::Picture picture) {
  Element& element = parent.AddChild(std::move(name));
  element.SetSize(size);
  element.SetAnchoredPosition(at);
  engine::Image& image = element.AddImage();
  image.picture = std::move(picture);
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

Element& AddTextButton(Element& parent, std::string name, Vec2 size, Vec2 at, std::string label,
                       Color color, Color labelColor, float fontSize) {
  Element& button = parent.AddChild(std::move(name));
  button.SetSize(size);
  button.SetAnchoredPosition(at);
  button.AddImage().cornerRadius = size.y / 2;
  button.AddButton().SetColors(SolidColors(color));
  engine::TextLabel& text = button.AddText();
  text.text = std::move(label);
  text.fontSize = fontSize;
  text.color = labelColor;
  text.bold = true;
  return button;
}

Element& AddIconButton(Element& parent, std::string name, Vec2 at, engine::Picture icon,
                       float size) {
  Element& button = parent.AddChild(std::move(name));
  button.SetSize({size, size});
  button.SetAnchoredPosition(at);
  button.AddImage().cornerRadius = size / 2;
  button.AddButton().SetColors(SolidColors(kPanel));
  AddPicture(button, button.Name() + "Icon", {size * 0.6f, size * 0.6f}, {0, 0}, std::move(icon));
  return button;
}

}  // namespace screens::style
