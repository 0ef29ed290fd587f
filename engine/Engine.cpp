#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Input keeps the engine awake for a moment, so that what it sets moving (a slide, a fade)
// is drawn frame by frame; after that the engine sleeps until a timer or new input.
constexpr Duration kAwakeAfterActivity = Milliseconds(500);
constexpr Duration kCaretBlink = Milliseconds(530);
constexpr float kDisabledTextAlpha = 0.45f;
constexpr float kInputPadding = 12;  // design units between a field's edge and its text

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Calls visit(element) on the tree in drawing order; a false return skips the subtree.
template <class Visit>
void Walk(Element& element, Visit& visit) {
  if (!visit(element)) return;
  for (const auto& child : element.Children()) Walk(*child, visit);
}

// The same in the opposite order, children before their parent, the last child first.
template <class Visit>
bool WalkBackwards(Element& element, Visit& visit) {
  if (!element.Shown() || element.Destroyed()) return false;
  const auto& children = element.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (WalkBackwards(**child, visit)) return true;
  return visit(element);
}

bool TakesPointer(Element& element) {
  Image* image = element.FindImage();
  return element.FindButton() || element.FindInput() || (image && image->blocksPointer);
}

std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

Color Clamped(Color c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

Engine::Engine(Services services)
    : services_(std::move(services)),
      scheduler_([this](const std::exception_ptr& error) { ReportError(Describe(error)); }) {}

// Objects go before the scheduler and the services they use.
Engine::~Engine() {
  overlays_.clear();
  screens_.clear();
  kept_.clear();
}

void Engine::RegisterScreen(std::string name, ScreenSetup setup) {
  setups_[std::move(name)] = std::move(setup);
}

void Engine::LoadScreen(const std::string& name) {
  if (!setups_.count(name)) throw std::logic_error("no screen named \"" + name + "\"");
  requests_.push_back({Request::Kind::InPlace, name});
}

void Engine::LoadScreenOnTop(const std::string& name) {
  if (!setups_.count(name)) throw std::logic_error("no screen named \"" + name + "\"");
  requests_.push_back({Request::Kind::OnTop, name});
}

void Engine::UnloadScreen(const std::string& name) {
  requests_.push_back({Request::Kind::Unload, name});
}

std::vector<std::string> Engine::LoadedScreens() const {
  std::vector<std::string> names;
  for (const auto& screen : screens_) names.push_back(screen->Name());
  return names;
}

void Engine::KeepAcrossLoads(Element& root) {
  if (root.Parent()) throw std::logic_error("only a root element can be kept: " + root.Name());
  root.kept_ = true;
}

void Engine::Destroy(Element& element) {
  MarkDestroyed(element);
  sweepNeeded_ = true;
}

void Engine::MarkDestroyed(Element& element) {
  element.destroyed_ = true;
  for (const auto& behaviour : element.behaviours_) behaviour->CancelOperations();
  for (Element** reference : {&held_, &hovered_, &focused_, &editing_})
    if (*reference == &element) *reference = nullptr;
  for (const auto& child : element.children_) MarkDestroyed(*child);
}

template <class Visit>
void Engine::WalkEveryTree(Visit&& visit) const {
  for (const auto& root : kept_) Walk(*root, visit);
  for (const auto& screen : screens_)
    for (const auto& root : screen->roots_) Walk(*root, visit);
  for (const auto& root : overlays_) Walk(*root, visit);
}

Element* Engine::Find(std::string_view name, Search search) const {
  Element* found = nullptr;
  auto visit = [&](Element& e) {
    if (found || e.Destroyed() || (search == Search::Shown && !e.Shown())) return false;
    if (e.Name() == name) found = &e;
    return !found;
  };
  WalkEveryTree(visit);
  return found;
}

Element& Engine::Get(std::string_view name) const {
  if (Element* found = Find(name)) return *found;
  throw std::logic_error("no shown element named \"" + std::string(name) + "\"");
}

Element& Engine::AddOverlay(std::string name) {
  overlays_.push_back(std::make_unique<Element>(*this, std::move(name), nullptr));
  return *overlays_.back();
}

AdNetwork& Engine::Ads() const {
  if (!ads_) throw std::logic_error("no ad network was given to the engine");
  return *ads_;
}

void Engine::Guard(const Element& element, const char* step,
                   const std::function<void()>& call) const {
  try {
    call();
  } catch (const std::exception& e) {
    ReportError(std::string(step) + " of \"" + element.Name() + "\": " + e.what());
  }
}

// ---- The frame --------------------------------------------------------------------------

void Engine::RunFrame() {
  // 1. The clock. After a time of rest the first frame counts as one frame's length, so
  //    nothing that starts moving in it jumps ahead by the time the engine slept.
  const TimePoint previous = now_;
  now_ = services_.clock.Now();
  const Duration elapsed = started_ ? now_ - previous : Duration{0};
  const Duration counted = idleBefore_ ? std::min(elapsed, kFrameInterval) : elapsed;
  frameSeconds_ = std::chrono::duration<float>(counted).count();
  started_ = true;
  ++frameCount_;
  scheduler_.SetNow(now_);
  backKeyDown_ = false;

  // 2. Input.
  const std::vector<InputEvent> input = std::exchange(input_, {});
  for (const InputEvent& event : input) TakeInput(event);

  // 3. Timed operations.
  scheduler_.ResumeDue();

  // 4. Per-frame operations, over a list taken before the first call: what a call adds
  //    starts next frame, what it destroys is skipped. The quit steps come after all of them,
  //    so they see what the frame's last operations did.
  for (Behaviour* behaviour : LiveBehaviours())
    if (!behaviour->Object().Destroyed())
      Guard(behaviour->Object(), "frame", [behaviour] { behaviour->OnFrame(); });
  if (quitRequested_ && !quitStepsRun_) {
    quitStepsRun_ = true;
    for (Behaviour* behaviour : LiveBehaviours())
      if (!behaviour->Object().Destroyed())
        Guard(behaviour->Object(), "quit", [behaviour] { behaviour->OnQuit(); });
  }

  // 5. The fixed point.
  ApplyRequests();

  // 6. Tints.
  UpdateTints();
  const std::optional<TimePoint> wake = NextWake();
  idleBefore_ = !wake || *wake > now_ + kFrameInterval;
}

std::vector<Behaviour*> Engine::LiveBehaviours() const {
  std::vector<Behaviour*> live;
  auto collect = [&](Element& e) {
    if (e.Destroyed()) return false;
    for (const auto& behaviour : e.Behaviours())
      if (behaviour->started_) live.push_back(behaviour.get());
    return true;
  };
  WalkEveryTree(collect);
  return live;
}

void Engine::ApplyRequests() {
  const std::vector<Request> requests = std::exchange(requests_, {});
  for (const Request& request : requests) {
    lastActivity_ = now_;
    switch (request.kind) {
      case Request::Kind::InPlace: {
        for (const auto& screen : screens_) DiscardScreen(*screen);
        screens_.clear();
        BuildScreen(request.name);
        break;
      }
      case Request::Kind::OnTop:
        BuildScreen(request.name);
        break;
      case Request::Kind::Unload:
        for (const auto& screen : screens_)
          if (screen->Name() == request.name) DiscardScreen(*screen);
        std::erase_if(screens_, [&](const auto& screen) { return screen->Name() == request.name; });
        break;
    }
  }
  StartFreshBehaviours();  // any attached outside a screen's set-up
  if (sweepNeeded_) Sweep();
}

void Engine::BuildScreen(const std::string& name) {
  auto screen = std::make_unique<Screen>(*this, name);
  try {
    setups_.at(name)(*screen);
  } catch (const std::exception& e) {
    ReportError("set-up of screen \"" + name + "\": " + e.what());
    for (const auto& root : screen->roots_) MarkDestroyed(*root);
    return;
  }
  screens_.push_back(std::move(screen));
  StartFreshBehaviours();
}

void Engine::StartFreshBehaviours() {
  const std::vector<Behaviour*> fresh = std::exchange(fresh_, {});
  for (Behaviour* behaviour : fresh) {
    if (behaviour->Object().Destroyed()) continue;
    behaviour->created_ = true;
    Guard(behaviour->Object(), "creation", [behaviour] { behaviour->OnCreate(); });
  }
  for (Behaviour* behaviour : fresh) {
    if (behaviour->Object().Destroyed()) continue;
    behaviour->started_ = true;
    Guard(behaviour->Object(), "start", [behaviour] { behaviour->OnStart(); });
  }
}

// Unloading a screen destroys its objects; a root marked to be kept moves to the kept ones.
void Engine::DiscardScreen(Screen& screen) {
  for (auto& root : screen.roots_) {
    if (root->kept_ && !root->Destroyed()) {
      kept_.push_back(std::move(root));
    } else {
      MarkDestroyed(*root);
    }
  }
  std::erase(screen.roots_, nullptr);
}

void Engine::Sweep() {
  sweepNeeded_ = false;
  const auto sweep = [](std::vector<std::unique_ptr<Element>>& list, const auto& self) -> void {
    std::erase_if(list, [](const auto& e) { return e->Destroyed(); });
    for (const auto& e : list) self(e->children_, self);
  };
  for (const auto& screen : screens_) sweep(screen->roots_, sweep);
  sweep(kept_, sweep);
  sweep(overlays_, sweep);
}

std::optional<TimePoint> Engine::NextWake() const {
  if (!input_.empty() || !requests_.empty() || tintsMoving_) return now_;
  if (now_ - lastActivity_ < kAwakeAfterActivity) return now_ + kFrameInterval;
  std::optional<TimePoint> wake = scheduler_.NextWake();
  if (editing_) {
    const TimePoint blink = now_ + kCaretBlink - (now_ - editStart_) % kCaretBlink;
    wake = wake ? std::min(*wake, blink) : blink;
  }
  return wake;
}

// ---- Input ------------------------------------------------------------------------------

void Engine::QueueInput(InputEvent event) {
  input_.push_back(std::move(event));
}

void Engine::TakeInput(const InputEvent& event) {
  lastActivity_ = now_;
  if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
    TakePointer(*pointer);
  } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
    TakeKey(*key);
  } else if (const auto* text = std::get_if<TextEvent>(&event)) {
    if (!editing_) return;
    TextInput& input = editing_->GetInput();
    for (std::size_t i = 0; i < text->text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text->text[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      const std::string character = text->text.substr(i, length);
      i += length;
      if (lead < 0x20 || lead == 0x7F) continue;  // control characters are not typed text
      if (CharacterCount(input.text) >= input.maxLength) break;
      input.text += character;
    }
  } else {
    quitRequested_ = true;
  }
}

Element* Engine::HitTest(Vec2 point) const {
  if (!kCanvasRect.Contains(point)) return nullptr;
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
  if (event.action == PointerAction::Leave) {
    hovered_ = nullptr;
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
      } else if (!backInterceptor_ || !backInterceptor_()) {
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
        while (!text.empty() && (text.back() & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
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

bool Engine::CaretShown() const {
  return editing_ && ((now_ - editStart_) / kCaretBlink) % 2 == 0;
}

// ---- Drawing ----------------------------------------------------------------------------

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
      list.push_back(
          {rect, &e,
           TextDraw{label->text, label->fontSize, label->color.WithAlpha(label->color.a * fade),
                    label->align, label->bold, label->wrap, false}});
    }
    if (const TextInput* input = e.FindInput()) {
      const bool empty = input->text.empty() && editing_ != &e;
      list.push_back({rect, &e,
                      TextDraw{empty ? input->placeholder : input->text, input->fontSize,
                               empty ? input->placeholderColor : input->textColor, TextAlign::Left,
                               false, false, editing_ == &e && CaretShown(), kInputPadding}});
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
