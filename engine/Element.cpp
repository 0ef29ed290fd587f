/*
 * Gives elements their place in a screen's tree, and resolves their layout on demand: sizes and
 * positions are computed from the parent chain at each call, ending at the engine's canvas, so
 * nothing needs refreshing when a parent or the canvas changes. Looks are likewise worked out from
 * the engine's clock. Behaviours queue with the engine when attached and reach its services
 * through their element.
 */
#include "engine/Element.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Utf8.h"

namespace engine {

// Counting up before use makes the first id 1, which leaves 0 free for accessibility nodes that
// stand for no element.
Element::Element(Engine& engine, std::string name, Element* parent)
    : engine_(&engine), id_(++engine.elementsMade_), name_(std::move(name)), parent_(parent) {}

// Behaviours go first: their destructors may still look at the object's parts.
Element::~Element() {
  // The engine's queue holds plain pointers and this test reads through them, so it must run
  // before the behaviours are freed.
  std::erase_if(engine_->fresh_, [this](Behaviour* b) { return b->object_ == this; });
  behaviours_.clear();
  children_.clear();
}

Element& Element::AddChild(std::string name) {
  children_.push_back(std::make_unique<Element>(*engine_, std::move(name), this));
  return *children_.back();
}

Vec2 Element::ParentSize() const {
  return parent_ ? parent_->Size() : engine_->Canvas().size;
}

Vec2 Element::Size() const {
  return fillsParent_ ? ParentSize() : size_;
}

Vec3 Element::LocalPosition() const {
  const Vec2 parentSize = ParentSize();
  return {(anchor_.x - 0.5f) * parentSize.x + anchoredPosition_.x,
          (anchor_.y - 0.5f) * parentSize.y + anchoredPosition_.y, z_};
}

void Element::SetLocalPosition(Vec3 position) {
  // Taking the current offset away leaves the anchor point: with anchor x 0 in a parent 720 wide
  // it is -360, so a position of -300 is stored as 60.
  const Vec3 anchorPoint = LocalPosition() - Vec3{anchoredPosition_.x, anchoredPosition_.y, z_};
  anchoredPosition_ = {position.x - anchorPoint.x, position.y - anchorPoint.y};
  z_ = position.z;
}

Vec3 Element::WorldPosition() const {
  return parent_ ? parent_->WorldPosition() + LocalPosition() : LocalPosition();
}

void Element::SetWorldPosition(Vec3 position) {
  SetLocalPosition(parent_ ? position - parent_->WorldPosition() : position);
}

Rect Element::WorldRect() const {
  const Vec3 centre = WorldPosition();
  return {{centre.x, centre.y}, Size()};
}

void Element::Animate(std::vector<Tween> tweens) {
  motion_ = Motion(std::move(tweens), engine_->Now());
  // Without this a resting engine could sleep past the start of the motion.
  engine_->moving_ = true;  // the next frame shows it, whenever it was given
}

Look Element::DrawnLook() const {
  return engine_->ReducedMotion() ? motion_.End() : motion_.At(engine_->Now());
}

bool Element::Animating() const {
  return !engine_->ReducedMotion() && motion_.Running(engine_->Now());
}

Button& Element::AddButton() {
  return button_.emplace();
}
Image& Element::AddImage() {
  return image_.emplace();
}
TextLabel& Element::AddText() {
  return text_.emplace();
}
TextInput& Element::AddInput() {
  return input_.emplace();
}
SoundPlayer& Element::AddSoundPlayer() {
  return soundPlayer_.emplace(engine_->GetAudio());
}

// Until this runs the behaviour has no object, so its constructor must not ask for one.
void Element::Attach(Behaviour& behaviour) {
  behaviour.object_ = this;
  engine_->fresh_.push_back(&behaviour);
}

Element& Screen::AddRoot(std::string name) {
  roots_.push_back(std::make_unique<Element>(*engine_, std::move(name), nullptr));
  return *roots_.back();
}

Engine& Behaviour::GetEngine() const {
  return object_->GetEngine();
}

Scheduler& Behaviour::OperationScheduler() {
  return GetEngine().GetScheduler();
}

void Behaviour::KeepObjectAcrossLoads() {
  GetEngine().KeepAcrossLoads(*object_);
}

// Only marks the object and its subtree; the memory stays until the engine sweeps.
void Behaviour::DestroyObject() {
  GetEngine().Destroy(*object_);
}

bool TextInput::Full() const {
  return utf8::CountClusters(text) >= maxLength;
}

void SoundPlayer::Play() {
  audio_->Play(clip);
}

}  // namespace engine
