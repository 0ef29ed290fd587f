#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Element.h"
#include "engine/Input.h"
#include "engine/Language.h"
#include "engine/Letterbox.h"
#include "engine/Machine.h"
#include "engine/Operation.h"

namespace engine {

class AdNetwork;

// Frames never come closer together than this, however much is moving: 60 a second.
inline constexpr Duration kFrameInterval = std::chrono::microseconds(16667);

// A change of screens fades for this long where motion is not reduced: what was shown fades
// out in the first half, what is shown now fades in in the second.
inline constexpr Duration kScreenFade = Milliseconds(200);

// The engine: screens and their objects, the frame, input, timed operations.
//
// A frame, and the only place where its order is decided, is RunFrame():
//   1. the clock is read once: the frame's time and duration;
//   2. input, in the order it came: pointer presses, keys, typed text;
//   3. timed operations whose wait has ended, earliest first;
//   4. the per-frame operation of every live behaviour: kept objects first, then the
//      screens from the bottom to the top one, each tree parent first;
//   5. the fixed point: requested unloads and loads are applied in the order they were
//      asked for (each new screen's objects get their creation steps, then their start
//      steps), then destroyed objects are swept; in the frame in which quitting was asked
//      for (by then, however late in the frame), an edit under way is ended and the quit
//      step of every live behaviour runs, in the order of step 4; likewise, in a frame in
//      which the game is suspended, the edit ends and every suspend step runs;
//   6. button tints move towards the colours of their states, and the engine notes whether
//      anything drawn is still on its way (an element's look, a change of screens fading).
// A backend draws BuildDrawList() after each frame. So a flag set by a press is seen by the
// per-frame operations of the same frame, a screen asked for in a frame shows at the end of
// it, and a wait of 200 ms started at time t goes on in the first frame at or after t + 200.
// What moves only in the drawing (looks, fades) never changes when anything of that happens.
class Engine {
 public:
  using ScreenSetup = std::function<void(Screen&)>;

  explicit Engine(Machine machine);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Screens. Loads and unloads are requests, applied at the frame's fixed point.
  void RegisterScreen(std::string name, ScreenSetup setup);
  void LoadScreen(const std::string& name);  // in place of all loaded screens
  void LoadScreenOnTop(const std::string& name);
  void UnloadScreen(const std::string& name);
  std::vector<std::string> LoadedScreens() const;  // from the bottom to the top one

  // Objects. A root element marked to be kept survives every later screen load.
  void KeepAcrossLoads(Element& root);
  void Destroy(Element& element);
  // The first shown element of that name among the kept objects, the loaded screens (bottom
  // to top) and the overlays; Get throws std::logic_error naming what is missing.
  enum class Search { Shown, IncludingHidden };
  Element* Find(std::string_view name, Search search = Search::Shown) const;
  Element& Get(std::string_view name) const;
  // A root drawn above every screen that no screen load touches (the ads live there).
  Element& AddOverlay(std::string name);

