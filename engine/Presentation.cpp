// What a frame shows: the tints of the buttons, moving towards the colours of their states,
// the looks of the elements and the fade of a change of screens, and the draw list a backend
// renders.

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/Engine.h"
#include "engine/TextLayout.h"
#include "engine/Walk.h"

namespace engine {

namespace {

constexpr float kDisabledTextAlpha = 0.45f;
constexpr float kInputPadding = 12;  // design units between a field's edge and its text

// A change of screens: each half of its fade, and how far a screen opened on top rises into
// place (or one closed sinks away) meanwhile.
constexpr Duration kFadeHalf = kScreenFade / 2;
constexpr float kFadeRise = 24;

// Where what stands on the screens' backdrop starts: after the last opaque fill of the whole
// canvas, which hides everything before it.
std::size_t AfterBackdrop(const DrawList& list, const Rect& canvas) {
  for (std::size_t i = list.size(); i-- > 0;) {
    const auto* fill = std::get_if<ImageDraw>(&list[i].what);
    const Rect& r = list[i].rect;
    if (fill && fill->picture.Empty() && fill->color.a >= 1 && fill->cornerRadius <= 0 &&
        r.Left() <= canvas.Left() && r.Right() >= canvas.Right() && r.Bottom() <= canvas.Bottom() &&
        r.Top() >= canvas.Top())
      return i + 1;
  }
  return 0;
}

// An item drawn `alpha` times as opaque and moved up by `rise` (down where it is negative).
DrawItem Faded(DrawItem item, float alpha, float rise) {
  item.rect.centre.y += rise;
  std::visit(
      [alpha](auto& what) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(what)>, FocusRingDraw>)
          what.color.a *= alpha;
      },
      item.what);
  return item;
}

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

void Engine::SetReducedMotion(bool reduced) {
  if (reduced == reducedMotion_) return;
  reducedMotion_ = reduced;
  if (reduced) fade_.reset();
  activeFrame_ = true;  // what is drawn changes: the next frame shows it
}

// A fade starts from what is drawn now, so that a change of screens during another one goes on
// from where that one was. Where nothing was drawn (before the first screen) the new one just
// appears.
void Engine::BeginFade(const std::vector<Request>& requests) {
  if (reducedMotion_) return;
  DrawList drawn = DrawScreens();
  if (drawn.empty()) return;
  const std::size_t from = AfterBackdrop(drawn, Canvas());
  Fade fade;
  fade.leaving.assign(drawn.begin() + static_cast<std::ptrdiff_t>(from), drawn.end());
  // What it was drawn for goes before the next frame.
  for (DrawItem& item : fade.leaving) item.element = nullptr;
  fade.start = now_;
  const auto any = [&](Request::Kind kind) {
    return std::any_of(requests.begin(), requests.end(),
                       [kind](const Request& request) { return request.kind == kind; });
  };
  fade.way = any(Request::Kind::InPlace) ? Fade::Way::InPlace
             : any(Request::Kind::OnTop) ? Fade::Way::OnTop
                                         : Fade::Way::Unload;
  fade_ = std::move(fade);
}

void Engine::UpdateMotion() {
  if (fade_ && now_ - fade_->start >= 2 * kFadeHalf) fade_.reset();
  bool animating = false;
  auto look = [&](Element& e) {
    if (e.Destroyed() || !e.Shown() || animating) return false;
    animating = e.Animating();
    return !animating;
  };
  WalkEveryTree(look);
  moving_ = animating || fade_.has_value();
}

void Engine::DrawTree(const Element& e, const Placement& parent, DrawList& list) const {
  if (!e.Shown() || e.Destroyed() || CutOff(e)) return;
  const Vec3 centre = e.WorldPosition();
  const Placement placement = parent.Then(e.DrawnLook(), {centre.x, centre.y});
  DrawElement(e, placement, list);
  for (const auto& child : e.Children()) DrawTree(*child, placement, list);
}

