#pragma once

#include <string>

namespace engine {

// A picture by its asset name ("pictures/tick" stands for assets/pictures/tick.svg). The
// backend that draws loads and rasterises it; the headless one needs only its identity.
// An empty name is no picture.
struct Picture {
  std::string name;
  bool Empty() const { return name.empty(); }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// A sound clip by its asset name ("sounds/place-first" for assets/sounds/place-first.wav).
struct SoundClip {
  std::string name;
  bool Empty() const { return name.empty(); }
  friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

}  // namespace engine
