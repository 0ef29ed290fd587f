// Sound through SDL's own audio: on the dummy driver the tests set, on SDL's disk driver
// (which writes what the device would play to a file), on ALSA, and with no device at all;
// the device resting while the game is quiet.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

#include "SdlGame.h"
#include "engine/Report.h"
#include "support/TempFolder.h"

namespace {

using namespace sdltest;
using engine::SoundClip;

int Occurrences(const std::string& text, std::string_view what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The threads of SDL's sound looked for: the one that asks for the buffers of an open
// device, and the one of its ALSA driver that looks for new devices ten times a second.
constexpr std::string_view kSoundThread = "SDLAudio";
constexpr std::string_view kAlsaThread = "SDLHotplugALSA";

enum class Thread { Runs, Gone };

// Whether, within a deadline, a thread of this process whose name begins with `name` runs, or
// none does: a thread just started may not have taken its name yet, and one just ended may be
// listed for a moment after it was joined.
bool ThreadComesTo(std::string_view name, Thread wanted) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    bool runs = false;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string named;
      std::getline(comm, named);
      runs = runs || named.starts_with(name);
    }
    if (runs == (wanted == Thread::Runs)) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Takes the window system's events, as the game's loop does, until the sound device rests.
bool RestsWithin(SdlGame& game, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!game.backend->GetAudio().Resting()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game.backend->PumpEvents([](engine::InputEvent) {});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Whether, within a deadline, an event of the game's own is in the window system's queue
// (looked at without taking anything from it), as one that wakes the loop's wait.
bool GameEventQueuedWithin(std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT) < 1) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(Audio, PlaysClipsAndReportsAMissingOneOnce) {
  SdlGame game;
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());

  game.TakeReported();
  audio.Play(SoundClip{"sounds/place-first"});
  audio.Play(SoundClip{"sounds/no-such-sound"});
  audio.Play(SoundClip{"sounds/no-such-sound"});
  const std::string said = game.TakeReported();
  EXPECT_EQ(audio.SoundsStarted(), 1u);
  EXPECT_EQ(Occurrences(said, "\"sounds/no-such-sound\""), 1) << said;

  audio.SetPaused(true);  // nothing is heard, nothing is kept for later
  audio.Play(SoundClip{"sounds/place-second"});
  EXPECT_EQ(audio.SoundsStarted(), 1u);
  audio.SetPaused(false);
  audio.Play(SoundClip{"sounds/place-second"});
  EXPECT_EQ(audio.SoundsStarted(), 2u);
}

// Assets with clips of their own beside the game's fonts and icons: tones, 16-bit mono at
// 44.1 kHz, of 30 s (sounds/long.wav) and of a tenth of a second (sounds/short.wav).
class ToneAssets {
 public:
  ToneAssets() {
    namespace fs = std::filesystem;
    for (const char* shared : {"fonts", "icons"})
      fs::create_directory_symlink(fs::path(TICKROW_ASSETS_DIR) / shared,
                                   fs::path(folder_.Path()) / shared);
    fs::create_directory(fs::path(folder_.Path()) / "sounds");
    Write("long", 44100u * 30);
    Write("short", 4410u);
  }
  const std::string& Path() const { return folder_.Path(); }

 private:
  void Write(const char* name, std::uint32_t samples) const {
    std::ofstream wav(
        std::filesystem::path(folder_.Path()) / "sounds" / (name + std::string(".wav")),
        std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) wav.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav << "RIFF";
    put(36 + samples * 2, 4);
    wav << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(44100 * 2, 4), put(2, 2), put(16, 2);
    wav << "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 8000 : 0x10000 - 8000, 2);
  }

  testing_support::TempFolder folder_;
};

TEST(Audio, SixteenSoundAtOnceAndMoreAreSkipped) {
  // A clip far longer than twenty plays take: the first sixteen still sound when the others
  // come.
  const ToneAssets assets;
  SdlGame game(450, 800, SdlGame::Time::Fake, assets.Path());
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());
  for (int i = 0; i < 20; ++i) audio.Play(SoundClip{"sounds/long"});
  EXPECT_EQ(audio.SoundsStarted(), 16u);
}

