#pragma once

#include "engine/Engine.h"

// The walks over the engine's trees that the files of its implementation share (the frame
// and the screens, input, presentation); not for the screens themselves.
namespace engine {

// Whether the element lies wholly outside a parent that bounds its children: then neither it
// nor anything it holds is drawn, pressed or focused.
inline bool CutOff(const Element& element) {
  const Element* parent = element.Parent();
  return parent && parent->BoundsChildren() && !element.WorldRect().Overlaps(parent->WorldRect());
}

// Calls visit(element) on the tree in drawing order; a false return skips the subtree.
template <class Visit>
void Walk(Element& element, Visit& visit) {
  if (!visit(element)) return;
  for (const auto& child : element.Children()) Walk(*child, visit);
}

template <class Visit>
void Engine::WalkEveryTree(Visit&& visit) const {
  for (const auto& root : kept_) Walk(*root, visit);
  for (const auto& screen : screens_)
    for (const auto& root : screen->roots_) Walk(*root, visit);
  for (const auto& root : overlays_) Walk(*root, visit);
}

}  // namespace engine
