#include "engine/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/Report.h"
#include "engine/Walk.h"

namespace engine {

Engine::Engine(Machine machine)
    : machine_(std::move(machine)),
      scheduler_([](const std::exception_ptr& error) { Report(Describe(error)); }) {}

// Objects go before the scheduler and the parts of the machine they use.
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
  LetGoOf(element);
  for (const auto& child : element.children_) MarkDestroyed(*child);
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
  } catch (...) {  // whatever its kind: a behaviour's failure never ends the game
    Report(std::string(step) + " of \"" + element.Name() +
           "\": " + Describe(std::current_exception()));
  }
}

// ---- The frame --------------------------------------------------------------------------

void Engine::RunFrame() {
  // 1. The clock. After a time of rest the first frame counts as one frame's length, so
  //    nothing that starts moving in it jumps ahead by the time the engine slept.
  const TimePoint previous = now_;
  now_ = machine_.clock.Now();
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
  bool active = !input.empty();

  // 3. Timed operations.
  const std::optional<TimePoint> due = scheduler_.NextWake();
  active = active || (due && *due <= now_);
  scheduler_.ResumeDue();

  // 4. Per-frame operations, over a list taken before the first call: what a call adds
  //    starts next frame, what it destroys is skipped.
  for (Behaviour* behaviour : LiveBehaviours())
    if (!behaviour->Object().Destroyed())
      Guard(behaviour->Object(), "frame", [behaviour] { behaviour->OnFrame(); });

  // 5. The fixed point, then the quit steps: after everything in the frame that can ask to
  //    quit (a screen's set-up and its creation and start steps too), so that they see what
  //    the frame's last operations did and a backend that stops once quitting is asked for
  //    never stops before they have run.
  active = active || !requests_.empty();
  ApplyRequests();
  if (quitRequested_ && !quitStepsRun_) {
    quitStepsRun_ = true;
    // A text being typed counts as typed: its edit ends first, as a press elsewhere would.
    if (editing_) EndEdit();
    for (Behaviour* behaviour : LiveBehaviours())
      if (!behaviour->Object().Destroyed())
        Guard(behaviour->Object(), "quit", [behaviour] { behaviour->OnQuit(); });
  }
  if (std::exchange(suspendRequested_, false)) {
    if (editing_) EndEdit();
    for (Behaviour* behaviour : LiveBehaviours())
      if (!behaviour->Object().Destroyed())
        Guard(behaviour->Object(), "suspend", [behaviour] { behaviour->OnSuspend(); });
  }

  // 6. Tints, and whether anything drawn is still on its way.
  UpdateTints();
  UpdateMotion();

  // Whether the frame changed what is shown, for the frames to come (NextWake).
  DrawList shown = BuildDrawList();
  activeFrame_ = active || !SameLook(shown, shown_);
  shown_ = std::move(shown);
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
  if (!requests.empty()) BeginFade(requests);
  for (const Request& request : requests) {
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
  } catch (...) {
    Report("set-up of screen \"" + name + "\": " + Describe(std::current_exception()));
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
  if (!input_.empty() || !requests_.empty() || tintsMoving_ || moving_) return now_;
  // A frame that did something may have set something going that the next frame shows (a
  // slide, a flag a behaviour reads in its next frame): one more frame comes after it.
  if (activeFrame_) return now_ + kFrameInterval;
  const std::optional<TimePoint> wake = scheduler_.NextWake();
  const std::optional<TimePoint> blink = NextCaretBlink();
  if (wake && blink) return std::min(*wake, *blink);
  return wake ? wake : blink;
}

}  // namespace engine