// An open device keeps a thread and the sound system busy: once all is quiet it rests, with
// no thread of its own, until the next sound; pausing rests it at once, cutting off what was
// sounding, which is not heard after the pause either.
TEST(Audio, TheDeviceRestsWhileQuietAndWakesForTheNextSound) {
  const ToneAssets assets;
  SdlGame game(450, 800, SdlGame::Time::Fake, assets.Path());
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());
  audio.Play(SoundClip{"sounds/short"});
  EXPECT_FALSE(audio.Resting());
  EXPECT_TRUE(ThreadComesTo(kSoundThread, Thread::Runs));
  // The game's loop sleeps until an event comes: the quiet sends one of the game's own, and
  // the next look at the events lets the device rest.
  ASSERT_TRUE(GameEventQueuedWithin(std::chrono::seconds(10)));
  EXPECT_FALSE(audio.Resting());
  game.backend->PumpEvents([](engine::InputEvent) {});
  EXPECT_TRUE(audio.Resting());
  EXPECT_TRUE(ThreadComesTo(kSoundThread, Thread::Gone));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // nor any driver's thread of its own

  audio.Play(SoundClip{"sounds/long"});
  EXPECT_FALSE(audio.Resting());
  EXPECT_TRUE(ThreadComesTo(kSoundThread, Thread::Runs));
  EXPECT_EQ(audio.SoundsStarted(), 2u);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.Resting());
  audio.SetPaused(false);
  EXPECT_TRUE(audio.Resting());
  EXPECT_TRUE(ThreadComesTo(kSoundThread, Thread::Gone));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// A device that does not open again after a rest (another program may have taken it) is
// tried again at the next sound, and the game says once that it could not open it.
TEST(Audio, ADeviceThatDoesNotOpenAgainIsTriedAgainAtTheNextSound) {
  const ToneAssets assets;
  SdlGame game(450, 800, SdlGame::Time::Fake, assets.Path());
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());
  audio.Play(SoundClip{"sounds/short"});
  ASSERT_TRUE(RestsWithin(game, std::chrono::seconds(10)));

  game.TakeReported();
  {
    // SDL looks for its driver again as its sound starts again: a driver it does not have
    // opens nothing.
    ScopedEnvironment gone("SDL_AUDIODRIVER", "no-such-driver");
    audio.Play(SoundClip{"sounds/short"});
    audio.Play(SoundClip{"sounds/short"});
  }
  const std::string said = game.TakeReported();
  EXPECT_EQ(audio.SoundsStarted(), 1u);
  EXPECT_TRUE(audio.Resting());
  EXPECT_EQ(Occurrences(said, "the sound device cannot be opened again"), 1) << said;

  audio.Play(SoundClip{"sounds/short"});
  EXPECT_EQ(audio.SoundsStarted(), 2u);
  EXPECT_FALSE(audio.Resting());
  EXPECT_TRUE(audio.Open());
}

// Some of SDL's sound drivers keep a thread of their own awake for as long as SDL's sound
// runs, whether a device opens or not: ALSA's looks for new devices ten times a second. With
// no device open (none found, or resting) SDL's sound is stopped, and that thread goes.
TEST(Audio, NoThreadOfTheSoundDriverIsLeftWhileNoDeviceIsOpen) {
  ScopedEnvironment alsa("SDL_AUDIODRIVER", "alsa");
  const ToneAssets assets;
  SdlGame game(450, 800, SdlGame::Time::Fake, assets.Path());
  testing::internal::CaptureStderr();
  // The driver starts here, and its thread has the name looked for below.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    testing::internal::GetCapturedStderr();
    GTEST_SKIP() << "SDL's ALSA driver does not start here: " << SDL_GetError();
  }
  const bool started = ThreadComesTo(kAlsaThread, Thread::Runs);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_TRUE(started);
  ASSERT_TRUE(ThreadComesTo(kAlsaThread, Thread::Gone));

  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  if (audio.Open()) {  // a sound card: then the device is made to rest
    audio.Play(SoundClip{"sounds/short"});
    EXPECT_TRUE(RestsWithin(game, std::chrono::seconds(10)));
  }
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ThreadComesTo(kAlsaThread, Thread::Gone));
}

