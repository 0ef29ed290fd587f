// Sound through SDL_mixer: on the dummy driver the tests set, and with no device at all.

#include <gtest/gtest.h>

#include "SdlGame.h"
#include "engine/Report.h"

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
