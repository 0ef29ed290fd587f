#include "backends/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <map>
#include <string>
#include <utility>

#include "engine/Report.h"

namespace backends::sdl {

namespace {

// A move sound must follow the tap at once: 512 frames at 44.1 kHz are under 12 ms.
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 512;
// Enough for every sound of a quick series of moves to be heard to its end.
constexpr int kChannels = 16;

// The sound library underneath prints every failed attempt to find a device; the game says
// once itself that it plays without sound.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct MixerAudio::Clips {
  // A clip that could not be read is kept as nullptr, so it is reported only once.
  std::map<std::string, Mix_Chunk*, std::less<>> loaded;

  ~Clips() {
    for (const auto& [name, chunk] : loaded)
      if (chunk) Mix_FreeChunk(chunk);
  }
};

MixerAudio::MixerAudio(std::string assetsDirectory)
    : assetsDirectory_(std::move(assetsDirectory)), clips_(std::make_unique<Clips>()) {}

bool MixerAudio::Open() {
  if (std::exchange(opened_, true)) return device_;
  snd_lib_error_set_handler(QuietAlsa);
  // Mono or stereo, whichever the device has: the clips are mono and are spread to both.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    engine::Report(std::string("no sound device (") + Mix_GetError() + "); playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = true;
  Mix_AllocateChannels(kChannels);
  return true;
}

MixerAudio::~MixerAudio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  clips_.reset();  // chunks go before the device they were made for
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Play(const SoundClip& clip) {
  // Nothing is heard while paused; a sound held back until later would come at the wrong
  // moment, so it is dropped.
  if (!Open() || paused_ || clip.Empty()) return;
  auto found = clips_->loaded.find(clip.name);
  if (found == clips_->loaded.end()) {
    const std::string path = assetsDirectory_ + "/" + clip.name + ".wav";
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
      engine::Report("cannot play sound \"" + clip.name + "\" (" + path + "): " + Mix_GetError());
    found = clips_->loaded.emplace(clip.name, chunk).first;
  }
  // With every channel busy the clip is skipped: the player hears the ones already playing.
  if (found->second && Mix_PlayChannel(-1, found->second, 0) >= 0) ++started_;
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (!device_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace backends::sdl
