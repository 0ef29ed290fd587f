#include "screens/Toast.h"

#include <algorithm>
#include <chrono>

#include "engine/Arrangement.h"
#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "screens/Layout.h"
#include "screens/Style.h"

namespace screens {

namespace {

// The toast stands at the foot of the safe area and grows upwards with its message: upright, on
// the banner's strip, where two lines fit below every button of the screens; turned, where the
// screens have no room above the strip, over it, where two lines fit beside them. A longer
// message that fades covers the buttons above for the time it shows, since it takes no presses;
// a note that stays takes the presses on it, and the first puts it away.
constexpr float kWidth = 660;
constexpr float kOverTheStrip = 8;  // between the foot of the safe area and a turned toast
constexpr float kPadding = 12;
constexpr float kFontSize = layout::kSmallestText;
constexpr float kLineHeight = 34;  // a line of text at kFontSize, with its spacing
// Fewer characters than a line of the widest text holds, so the height errs on the tall side
// rather than let a line fall out of the panel. A character of the scripts set about twice as
// wide (Chinese, Japanese, Korean, and a cluster of Devanagari) counts as two.
constexpr std::size_t kCharactersPerLine = 38;
constexpr float kPanelAlpha = 0.96f;
constexpr std::int64_t kFadeStep = 16;  // about a frame

// How many characters of a Latin text `line` takes the room of.
std::size_t Columns(std::string_view line) {
  const std::vector<std::size_t> clusters = engine::utf8::ClusterBoundaries(line);
  std::size_t columns = 0;
  for (std::size_t i = 0; i + 1 < clusters.size(); ++i) {
    const char32_t c = engine::utf8::Decode(line, clusters[i]).code;
    const bool wide = engine::utf8::LineBreakOf(c) == engine::utf8::LineBreak::Ideograph ||
                      (c >= 0x3000 && c <= 0x303F) ||  // the ideographs' punctuation
                      (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
                      (c >= 0x0900 && c <= 0x097F);    // Devanagari
    columns += wide ? 2 : 1;
  }
  return columns;
}

// The lines `text` will take: each of its paragraphs broken into lines of kCharactersPerLine.
std::size_t LinesOf(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::size_t characters = Columns(text.substr(start, end - start));
    lines += std::max<std::size_t>(1, (characters + kCharactersPerLine - 1) / kCharactersPerLine);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::int64_t ToastScript::StayMilliseconds(std::string_view text) {
  return 3000 + 40 * static_cast<std::int64_t>(engine::utf8::CountClusters(text));
}

ToastScript& AddToast(engine::Engine& engine) {
  engine::Element& panel = engine.AddOverlay("Toast");
  engine::Image& back = panel.AddImage();
  back.color = style::kPanelLight.WithAlpha(kPanelAlpha);
  back.cornerRadius = 20;
  back.blocksPointer = false;
  engine::Element& label = panel.AddChild("ToastText");
  engine::TextLabel& text = label.AddText();
  text.fontSize = kFontSize;
  text.color = style::kCream;
  text.wrap = true;
  // A clear veil over the whole panel, which lightens it under the pointer (the cream text
  // stays as it is) and is read after the message; shown only while a note stays, so that a
  // message that fades lets every press through.
  engine::Element& closer = panel.AddChild("ToastCloser");
  closer.SetFillsParent(true);
  closer.AddImage().cornerRadius = back.cornerRadius;
  engine::Button& button = closer.AddButton();
  button.SetColors(style::ClearColors());
  // TRANSLATORS: said by a screen reader of the button that puts away a quiet message at the
  // foot of the screen, one that stays until the player puts it away (where the policy is).
  closer.Accessibility().name = engine.GetLanguage().Tr("Close the note");
  closer.SetShown(false);
  panel.SetShown(false);

  ToastScript& toast = panel.AddBehaviour<ToastScript>();
  toast.label = &label;
  toast.closer = &closer;
  button.onPress = [&toast] { toast.PutAway(); };
  engine.AddBackInterceptor([&toast] { return toast.PutAway(); });
  panel.AddBehaviour<engine::Arrangement>(
      [&toast](const engine::Rect&, const engine::Rect& safe) { toast.Place(safe); });
  return toast;
}

void ToastScript::Show(std::string text) {
  const std::int64_t stay = StayMilliseconds(text);
  Present(std::move(text));
  FadeLater(stay);
}

void ToastScript::ShowUntilLeft(std::string text) {
  Present(std::move(text));
  keptOver_ = GetEngine().LoadedScreens();
  closer->SetShown(true);
}

void ToastScript::OnFrame() {
  if (!keptOver_.empty() && GetEngine().LoadedScreens() != keptOver_) Hide();
}

bool ToastScript::PutAway() {
  if (keptOver_.empty() || !Object().Shown()) return false;
  Hide();
  return true;
}

void ToastScript::Hide() {
  keptOver_.clear();
  closer->SetShown(false);
  Object().SetShown(false);
}

void ToastScript::Present(std::string text) {
  CancelOperations();
  keptOver_.clear();
  closer->SetShown(false);
  label->GetText().text = std::move(text);
  Place(GetEngine().SafeArea());
  SetOpacity(1);
  Object().SetShown(true);
  GetEngine().Announce(label->GetText().text);  // a screen reader's player hears it too
}

void ToastScript::Place(const engine::Rect& safe) {
  const float width = std::min(kWidth, safe.size.x - 2 * layout::kMargin);
  const float textHeight = static_cast<float>(LinesOf(label->GetText().text)) * kLineHeight;
  Object().SetSize({width, textHeight + 2 * kPadding});
  const float foot =
      safe.Bottom() + (layout::Landscape(safe) ? kOverTheStrip : layout::BannerStrip());
  Object().SetWorldPosition({safe.centre.x, foot + kPadding + textHeight / 2, 0});
  label->SetSize({width - 2 * kPadding, textHeight});
}

void ToastScript::ShowOnce(std::string_view topic, std::string text) {
  if (told_.contains(topic)) return;
  told_.emplace(topic);
  Show(std::move(text));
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
  Hide();
}

void ToastScript::SetOpacity(float opacity) {
  Object().GetImage().color.a = kPanelAlpha * std::clamp(opacity, 0.0f, 1.0f);
  label->GetText().color.a = std::clamp(opacity, 0.0f, 1.0f);
}

}  // namespace screens