void Engine::DrawElement(const Element& e, const Placement& placement, DrawList& list) const {
  const Rect rect = e.WorldRect();
  // Pictures and fills grow and shrink with their look; a text keeps its size, since its lines
  // would break and shorten anew at every size.
  const Rect drawn{placement.Of(rect.centre),
                   {rect.size.x * placement.scale, rect.size.y * placement.scale}};
  const Rect moved{drawn.centre, rect.size};
  if (!drawn.Overlaps(Canvas()) || placement.alpha <= 0 || placement.scale <= 0) return;
  const float alpha = std::min(placement.alpha, 1.0f);
  if (const Image* image = e.FindImage()) {
    const Button* button = e.FindButton();
    Color color = button ? image->color * button->Tint() : image->color;
    color.a *= alpha;
    if (color.a > 0)
      list.push_back({drawn, &e,
                      ImageDraw{image->picture, color, image->cornerRadius * placement.scale,
                                placement.scale}});
  }
  // A button's own label fades with it when it takes no presses.
  if (const TextLabel* label = e.FindText(); label && !label->text.empty() && label->color.a > 0) {
    const Button* button = e.FindButton();
    const float fade = button && !button->interactable ? kDisabledTextAlpha : 1;
    TextLabel shown = *label;
    shown.color = label->color.WithAlpha(label->color.a * fade * alpha);
    // A text the catalogue lacks is shown in English, and reads left to right whatever the
    // language.
    if (shown.direction == TextDirection::OfLanguage)
      shown.direction = language_.RightToLeft() && HoldsRightToLeft(shown.text)
                            ? TextDirection::RightToLeft
                            : TextDirection::LeftToRight;
    list.push_back({moved, &e, TextDraw{shown, false, 0}});
  }
  if (const TextInput* input = e.FindInput()) {
    const bool empty = input->text.empty() && editing_ != &e;
    // Filled in by name: GCC 12 at -O3 takes a nested aggregate of strings for uninitialised.
    TextDraw text;
    text.text = empty ? input->placeholder : input->text;
    text.fontSize = input->fontSize;
    const Color color = empty ? input->placeholderColor : input->textColor;
    text.color = color.WithAlpha(color.a * alpha);
    text.align = TextAlign::Left;
    text.caret = editing_ == &e && CaretShown();
    text.padding = kInputPadding;
    text.editing = editing_ == &e;
    text.direction = TextDirection::FromText;  // a name reads the way it is written
    list.push_back({moved, &e, std::move(text)});
  }
}

DrawList Engine::DrawScreens() const {
  DrawList list;
  for (const auto& root : kept_) DrawTree(*root, {}, list);
  for (const auto& screen : screens_)
    for (const auto& root : screen->roots_) DrawTree(*root, {}, list);
  if (!fade_) return list;

  // The first half: what the screens showed before fades out on the new backdrop; the second:
  // what they show now fades in on it.
  const Duration elapsed = now_ - fade_->start;
  const float half = std::chrono::duration<float>(kFadeHalf).count();
  const auto share = [&](Duration from, Curve curve) {
    return Progress(curve, std::chrono::duration<float>(elapsed - from).count() / half);
  };
  const std::size_t content = AfterBackdrop(list, Canvas());
  if (elapsed < kFadeHalf) {
    const float out = share(Duration{0}, Curve::EaseInOut);
    list.resize(content);
    const float sink = fade_->way == Fade::Way::Unload ? -kFadeRise * out : 0;
    for (DrawItem item : fade_->leaving) list.push_back(Faded(std::move(item), 1 - out, sink));
  } else {
    const float in = share(kFadeHalf, Curve::EaseOut);
    const float rise = fade_->way == Fade::Way::OnTop ? -kFadeRise * (1 - in) : 0;
    DrawList shown(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(content));
    for (std::size_t i = content; i < list.size(); ++i)
      shown.push_back(Faded(std::move(list[i]), in, rise));
    list = std::move(shown);
  }
  return list;
}

DrawList Engine::BuildDrawList() const {
  DrawList list = DrawScreens();
  for (const auto& root : overlays_) DrawTree(*root, {}, list);
  if (focusVisible_ && KeyboardFocus()) {
    const Image* image = focused_->FindImage();
    list.push_back({focused_->WorldRect(), focused_,
                    FocusRingDraw{image && image->picture.Empty() ? image->cornerRadius : 0}});
  }
  return list;
}

}  // namespace engine
