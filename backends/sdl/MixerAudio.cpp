#include "backends/sdl/MixerAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Report.h"

namespace backends::sdl {

namespace {

// A move sound must follow the tap at once: 512 frames at 44.1 kHz are under 12 ms.
constexpr int kFrequency = 44100;
constexpr Uint16 kBufferFrames = 512;
// Enough for every sound of a quick series of moves to be heard to its end.
constexpr std::size_t kVoices = 16;

// The sound library underneath prints every failed attempt to find a device; the game says
// once itself that it plays without sound.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The clips in the device's own format, and the ones sounding now. SDL asks for the next
// buffer from its own thread, in Mix, while the device is locked; Play adds a voice under the
// same lock.
struct MixerAudio::Clips {
  struct Voice {
    const std::vector<Uint8>* samples;
    std::size_t at = 0;
  };

  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec output{};  // the device's format, as it was opened
  // A clip that could not be read is kept empty, so it is reported only once.
  std::map<std::string, std::vector<Uint8>, std::less<>> loaded;
  std::vector<Voice> voices;

  ~Clips() {
    if (device) SDL_CloseAudioDevice(device);  // no buffer is asked for after this
  }

  static void Mix(void* self, Uint8* stream, int length) {
    static_cast<Clips*>(self)->Fill(stream, static_cast<std::size_t>(length));
  }

  // Every voice added into the buffer with SDL's own mixing, which clips the sum; a voice
  // that has come to its end is let go.
  void Fill(Uint8* stream, std::size_t length) {
    SDL_memset(stream, output.silence, length);
    for (Voice& voice : voices) {
      const std::size_t part = std::min(length, voice.samples->size() - voice.at);
      SDL_MixAudioFormat(stream, voice.samples->data() + voice.at, output.format,
                         static_cast<Uint32>(part), SDL_MIX_MAXVOLUME);
      voice.at += part;
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.at == voice.samples->size(); });
  }

  // The WAV file in the device's format, or the reason it cannot be had.
  std::string Load(const std::string& path, std::vector<Uint8>& samples) const {
    SDL_AudioSpec file;
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(path.c_str(), &file, &bytes, &size)) return SDL_GetError();
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, file.format, file.channels, file.freq,
                                         output.format, output.channels, output.freq);
    if (needed < 0) {
      SDL_FreeWAV(bytes);
      return SDL_GetError();
    }
    samples.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(convert.len_mult), 0);
    std::copy(bytes, bytes + size, samples.begin());
    SDL_FreeWAV(bytes);
    convert.buf = samples.data();
    convert.len = static_cast<int>(size);
    if (needed > 0 && SDL_ConvertAudio(&convert) != 0) return SDL_GetError();
    samples.resize(static_cast<std::size_t>(needed > 0 ? convert.len_cvt : convert.len));
    return {};
  }
};

MixerAudio::MixerAudio(std::string assetsDirectory)
    : assetsDirectory_(std::move(assetsDirectory)), clips_(std::make_unique<Clips>()) {}

bool MixerAudio::Open() {
  if (std::exchange(opened_, true)) return device_;
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Report(std::string("no sound device (") + SDL_GetError() + "); playing without sound");
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;  // the clips are mono and are spread to both
  wanted.samples = kBufferFrames;
  wanted.callback = &Clips::Mix;
  wanted.userdata = clips_.get();
  // Mono or stereo, at whatever rate the device has: the clips are converted to it.
  clips_->device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &clips_->output,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (clips_->device == 0) {
    engine::Report(std::string("no sound device (") + SDL_GetError() + "); playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = true;
  SDL_PauseAudioDevice(clips_->device, paused_ ? 1 : 0);
  return true;
}

MixerAudio::~MixerAudio() {
  if (!device_) return;
  clips_.reset();  // the device closes before the clips it plays go
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Play(const SoundClip& clip) {
  // Nothing is heard while paused; a sound held back until later would come at the wrong
  // moment, so it is dropped.
  if (!Open() || paused_ || clip.Empty()) return;
  auto found = clips_->loaded.find(clip.name);
  if (found == clips_->loaded.end()) {
    const std::string path = assetsDirectory_ + "/" + clip.name + ".wav";
    std::vector<Uint8> samples;
    if (const std::string failed = clips_->Load(path, samples); !failed.empty()) {
      engine::Report("cannot play sound \"" + clip.name + "\" (" + path + "): " + failed);
      samples.clear();
    }
    found = clips_->loaded.emplace(clip.name, std::move(samples)).first;
  }
  if (found->second.empty()) return;
  SDL_LockAudioDevice(clips_->device);
  // With every voice busy the clip is skipped: the player hears the ones already playing.
  const bool room = clips_->voices.size() < kVoices;
  if (room) clips_->voices.push_back({&found->second});
  SDL_UnlockAudioDevice(clips_->device);
  if (room) ++started_;
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) SDL_PauseAudioDevice(clips_->device, paused ? 1 : 0);
}

}  // namespace backends::sdl
