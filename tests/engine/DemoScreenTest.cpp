// How a screen reads: a behaviour with the fields its set-up fills in, and a set-up function
// that builds the tree, gives the behaviour its references and binds the buttons. The
// game's screens follow this shape.

#include <gtest/gtest.h>

#include "backends/headless/HeadlessGame.h"
#include "engine/Palette.h"

namespace {

using namespace engine;

// Counts presses of its button. Half a second after every tenth press it shows a cheer.
class CounterScript : public Behaviour {
 public:
  // Filled in by the set-up.
  TextLabel* countText = nullptr;
  Element* cheer = nullptr;
  SoundClip clickClip;

  void OnCreate() override { cheer->SetShown(false); }
  void OnStart() override { Object().AddSoundPlayer().clip = clickClip; }
  void OnFrame() override {
    if (GetEngine().BackKeyDown()) GetEngine().Quit();
  }

  void CountClicked() {
    countText->text = std::to_string(++count_);
    Object().GetSoundPlayer().Play();
    if (count_ % 10 == 0) Cheer();
  }

 private:
  Operation Cheer() {
    co_await Wait(500);
    cheer->SetShown(true);
  }
  int count_ = 0;
};

void BuildCounterScreen(Screen& screen) {
  Element& canvas = screen.AddRoot("CounterCanvas");
  canvas.SetSize({kCanvasWidth, kCanvasHeight});
  canvas.AddImage().color = engine::palette::kNavy;

  Element& count = canvas.AddChild("CountText");
  count.SetSize({400, 120});
  count.SetAnchoredPosition({0, 200});
  TextLabel& countText = count.AddText();
  countText.text = "0";
  countText.fontSize = 96;

  Element& cheer = canvas.AddChild("CheerText");
  cheer.SetSize({600, 80});
  cheer.SetAnchoredPosition({0, 400});
  cheer.AddText().text = "Ten more!";

  Element& button = canvas.AddChild("CountButton");
  button.SetSize({300, 110});
  button.SetAnchoredPosition({0, -200});
  button.AddImage().cornerRadius = 24;

  CounterScript& script = canvas.AddBehaviour<CounterScript>();
  script.countText = &countText;
  script.cheer = &cheer;
  script.clickClip = SoundClip{"sounds/place-first"};
  button.AddButton().onPress = [&script] { script.CountClicked(); };
}

TEST(DemoScreen, CountsPressesCheersLaterAndQuitsOnBack) {
  backends::headless::HeadlessGame game("/nonexistent");
  game.GetEngine().RegisterScreen("Counter", BuildCounterScreen);
  game.Start("Counter");
  EXPECT_EQ(game.Find("CheerText"), nullptr);  // hidden at creation

  for (int i = 0; i < 10; ++i) game.Press("CountButton");
  EXPECT_EQ(game.Get("CountText").GetText().text, "10");
  EXPECT_EQ(game.audio.played.size(), 10u);
  game.Advance(499);
  EXPECT_EQ(game.Find("CheerText"), nullptr);
  game.Advance(1);
  EXPECT_NE(game.Find("CheerText"), nullptr);

  EXPECT_FALSE(game.GetEngine().QuitRequested());
  game.Back();
  EXPECT_TRUE(game.GetEngine().QuitRequested());
  EXPECT_TRUE(game.errors.empty());
}

}  // namespace