  // The frame.
  void RunFrame();
  TimePoint Now() const { return now_; }
  float FrameSeconds() const { return frameSeconds_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  // When the next frame is wanted if no input comes: soon while anything moves (the last
  // frame took input, went on with a timed operation, loaded or unloaded a screen, or changed
  // what is shown; tints, looks or a change of screens are fading), at the next timed operation's
  // wake time or the caret's next blink otherwise; nothing when all is still. So the engine rests
  // one frame after the last one that did anything.
  std::optional<TimePoint> NextWake() const;
  bool BackKeyDown() const { return backKeyDown_; }
  // Asked first when the back key goes down, the one added last first (what lies on top);
  // the first that returns true keeps the key from the game (a full-screen ad closes instead,
  // or a note at the foot of the screen goes away).
  void AddBackInterceptor(std::function<bool()> intercept) {
    backInterceptors_.push_back(std::move(intercept));
  }
  // The game ends after the frame in which it is asked to, once every behaviour's quit step
  // has run.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The game may be ended from now on without another call (its page was put in the
  // background): in the next frame every behaviour's suspend step runs.
  void Suspend() { suspendRequested_ = true; }

  // Input, taken in the next frame.
  void QueueInput(InputEvent event);
  // The element that takes a press at this point: the topmost shown element there with a
  // button, a text input or an image that blocks the pointer.
  Element* HitTest(Vec2 point) const;
  Element* KeyboardFocus() const { return FocusAlive(focused_) ? focused_ : nullptr; }
  bool FocusVisible() const { return focusVisible_; }
  Element* EditingInput() const { return editing_; }
  ButtonState StateOf(const Element& element) const;

  // The output the frames are shown on: a backend tells its size and insets before each frame,
  // and the canvas takes its shape (Letterbox.h); until then it is the design size. The
  // screens lay themselves out on Canvas(), keeping what matters inside SafeArea().
  void SetOutput(int width, int height, Insets safe = {}) {
    view_ = Letterbox(width, height, safe);
  }
  const Letterbox& View() const { return view_; }
  Rect Canvas() const { return view_.World(); }
  Rect SafeArea() const { return view_.SafeArea(); }

  // Drawing. A change of screens fades where motion is not reduced: what the screens showed on
  // their backdrop (the last opaque fill of the whole canvas) fades out, then what they show
  // now fades in; a screen loaded on top rises into place and one unloaded sinks away. Only the
  // drawing fades: the new screen is there, and takes input, from the frame it is loaded in.
  DrawList BuildDrawList() const;

  // Pictures the screens may show later in places they know now (the marks of a line that wins
  // the game under way, on each cell), for a backend that makes a picture for the size it is
  // shown at: it makes them while the game is still, not in the frame that first shows them.
  // The last list given replaces the one before; the backend takes it.
  void ShowLater(std::vector<PictureLater> pictures) { later_ = std::move(pictures); }
  std::vector<PictureLater> TakeShownLater() { return std::exchange(later_, {}); }

  // Where the player asks for reduced motion (the backend tells), nothing moves that only
  // moves to please the eye: looks jump to where they end, screens change without a fade, and
  // the screens' own slides are plain changes of state.
  void SetReducedMotion(bool reduced);
  bool ReducedMotion() const { return reducedMotion_; }

  // What a screen reader is told (Accessibility.cpp), for a backend to pass on after each
  // frame. The tree is made from the same elements the frame draws: every one drawn on the
  // canvas that says something, but for what lies wholly under an opaque fill drawn after it
  // or under a dialog, which is out of sight or out of reach.
  AccessibleTree BuildAccessibleTree() const;
  // Says `text` to the player's screen reader once it has said what it is saying (a move, a
  // result). The backend takes what was said since it last took it; a backend without a
  // screen reader never does, and only the last few are kept.
  void Announce(std::string text);
  std::vector<std::string> TakeAnnouncements() { return std::exchange(announcements_, {}); }

  // What the machine offers.
  Audio& GetAudio() const { return machine_.audio; }
  Files& GetFiles() const { return machine_.files; }
  const std::string& DataDirectory() const { return machine_.dataDirectory; }
  void OpenUrl(const std::string& address, Browser::Failed failed) {
    machine_.browser.Open(address, std::move(failed));
  }
  int RandomRange(int lo, int hi) { return machine_.random.Range(lo, hi); }
  Scheduler& GetScheduler() { return scheduler_; }
  AdNetwork& Ads() const;
  void SetAdNetwork(AdNetwork& network) { ads_ = &network; }
  // The player's language, which every screen's texts go through; English until the program
  // sets the one its backend found, before the first screen is built.
  const Language& GetLanguage() const { return language_; }
  void SetLanguage(Language language) { language_ = std::move(language); }

 private:
  friend class Element;

  struct Request {
    enum class Kind { InPlace, OnTop, Unload } kind;
    std::string name;
  };

  // The frame, the screens' lifetime and lookup (Engine.cpp).
  // Every element of the kept objects, the screens (bottom to top) and the overlays, in
  // drawing order; a false return from visit skips the element's subtree (Walk.h).
  template <class Visit>
  void WalkEveryTree(Visit&& visit) const;
  void ApplyRequests();
  void BuildScreen(const std::string& name);
  void StartFreshBehaviours();
  void DiscardScreen(Screen& screen);
  void Sweep();
  std::vector<Behaviour*> LiveBehaviours() const;
  void MarkDestroyed(Element& element);
  void Guard(const Element& element, const char* step, const std::function<void()>& call) const;

  // Input, focus and text editing (InputRouter.cpp).
  void TakeInput(const InputEvent& event);
  void TakePointer(const PointerEvent& event);
  void TakeKey(const KeyEvent& event);
  void Press(Element& element);
  void BeginEdit(Element& element);
  void EndEdit();
  std::vector<Element*> Focusables() const;
  void MoveFocusInOrder(int step);
  void MoveFocusToward(Vec2 direction);
  bool FocusAlive(Element* element) const;
  bool CaretShown() const;
  std::optional<TimePoint> NextCaretBlink() const;  // nothing unless a text is being edited
  void LetGoOf(const Element& element);             // it is going: no input refers to it

  // Tints, fades and the draw list (Presentation.cpp).
  // A change of screens as it fades: what the screens showed on their backdrop before it, and
  // whether the screens it brought lie on top (they rise), went (they sink) or took the place
  // of the others.
  struct Fade {
    DrawList leaving;
    TimePoint start{};
    enum class Way { InPlace, OnTop, Unload } way = Way::InPlace;
  };
  void UpdateTints();
  void BeginFade(const std::vector<Request>& requests);
  void UpdateMotion();
  void DrawTree(const Element& element, const Placement& parent, DrawList& list) const;
  void DrawElement(const Element& element, const Placement& placement, DrawList& list) const;
  DrawList DrawScreens() const;

  // A screen reader's focus and press (Accessibility.cpp).
  void TakeAccess(const AccessEvent& event);

  Machine machine_;
  Letterbox view_{static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
  Scheduler scheduler_;  // declared before every object so that it outlives them
  AdNetwork* ads_ = nullptr;
  Language language_;
  std::map<std::string, ScreenSetup, std::less<>> setups_;
  std::vector<std::unique_ptr<Element>> kept_;
  std::vector<std::unique_ptr<Screen>> screens_;
  std::vector<std::unique_ptr<Element>> overlays_;
  std::vector<Request> requests_;
  std::vector<Behaviour*> fresh_;  // attached, creation step still to come
  bool sweepNeeded_ = false;
  std::uint64_t elementsMade_ = 0;  // the Id() of the last element made
  std::vector<std::string> announcements_;

  std::vector<InputEvent> input_;
  Element* held_ = nullptr;     // a pointer went down on its button and is still down
  Element* hovered_ = nullptr;  // the pointer is over it
  Element* focused_ = nullptr;  // keyboard focus
  Element* editing_ = nullptr;  // the text input being edited
  bool focusVisible_ = false;
  TimePoint editStart_{};

  TimePoint now_{};
  DrawList shown_;           // what the last frame showed; its element pointers are never looked at
  bool activeFrame_ = true;  // the last frame did something (NextWake)
  bool started_ = false;
  bool idleBefore_ = false;
  bool tintsMoving_ = false;
  bool reducedMotion_ = false;
  std::vector<PictureLater> later_;
  bool moving_ = false;       // a look or a fade changes what is drawn after this frame
  std::optional<Fade> fade_;  // the change of screens fading, if one is
  float frameSeconds_ = 0;
  std::uint64_t frameCount_ = 0;
  bool backKeyDown_ = false;
  std::vector<std::function<bool()>> backInterceptors_;
  bool quitRequested_ = false;
  bool quitStepsRun_ = false;
  bool suspendRequested_ = false;
};

}  // namespace engine
