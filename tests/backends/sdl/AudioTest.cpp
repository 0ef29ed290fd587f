// Sound through SDL's own audio: on the dummy driver the tests set, on SDL's disk driver
// (which writes what the device would play to a file), and with no device at all.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "SdlGame.h"
#include "engine/Report.h"
#include "support/TempFolder.h"

namespace {

using namespace sdltest;
using engine::SoundClip;

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(Audio, PlaysClipsAndReportsAMissingOneOnce) {
  SdlGame game;
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());

  testing::internal::CaptureStderr();
  audio.Play(SoundClip{"sounds/place-first"});
  audio.Play(SoundClip{"sounds/no-such-sound"});
  audio.Play(SoundClip{"sounds/no-such-sound"});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio.SoundsStarted(), 1u);
  EXPECT_EQ(Occurrences(said, "\"sounds/no-such-sound\""), 1) << said;

  audio.SetPaused(true);  // nothing is heard, nothing is kept for later
  audio.Play(SoundClip{"sounds/place-second"});
  EXPECT_EQ(audio.SoundsStarted(), 1u);
  audio.SetPaused(false);
  audio.Play(SoundClip{"sounds/place-second"});
  EXPECT_EQ(audio.SoundsStarted(), 2u);
}

TEST(Audio, SixteenSoundAtOnceAndMoreAreSkipped) {
  SdlGame game;
  backends::sdl::MixerAudio& audio = game.backend->GetAudio();
  ASSERT_TRUE(audio.Open());
  // Far quicker than one clip lasts: the first sixteen still sound when the others come.
  for (int i = 0; i < 20; ++i) audio.Play(SoundClip{"sounds/place-second"});
  EXPECT_EQ(audio.SoundsStarted(), 16u);
}

// What SDL's disk driver wrote while `play` ran and 0.4 s after it: 16-bit stereo at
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
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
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
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(game.backend->GetAudio().Open());
  EXPECT_EQ(game.backend->GetAudio().SoundsStarted(), 0u);
  EXPECT_EQ(Occurrences(said, std::string(engine::kMessagePrefix) + "no sound device ("), 1)
      << said;
  EXPECT_EQ(Occurrences(said, "); playing without sound\n"), 1) << said;
  EXPECT_EQ(Occurrences(said, "\n"), 1) << said;
  EXPECT_GT(FindInk(shot, kCanvasColor).count, 0);
}

}  // namespace
