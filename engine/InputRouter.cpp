// Where input goes: a press to the topmost element that takes it, a key to the keyboard
// focus or the text being edited, typed text into that text; how the focus moves between
// what a player could press; and the caret of the text being edited.

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Utf8.h"
#include "engine/Walk.h"

namespace engine {

namespace {

constexpr Duration kCaretBlink = Milliseconds(530);

// The shown part of a tree from the top of the drawing down: children before their parent,
// the last child first. A true return from visit ends the walk.
template <class Visit>
bool WalkBackwards(Element& element, Visit& visit) {
  if (!element.Shown() || element.Destroyed() || CutOff(element)) return false;
  const auto& children = element.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (WalkBackwards(**child, visit)) return true;
  return visit(element);
}

bool TakesPointer(Element& element) {
  Image* image = element.FindImage();
  return element.FindButton() || element.FindInput() || (image && image->blocksPointer);
}

// Typed text goes into the field a character at a time until the field is full: a character
// that would start a cluster past `maxLength` is refused with all that follows it, while one
// that joins the last cluster (the skin tone of a twelfth emoji, the accent of a twelfth
// letter) is still taken. Control characters are no typed text; bytes that are no UTF-8 come
// in as the replacement sign, so the name saved is always one the settings file takes back.
void Type(TextInput& input, const TextEvent& typed) {
  std::string& text = input.text;
  text.erase(utf8::StartOfLastCharacters(text, typed.erased));
  utf8::ClusterBreaker breaker;
  std::size_t clusters = 0;
  for (std::size_t at = 0; at < text.size();) {
    const utf8::Character c = utf8::Decode(text, at);
    clusters += breaker.StartsCluster(c.code) ? 1 : 0;
    at += c.length;
  }
  for (std::size_t at = 0; at < typed.text.size();) {
    const utf8::Character c = utf8::Decode(typed.text, at);
    at += c.length;
    if (c.code < 0x20 || c.code == 0x7F) continue;
    utf8::ClusterBreaker next = breaker;
    const bool starts = next.StartsCluster(c.code);
    if (starts && clusters >= input.maxLength) break;
    breaker = next;
    clusters += starts ? 1 : 0;
    utf8::Append(text, c.code);
  }
}

}  // namespace

void Engine::QueueInput(InputEvent event) {
  input_.push_back(std::move(event));
}

void Engine::TakeInput(const InputEvent& event) {
  if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
    TakePointer(*pointer);
  } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
    TakeKey(*key);
  } else if (const auto* text = std::get_if<TextEvent>(&event)) {
    if (editing_) Type(editing_->GetInput(), *text);
  } else if (const auto* access = std::get_if<AccessEvent>(&event)) {
    TakeAccess(*access);
  } else {
    quitRequested_ = true;
  }
}

Element* Engine::HitTest(Vec2 point) const {
  if (!Canvas().Contains(point)) return nullptr;
  Element* hit = nullptr;
  auto visit = [&](Element& e) {
    if (TakesPointer(e) && e.WorldRect().Contains(point)) hit = &e;
    return hit != nullptr;
  };
  const auto search = [&](const std::vector<std::unique_ptr<Element>>& roots) {
    for (auto root = roots.rbegin(); root != roots.rend() && !hit; ++root)
      WalkBackwards(**root, visit);
  };
  search(overlays_);
  for (auto screen = screens_.rbegin(); screen != screens_.rend() && !hit; ++screen)
    search((*screen)->roots_);
  if (!hit) search(kept_);
  return hit;
}

void Engine::TakePointer(const PointerEvent& event) {
  // The pointer is gone (it left the window, or the phone cancelled the touch): whatever it
  // held is let go without a press, so a later release there presses nothing.
  if (event.action == PointerAction::Leave) {
    hovered_ = nullptr;
    held_ = nullptr;
    return;
  }
  Element* target = HitTest(event.at);
  hovered_ = target;
  if (event.action == PointerAction::Down) {
    focusVisible_ = false;
    if (editing_ && target != editing_) EndEdit();
    if (target && target->FindInput()) {
      focused_ = target;
      if (editing_ != target) BeginEdit(*target);
    } else if (target && target->FindButton() && target->FindButton()->interactable) {
      held_ = target;
      focused_ = target;
    }
  } else if (event.action == PointerAction::Up) {
    Element* pressed = std::exchange(held_, nullptr);
    if (pressed && pressed == target && pressed->GetButton().interactable) Press(*pressed);
  }
}

