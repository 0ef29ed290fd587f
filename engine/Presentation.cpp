// What a frame shows: the tints of the buttons, moving towards the colours of their states,
// and the draw list a backend renders.

#include <algorithm>

#include "engine/Engine.h"
#include "engine/TextLayout.h"
#include "engine/Walk.h"

namespace engine {

namespace {

constexpr float kDisabledTextAlpha = 0.45f;
constexpr float kInputPadding = 12;  // design units between a field's edge and its text

Color Clamped(Color c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

void Engine::UpdateTints() {
  tintsMoving_ = false;
  auto update = [&](Element& e) {
    if (e.Destroyed()) return false;
    Button* button = e.FindButton();
    if (!button) return true;
    const ButtonColors& colors = button->colors_;
    Color target;
    switch (StateOf(e)) {
      case ButtonState::Normal:
        target = colors.normalColor;
        break;
      case ButtonState::Highlighted:
        target = colors.highlightedColor;
        break;
      case ButtonState::Pressed:
        target = colors.pressedColor;
        break;
      case ButtonState::Selected:
        target = colors.selectedColor;
        break;
      case ButtonState::Disabled:
        target = colors.disabledColor;
        break;
    }
    const float m = colors.colorMultiplier;
    target = Clamped({target.r * m, target.g * m, target.b * m, target.a * m});
    if (!button->tintKnown_) {
      button->tint_ = button->fadeFrom_ = button->fadeTo_ = target;
      button->tintKnown_ = true;
    } else if (target != button->fadeTo_) {
      button->fadeFrom_ = button->tint_;
      button->fadeTo_ = target;
      button->fadeElapsed_ = 0;
    }
    button->fadeElapsed_ += frameSeconds_;
    button->tint_ =
        button->fadeElapsed_ >= colors.fadeDuration
            ? button->fadeTo_
            : Lerp(button->fadeFrom_, button->fadeTo_, button->fadeElapsed_ / colors.fadeDuration);
    if (button->tint_ != button->fadeTo_) tintsMoving_ = true;
    return true;
  };
  WalkEveryTree(update);
}

DrawList Engine::BuildDrawList() const {
  DrawList list;
  auto draw = [&](Element& e) {
    if (!e.Shown() || e.Destroyed()) return false;
    const Rect rect = e.WorldRect();
    if (!rect.Overlaps(kCanvasRect)) return true;
    if (const Image* image = e.FindImage()) {
      const Button* button = e.FindButton();
      const Color color = button ? image->color * button->Tint() : image->color;
      if (color.a > 0)
        list.push_back({rect, &e, ImageDraw{image->picture, color, image->cornerRadius}});
    }
    // A button's own label fades with it when it takes no presses.
    if (const TextLabel* label = e.FindText();
        label && !label->text.empty() && label->color.a > 0) {
      const Button* button = e.FindButton();
      const float fade = button && !button->interactable ? kDisabledTextAlpha : 1;
      TextLabel shown = *label;
      shown.color = label->color.WithAlpha(label->color.a * fade);
      // A text the catalogue lacks is shown in English, and reads left to right whatever the
      // language.
      if (shown.direction == TextDirection::OfLanguage)
        shown.direction = language_.RightToLeft() && HoldsRightToLeft(shown.text)
                              ? TextDirection::RightToLeft
                              : TextDirection::LeftToRight;
      list.push_back({rect, &e, TextDraw{shown, false, 0}});
    }
    if (const TextInput* input = e.FindInput()) {
      const bool empty = input->text.empty() && editing_ != &e;
      // Filled in by name: GCC 12 at -O3 takes a nested aggregate of strings for uninitialised.
      TextDraw text;
      text.text = empty ? input->placeholder : input->text;
      text.fontSize = input->fontSize;
      text.color = empty ? input->placeholderColor : input->textColor;
      text.align = TextAlign::Left;
      text.caret = editing_ == &e && CaretShown();
      text.padding = kInputPadding;
      text.editing = editing_ == &e;
      text.direction = TextDirection::FromText;  // a name reads the way it is written
      list.push_back({rect, &e, std::move(text)});
    }
    return true;
  };
  WalkEveryTree(draw);
  if (focusVisible_ && KeyboardFocus()) {
    const Image* image = focused_->FindImage();
    list.push_back({focused_->WorldRect(), focused_,
                    FocusRingDraw{image && image->picture.Empty() ? image->cornerRadius : 0}});
  }
  return list;
}

}  // namespace engine
