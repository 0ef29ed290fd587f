#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/Services.h"

namespace backends::sdl {

using engine::Audio;
using engine::SoundClip;

// Sound through the device's default output, with SDL's own WAV reading and mixing: up to
// sixteen clips sound at once. Clips are read from <assets>/<name>.wav the first time they
// are played and kept in the device's format. Playing never fails: a clip that cannot be
// read is reported once on standard error and stays silent, and without a sound device the
// game plays silently, which it says once. Looking for a device can take a tenth of a second
// on a machine without one, so the device is opened after the first frame is on the screen
// (or by the first sound, if that comes earlier).
class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(std::string assetsDirectory);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Play(const SoundClip& clip) override;
  void SetPaused(bool paused) override;

  // Opens the sound device unless that was done already; true when there is one.
  bool Open();
  // Clips handed to the device so far: a count that does not depend on how long they last.
  std::size_t SoundsStarted() const { return started_; }

 private:
  struct Clips;
  std::string assetsDirectory_;
  std::unique_ptr<Clips> clips_;
  bool opened_ = false;
  bool device_ = false;
  bool paused_ = false;
  std::size_t started_ = 0;
};

}  // namespace backends::sdl
