#include "backends/sdl/MixerAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Report.h"

namespace backends::sdl {

using engine::Audio;
using engine::SoundClip;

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
  SDL_AudioSpec output{};  // the device's format, as it was last opened
  // A clip that could not be read is kept empty, so it is reported only once.
  std::map<std::string, std::vector<Uint8>, std::less<>> loaded;
  std::vector<Voice> voices;
  // The quiet, as the sound thread counts it: buffers of only silence in a row, and how many
  // make the device rest.
  std::size_t quietBuffers = 0;
  std::size_t restAfterBuffers = 1;
  std::chrono::milliseconds restAfter;
  std::function<void()> wake;
  std::atomic<bool> restWanted{false};

  static void Mix(void* self, Uint8* stream, int length) {
    static_cast<Clips*>(self)->Fill(stream, static_cast<std::size_t>(length));
  }

  // Every voice added into the buffer with SDL's own mixing, which clips the sum; a voice
  // that has come to its end is let go. Once all has been quiet long enough, the game's loop
  // is woken to let the device rest.
  void Fill(Uint8* stream, std::size_t length) {
    SDL_memset(stream, output.silence, length);
    for (Voice& voice : voices) {
      const std::size_t part = std::min(length, voice.samples->size() - voice.at);
      SDL_MixAudioFormat(stream, voice.samples->data() + voice.at, output.format,
                         static_cast<Uint32>(part), SDL_MIX_MAXVOLUME);
      voice.at += part;
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.at == voice.samples->size(); });
    if (!voices.empty()) {
      quietBuffers = 0;
    } else if (++quietBuffers == restAfterBuffers) {
      restWanted = true;
      wake();
    }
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

MixerAudio::MixerAudio(std::string assetsDirectory, std::chrono::milliseconds restAfter,
                       std::function<void()> wake)
    : assetsDirectory_(std::move(assetsDirectory)), clips_(std::make_unique<Clips>()) {
  clips_->restAfter = restAfter;
  clips_->wake = std::move(wake);
}

bool MixerAudio::Open() {
  if (std::exchange(opened_, true)) return device_;
  snd_lib_error_set_handler(QuietAlsa);
  if (const std::string failed = OpenDevice(); !failed.empty()) {
    engine::Report("no sound device (" + failed + "); playing without sound");
    return false;
  }
  device_ = true;
  if (paused_) CloseDevice();
  return true;
}

// SDL's sound is started only while a device is open: some of its drivers keep a thread of
// their own awake as long as it runs (ALSA's looks for new devices ten times a second), also
// where no device opens at all.
std::string MixerAudio::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;  // the clips are mono and are spread to both
  wanted.samples = kBufferFrames;
  wanted.callback = &Clips::Mix;
  wanted.userdata = clips_.get();
  const SDL_AudioSpec before = clips_->output;
  // Mono or stereo, at whatever rate the device has: the clips are converted to it.
  clips_->device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &clips_->output,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (clips_->device == 0) {
    std::string failed = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  // Opened again in another format, the device needs the clips converted afresh.
  if (before.freq != clips_->output.freq || before.channels != clips_->output.channels ||
      before.format != clips_->output.format)
    clips_->loaded.clear();
  const auto buffers = clips_->restAfter.count() * clips_->output.freq / 1000 /
                       std::max<std::int64_t>(1, clips_->output.samples);
  clips_->restAfterBuffers = static_cast<std::size_t>(std::max<std::int64_t>(1, buffers));
  SDL_PauseAudioDevice(clips_->device, 0);
  return {};
}

void MixerAudio::CloseDevice() {
  SDL_CloseAudioDevice(clips_->device);  // its thread has ended when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  clips_->device = 0;
  clips_->voices.clear();
  clips_->quietBuffers = 0;
  clips_->restWanted = false;
}

MixerAudio::~MixerAudio() {
  if (clips_->device) CloseDevice();  // before the clips it plays go
}

void MixerAudio::Play(const SoundClip& clip) {
  // Nothing is heard while paused; a sound held back until later would come at the wrong
  // moment, so it is dropped.
  if (!Open() || paused_ || clip.Empty()) return;
  // A device that another program has taken meanwhile may be free again by the next sound.
  if (!clips_->device) {
    if (const std::string failed = OpenDevice(); !failed.empty()) {
      if (!std::exchange(reopenFailed_, true))
        engine::Report("the sound device cannot be opened again (" + failed +
                       "); trying again at each sound");
      return;
    }
  }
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
  clips_->quietBuffers = 0;
  SDL_UnlockAudioDevice(clips_->device);
  if (room) ++started_;
}

void MixerAudio::SetPaused(bool paused) {
  paused_ = paused;
  if (paused && clips_->device) CloseDevice();
}

void MixerAudio::RestIfQuiet() {
  if (!clips_->restWanted.exchange(false) || !clips_->device) return;
  SDL_LockAudioDevice(clips_->device);
  const bool quiet = clips_->voices.empty();
  SDL_UnlockAudioDevice(clips_->device);
  if (quiet) CloseDevice();
}

bool MixerAudio::Resting() const {
  return clips_->device == 0;
}

}  // namespace backends::sdl
