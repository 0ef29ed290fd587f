#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Accessibility.h"
#include "engine/Geometry.h"
#include "engine/Motion.h"
#include "engine/Widgets.h"

namespace engine {

class Behaviour;
class Engine;

// A screen object: a named node of a screen's tree with a rectangle on the design canvas,
// optional parts (button, image, text label, text input, sound player) and the behaviours
// attached to it.
//
// Layout. Every element has a size and its centre is its position. Its position in its
// parent is the anchored position measured from an anchor point of the parent's rectangle
// (anchor (0.5, 0.5), the default, is the parent's centre; (0, 0) its bottom-left corner,
// (1, 1) its top-right corner), plus a z that plays no part in drawing:
//   LocalPosition = (Anchor - (0.5, 0.5)) * parent size + AnchoredPosition, z.
// The world position is the parent's world position plus the local position; the parent of
// a screen's root elements is the canvas (Engine::Canvas), centred on the world's origin. An
// element that fills its parent always has its parent's size, so a root that does covers the
// canvas whatever the output's shape.
//
// Drawing order: screens from the bottom to the top one, each tree parent first, children
// in the order they were added. Hiding an element hides its subtree; a hidden element
// draws nothing, takes no presses and is not found by name. An element that bounds its
// children shows none that lies wholly outside it: such a child, and all it holds, is not
// drawn, pressed or focused (it is still found by name), as an element outside the canvas.
class Element {
 public:
  Element(Engine& engine, std::string name, Element* parent);
  ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& Name() const { return name_; }
  // Unique among every element the engine has made, for as long as it runs.
  std::uint64_t Id() const { return id_; }
  Element* Parent() const { return parent_; }
  Engine& GetEngine() const { return *engine_; }

  Element& AddChild(std::string name);
  const std::vector<std::unique_ptr<Element>>& Children() const { return children_; }

  bool Shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  // Destroyed elements get no further calls and are swept at the end of the frame.
  bool Destroyed() const { return destroyed_; }

  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor) { anchor_ = anchor; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec2 Size() const;
  void SetSize(Vec2 size) { size_ = size; }
  bool FillsParent() const { return fillsParent_; }
  void SetFillsParent(bool fills) { fillsParent_ = fills; }
  bool BoundsChildren() const { return boundsChildren_; }
  void SetBoundsChildren(bool bounds) { boundsChildren_ = bounds; }
  Rect WorldRect() const;

  // How it is drawn, and what is on it (Motion.h): from this frame on, with a look that
  // changes by `tweens`, one after another on the engine's clock; a new call replaces what ran
  // before. Nothing else of the element changes. Where the player asks for reduced motion it is
  // drawn at once as the last tween ends.
  void Animate(std::vector<Tween> tweens);
  // Its own look now, without its parents'.
  Look DrawnLook() const;
  bool Animating() const;

  // Parts. The Get forms are for elements that must carry the part; they throw
  // std::logic_error naming the element when it does not.
  Button& AddButton();
  Button* FindButton() { return button_ ? &*button_ : nullptr; }
  const Button* FindButton() const { return button_ ? &*button_ : nullptr; }
  Button& GetButton() { return Require(button_, "a button"); }
  Image& AddImage();
  Image* FindImage() { return image_ ? &*image_ : nullptr; }
  const Image* FindImage() const { return image_ ? &*image_ : nullptr; }
  Image& GetImage() { return Require(image_, "an image"); }
  TextLabel& AddText();
  TextLabel* FindText() { return text_ ? &*text_ : nullptr; }
  const TextLabel* FindText() const { return text_ ? &*text_ : nullptr; }
  TextLabel& GetText() { return Require(text_, "a text label"); }
  TextInput& AddInput();
  TextInput* FindInput() { return input_ ? &*input_ : nullptr; }
  const TextInput* FindInput() const { return input_ ? &*input_ : nullptr; }
  TextInput& GetInput() { return Require(input_, "a text input"); }
  SoundPlayer& AddSoundPlayer();
  SoundPlayer& GetSoundPlayer() { return Require(soundPlayer_, "a sound player"); }
  // What a screen reader is told of it, beside what its other parts say (Accessibility.h).
  Accessible& Accessibility() { return accessible_; }
  const Accessible& Accessibility() const { return accessible_; }

  // Behaviours are constructed here and get their creation step when their screen's
  // objects have all been made.
  template <class B, class... Args>
  B& AddBehaviour(Args&&... args);
  template <class B>
  B* FindBehaviour() const;
  template <class B>
  B& GetBehaviour() const;
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

 private:
  friend class Engine;

  template <class Part>
  Part& Require(std::optional<Part>& part, const char* what) {
    if (!part) throw std::logic_error("element \"" + name_ + "\" has no " + what);
    return *part;
  }
  void Attach(Behaviour& behaviour);
  Vec2 ParentSize() const;

  Engine* engine_;
  std::uint64_t id_;
  std::string name_;
  Element* parent_;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool shown_ = true;
  bool destroyed_ = false;
  bool kept_ = false;
  Vec2 anchor_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  float z_ = 0;
  Vec2 size_{100, 100};
  Motion motion_;
  bool fillsParent_ = false;
  bool boundsChildren_ = false;
  std::optional<Button> button_;
  std::optional<Image> image_;
  std::optional<TextLabel> text_;
  std::optional<TextInput> input_;
  std::optional<SoundPlayer> soundPlayer_;
  Accessible accessible_;
};

// A screen: its name and the roots of its tree, built by the screen's set-up function.
class Screen {
 public:
  Screen(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  Engine& GetEngine() const { return *engine_; }
  Element& AddRoot(std::string name);

 private:
  friend class Engine;
  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<Element>> roots_;
};

}  // namespace engine

#include "engine/Behaviour.h"

namespace engine {

template <class B, class... Args>
B& Element::AddBehaviour(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, B>);
  auto behaviour = std::make_unique<B>(std::forward<Args>(args)...);
  B& added = *behaviour;
  behaviours_.push_back(std::move(behaviour));
  Attach(added);
  return added;
}

template <class B>
B* Element::FindBehaviour() const {
  for (const auto& behaviour : behaviours_)
    if (auto* found = dynamic_cast<B*>(behaviour.get())) return found;
  return nullptr;
}

template <class B>
B& Element::GetBehaviour() const {
  if (B* found = FindBehaviour<B>()) return *found;
  throw std::logic_error("element \"" + name_ + "\" has no such behaviour");
}

}  // namespace engine
