#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/Machine.h"

namespace backends::sdl {

// Sound through the device's default output, with SDL's own WAV reading and mixing: up to
// sixteen clips sound at once. Clips are read from <assets>/<name>.wav the first time they
// are played and kept in the device's format. Playing never fails: a clip that cannot be
// read is reported once on standard error and stays silent, and without a sound device the
// game plays silently, which it says once. Looking for a device can take a tenth of a second
// on a machine without one, so the device is opened after the first frame is on the screen
// (or by the first sound, if that comes earlier).
//
// An open device keeps a thread of SDL's and the sound system's stream busy even while it
// plays only silence (pausing it in SDL changes nothing), so once nothing has sounded for
// `restAfter`, the device is closed, SDL's sound stopped with it, and both are opened again
// by the next sound. The sound thread notices the quiet and calls `wake`; the game's loop
// then calls RestIfQuiet. Should the device not open again (another program may hold it),
// that sound is not heard, which the game says once, and the next sound tries again.
class MixerAudio final : public engine::Audio {
 public:
  MixerAudio(std::string assetsDirectory, std::chrono::milliseconds restAfter,
             std::function<void()> wake);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void Play(const engine::SoundClip& clip) override;
  // Pausing closes the device at once: what was sounding is cut off, not heard later.
  void SetPaused(bool paused) override;

  // Opens the sound device unless that was done already; true when there is one.
  bool Open();
  // Closes the device if the sound thread has found it quiet for long enough.
  void RestIfQuiet();
  // Whether the device is closed until the next sound, or has none.
  bool Resting() const;
  // Clips handed to the device so far: a count that does not depend on how long they last.
  std::size_t SoundsStarted() const { return started_; }

 private:
  struct Clips;
  // Opens the device, with SDL's sound under it; the reason when it cannot.
  std::string OpenDevice();
  void CloseDevice();

  std::string assetsDirectory_;
  std::unique_ptr<Clips> clips_;
  bool opened_ = false;        // the first look for a device was made
  bool device_ = false;        // there is a device to play on, open now or resting
  bool reopenFailed_ = false;  // the device did not open again once, which was said
  bool paused_ = false;
  std::size_t started_ = 0;
};

}  // namespace backends::sdl