void Engine::TakeKey(const KeyEvent& event) {
  Element* focus = KeyboardFocus();
  switch (event.key) {
    case Key::Back:
      // Like a phone closing its keyboard: the key ends an edit before it means "back".
      if (editing_) {
        EndEdit();
      } else if (std::none_of(backInterceptors_.rbegin(), backInterceptors_.rend(),
                              [](const std::function<bool()>& intercept) { return intercept(); })) {
        backKeyDown_ = true;
      }
      break;
    case Key::Enter:
    case Key::Space:
      if (editing_) {
        if (event.key == Key::Enter) EndEdit();  // a space arrives as typed text
      } else if (focus && focus->FindInput()) {
        BeginEdit(*focus);
      } else if (focus && focus->FindButton() && focus->GetButton().interactable) {
        Press(*focus);
      }
      break;
    case Key::Tab:
      if (editing_) EndEdit();
      MoveFocusInOrder(event.shift ? -1 : 1);
      break;
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
      if (editing_) break;
      MoveFocusToward(event.key == Key::Up     ? Vec2{0, 1}
                      : event.key == Key::Down ? Vec2{0, -1}
                      : event.key == Key::Left ? Vec2{-1, 0}
                                               : Vec2{1, 0});
      break;
    case Key::Backspace:
      if (editing_) {
        std::string& text = editing_->GetInput().text;
        text.erase(utf8::LastClusterStart(text));
      }
      break;
  }
}

void Engine::Press(Element& element) {
  const std::function<void()> binding = element.GetButton().onPress;
  if (binding) Guard(element, "press", binding);
}

void Engine::BeginEdit(Element& element) {
  editing_ = &element;
  focused_ = &element;
  editStart_ = now_;
}

void Engine::EndEdit() {
  Element* edited = std::exchange(editing_, nullptr);
  const TextInput& input = edited->GetInput();
  if (input.onEndEdit) {
    const std::string text = input.text;
    Guard(*edited, "end of edit", [&] { input.onEndEdit(text); });
  }
}

// Buttons and inputs a player could press now, in reading order: top to bottom, then left
// to right.
std::vector<Element*> Engine::Focusables() const {
  std::vector<Element*> found;
  auto visit = [&](Element& e) {
    if (!e.Shown() || e.Destroyed()) return false;
    const Button* button = e.FindButton();
    if ((button && button->interactable) || e.FindInput()) {
      const Vec2 centre = e.WorldRect().centre;
      if (HitTest(centre) == &e) found.push_back(&e);
    }
    return true;
  };
  WalkEveryTree(visit);
  std::stable_sort(found.begin(), found.end(), [](Element* a, Element* b) {
    const Vec2 pa = a->WorldRect().centre;
    const Vec2 pb = b->WorldRect().centre;
    if (std::abs(pa.y - pb.y) > 10) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return found;
}

bool Engine::FocusAlive(Element* element) const {
  if (!element) return false;
  const std::vector<Element*> focusables = Focusables();
  return std::find(focusables.begin(), focusables.end(), element) != focusables.end();
}

void Engine::MoveFocusInOrder(int step) {
  const std::vector<Element*> focusables = Focusables();
  if (focusables.empty()) return;
  const auto current = std::find(focusables.begin(), focusables.end(), focused_);
  const int count = static_cast<int>(focusables.size());
  int index;
  if (current == focusables.end()) {
    index = step > 0 ? 0 : count - 1;
  } else {
    index = (static_cast<int>(current - focusables.begin()) + step + count) % count;
  }
  focused_ = focusables[static_cast<std::size_t>(index)];
  focusVisible_ = true;
}

// The nearest focusable element in the direction, preferring ones straight ahead.
void Engine::MoveFocusToward(Vec2 direction) {
  if (!KeyboardFocus()) {
    focused_ = nullptr;
    MoveFocusInOrder(direction.x - direction.y > 0 ? 1 : -1);  // down or right: the first
    return;
  }
  const Vec2 from = focused_->WorldRect().centre;
  Element* best = nullptr;
  float bestScore = 0;
  for (Element* candidate : Focusables()) {
    const Vec2 offset = candidate->WorldRect().centre - from;
    const float ahead = offset.x * direction.x + offset.y * direction.y;
    if (ahead <= 1) continue;
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  if (best) focused_ = best;
  focusVisible_ = true;
}

ButtonState Engine::StateOf(const Element& element) const {
  const Button* button = element.FindButton();
  if (!button || !button->interactable) return ButtonState::Disabled;
  if (held_ == &element && hovered_ == &element) return ButtonState::Pressed;
  if (hovered_ == &element) return ButtonState::Highlighted;
  if (focusVisible_ && focused_ == &element) return ButtonState::Selected;
  return ButtonState::Normal;
}

bool Engine::CaretShown() const {
  return editing_ && ((now_ - editStart_) / kCaretBlink) % 2 == 0;
}

std::optional<TimePoint> Engine::NextCaretBlink() const {
  if (!editing_) return std::nullopt;
  return now_ + kCaretBlink - (now_ - editStart_) % kCaretBlink;
}

void Engine::LetGoOf(const Element& element) {
  for (Element** reference : {&held_, &hovered_, &focused_, &editing_})
    if (*reference == &element) *reference = nullptr;
}

}  // namespace engine
