#include "screens/Toast.h"

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "screens/Style.h"

namespace screens {

namespace {

// Above the banner's strip at the bottom and below every button of the screens, three lines
// of small text at most.
constexpr engine::Vec2 kSize{660, 92};
constexpr engine::Vec2 kAt{0, -530};
constexpr float kPadding = 14;
constexpr float kFontSize = 24;
constexpr float kPanelAlpha = 0.96f;
constexpr std::int64_t kFadeStep = 16;  // about a frame

}  // namespace

ToastScript& AddToast(engine::Engine& engine) {
  engine::Element& panel = engine.AddOverlay("Toast");
  panel.SetSize(kSize);
  panel.SetAnchoredPosition(kAt);
  engine::Image& back = panel.AddImage();
  back.color = style::kPanelLight.WithAlpha(kPanelAlpha);
  back.cornerRadius = 20;
  back.blocksPointer = false;
  engine::Element& label = panel.AddChild("ToastText");
  label.SetSize({kSize.x - 2 * kPadding, kSize.y - 2 * kPadding});
  engine::TextLabel& text = label.AddText();
  text.fontSize = kFontSize;
  text.color = style::kCream;
  text.wrap = true;
  panel.SetShown(false);

  ToastScript& toast = panel.AddBehaviour<ToastScript>();
  toast.label = &label;
  return toast;
}

void ToastScript::Show(std::string text) {
  CancelOperations();
  const std::int64_t stay = StayMilliseconds(text.size());
  label->GetText().text = std::move(text);
  SetOpacity(1);
  Object().SetShown(true);
  FadeLater(stay);
}

void ToastScript::ShowOnce(std::string_view topic, std::string text) {
  if (told_.contains(topic)) return;
  told_.emplace(topic);
  Show(std::move(text));
}

bool ToastScript::Showing() const {
  return Object().Shown();
}

const std::string& ToastScript::Text() const {
  return label->GetText().text;
}

engine::Operation ToastScript::FadeLater(std::int64_t stay) {
  co_await engine::Wait(stay);
  const engine::TimePoint start = GetEngine().Now();
  const engine::Duration fade = engine::Milliseconds(kFadeMilliseconds);
  while (GetEngine().Now() - start < fade) {
    const float passed = std::chrono::duration<float>(GetEngine().Now() - start).count();
    SetOpacity(1 - passed / std::chrono::duration<float>(fade).count());
    co_await engine::Wait(kFadeStep);
  }
  Object().SetShown(false);
}

void ToastScript::SetOpacity(float opacity) {
  Object().GetImage().color.a = kPanelAlpha * std::clamp(opacity, 0.0f, 1.0f);
  label->GetText().color.a = std::clamp(opacity, 0.0f, 1.0f);
}

}  // namespace screens