// What SDL's disk driver wrote while `play` ran, until the sound rested: 16-bit stereo at
// 44.1 kHz, the format the game asks for and the disk driver takes as it is.
template <class Play>
std::vector<std::int16_t> Heard(Play play) {
  testing_support::TempFolder folder;
  const std::string file = folder.Path() + "/heard.raw";
  ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
  {
    SdlGame game;
    EXPECT_TRUE(game.backend->GetAudio().Open());
    play(game.backend->GetAudio());
    EXPECT_TRUE(RestsWithin(game, std::chrono::seconds(10)));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples(std::filesystem::file_size(file) / 2);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * 2));
  return samples;
}

struct Loudness {
  std::size_t first = 0;  // the first and last sample that is not silence
  std::size_t last = 0;
  int peak = 0;
  double energy = 0;
};

Loudness Measure(const std::vector<std::int16_t>& samples) {
  Loudness loud;
  bool any = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int sample = samples[i];
    if (sample == 0) continue;
    if (!any) loud.first = i;
    any = true;
    loud.last = i;
    loud.peak = std::max(loud.peak, std::abs(sample));
    loud.energy += static_cast<double>(sample) * sample;
  }
  return loud;
}

TEST(Audio, AClipIsHeardWholeAndTwoAtOnceAreMixed) {
  const Loudness one =
      Measure(Heard([](backends::sdl::MixerAudio& audio) { audio.Play({"sounds/place-first"}); }));
  // The move sound of the first side: 140 ms, its peak at half the full scale, on both sides.
  const double seconds = static_cast<double>(one.last - one.first) / 2 / 44100;
  EXPECT_NEAR(seconds, 0.140, 0.01);
  EXPECT_NEAR(one.peak, 16384, 800);

  const Loudness two = Measure(Heard([](backends::sdl::MixerAudio& audio) {
    audio.Play({"sounds/place-first"});
    audio.Play({"sounds/place-first"});
  }));
  // Both are heard: twice the energy when they fall apart by a buffer, four times together.
  EXPECT_GT(two.energy, 1.9 * one.energy);
  EXPECT_LT(two.energy, 4.1 * one.energy);
}

TEST(Audio, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  ScopedEnvironment noDevice("SDL_AUDIODRIVER", "no-such-driver");
  testing::internal::CaptureStderr();
  SdlGame game;
  game.Start([](engine::Screen& screen) {
    engine::Element& button = screen.AddRoot("Button");
    button.AddImage();
    button.AddSoundPlayer().clip = SoundClip{"sounds/place-first"};
  });
  for (int i = 0; i < 3; ++i) game.Get("Button").GetSoundPlayer().Play();
  game.backend->GetAudio().SetPaused(true);
  game.backend->GetAudio().SetPaused(false);
  const Screenshot shot = game.Frame();  // and the game goes on drawing
  const std::string stderrSaid = testing::internal::GetCapturedStderr();
  const std::string said = game.TakeReported();

  EXPECT_FALSE(game.backend->GetAudio().Open());
  EXPECT_EQ(game.backend->GetAudio().SoundsStarted(), 0u);
  EXPECT_EQ(said.rfind("no sound device (", 0), 0u) << said;
  EXPECT_EQ(Occurrences(said, "no sound device ("), 1) << said;
  EXPECT_EQ(Occurrences(said, "); playing without sound\n"), 1) << said;
  // Nothing else of the game's, and none of the sound library's complaints (the graphics
  // driver may have its own say).
  EXPECT_EQ(Occurrences(said, "\n"), 1) << said;
  EXPECT_EQ(Occurrences(stderrSaid, engine::kMessagePrefix), 0) << stderrSaid;
  EXPECT_EQ(Occurrences(stderrSaid, "ALSA lib"), 0) << stderrSaid;
  EXPECT_GT(FindInk(shot, kCanvasColor).count, 0);
}

}  // namespace
