#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdController.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/GameHarness.h"

namespace {

using engine::Element;
using engine::Screen;
using state::GameControllerScript;
using state::OptionsControllerScript;

// A screen that carries the three objects that live for the whole run, and one button.
void BuildHost(Screen& screen) {
  screen.AddRoot("GameController").AddBehaviour<GameControllerScript>();
  screen.AddRoot("OptionsController").AddBehaviour<OptionsControllerScript>();
  screen.AddRoot("AdController").AddBehaviour<ads::AdController>();
  for (const char* name : {"EasyButton", "MediumButton", "HardButton", "OptionsButton"})
    screen.AddRoot(name).AddButton();
}

class ControllersTest : public testing::Test {
 protected:
  ControllersTest() {
    game().GetEngine().RegisterScreen("Host", BuildHost);
    game().GetEngine().RegisterScreen("Again", BuildHost);
  }
  backends::headless::HeadlessGame& game() { return harness.game; }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(harness.DataFile(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  testing_support::GameHarness harness;
};

TEST_F(ControllersTest, TheFirstInstancesSurviveAndLaterOnesLeaveThemAlone) {
  game().Start("Host");
  GameControllerScript* gc = GameControllerScript::gameController;
  OptionsControllerScript* options = OptionsControllerScript::optionControl;
  ads::AdController* adc = ads::AdController::adController;
  ASSERT_TRUE(gc && options && adc);
  gc->difficulty = "HardButton";
  gc->resetGame = true;
  gc->adCounter = 3;
  options->firstPlayerName = "Ann";

  game().GetEngine().LoadScreen("Again");
  game().Frame();
  game().Frame();
  EXPECT_EQ(GameControllerScript::gameController, gc);
  EXPECT_EQ(OptionsControllerScript::optionControl, options);
  EXPECT_EQ(ads::AdController::adController, adc);
  EXPECT_EQ(gc->difficulty, "HardButton");
  EXPECT_TRUE(gc->resetGame);
  EXPECT_EQ(gc->adCounter, 3);
  EXPECT_EQ(options->firstPlayerName, "Ann");
  // One object of each name is left: the kept one; the new screen's copies are gone.
  EXPECT_EQ(&game().Get("GameController"), &gc->Object());
  EXPECT_EQ(&game().Get("OptionsController"), &options->Object());
  EXPECT_EQ(&game().Get("AdController"), &adc->Object());
  EXPECT_TRUE(game().errors.empty());
}

TEST_F(ControllersTest, ColourOperationsChangeOneAlphaAndKeepEverythingElse) {
  game().Start("Host");
  engine::Button& button = game().Get("MediumButton").GetButton();
  engine::ButtonColors colors;
  colors.normalColor = {0.2f, 0.4f, 0.6f, 0};
  colors.highlightedColor = {0.1f, 0.3f, 0.5f, 0.7f};
  colors.pressedColor = {0.9f, 0.8f, 0.7f, 0.6f};
  colors.selectedColor = {0.5f, 0.5f, 0.5f, 0.5f};
  colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.4f};
  colors.colorMultiplier = 1.5f;
  colors.fadeDuration = 0.25f;
  button.SetColors(colors);
  GameControllerScript& gc = *GameControllerScript::gameController;

  engine::ButtonColors expected = colors;
  expected.normalColor.a = 1;
  gc.MakeButtonVisible("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
  gc.MakeButtonVisible("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
  gc.MakeButtonInvisible("MediumButton");
  gc.MakeButtonVisible("MediumButton");
  EXPECT_EQ(button.Colors(), expected);

  expected.highlightedColor.a = 0;
  gc.MakeButtonNonHighlightable("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
  expected.highlightedColor.a = 1;
  gc.MakeButtonHighlightable("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
}

TEST_F(ControllersTest, InteractableGroups) {
  game().Start("Host");
  GameControllerScript& gc = *GameControllerScript::gameController;
  const auto interactable = [&](const char* name) {
    return game().Get(name).GetButton().interactable;
  };
  gc.DifficultyButtonsNonInteractable();
  EXPECT_FALSE(interactable("EasyButton") || interactable("MediumButton") ||
               interactable("HardButton"));
  EXPECT_TRUE(interactable("OptionsButton"));
  gc.ButtonsInteractable();
  EXPECT_TRUE(interactable("EasyButton") && interactable("HardButton") &&
              interactable("OptionsButton"));
  gc.ButtonsNonInteractable();
  EXPECT_FALSE(interactable("OptionsButton") || interactable("MediumButton"));
  gc.DifficultyButtonsInteractable();
  EXPECT_TRUE(interactable("MediumButton"));
  EXPECT_FALSE(interactable("OptionsButton"));
  gc.EnableButton("OptionsButton");
  EXPECT_TRUE(interactable("OptionsButton"));
  gc.DisableButton("EasyButton");
  EXPECT_FALSE(interactable("EasyButton"));
}

TEST_F(ControllersTest, SaveAndLoadMapTheFieldsOneToOne) {
  game().Start("Host");
  OptionsControllerScript& options = *OptionsControllerScript::optionControl;
  GameControllerScript& gc = *GameControllerScript::gameController;
  // No files yet: nothing changes.
  EXPECT_TRUE(options.Load().Succeeded());
  EXPECT_TRUE(gc.Load().Succeeded());
  EXPECT_TRUE(options.singlePlayer && options._3Grid && options.sound &&
              !options.privacyPolicyShown);
  EXPECT_EQ(options.firstPlayerName, "Player");
  EXPECT_EQ(options.secondPlayerName, "Computer");
  EXPECT_EQ(gc.difficulty, "EasyButton");

  options.singlePlayer = false;
  options.sound = false;
  options.firstPlayerName = "";
  options.secondPlayerName = "Zoë";
  options.privacyPolicyShown = true;
  ASSERT_TRUE(options.Save().Succeeded());
  gc.difficulty = "MediumButton";
  ASSERT_TRUE(gc.Save().Succeeded());

  const auto stored =
      state::LoadOptionsSetting(game().GetEngine().GetFiles(), harness.folder.Path());
  ASSERT_TRUE(stored && stored->has_value());
  EXPECT_EQ(**stored, (state::OptionsSetting{false, true, false, "", "Zoë", true}));

  options.singlePlayer = options.privacyPolicyShown = true;
  options.secondPlayerName = "x";
  gc.difficulty = "HardButton";
  EXPECT_TRUE(options.Load().Succeeded());
  EXPECT_TRUE(gc.Load().Succeeded());
  EXPECT_FALSE(options.singlePlayer);
  EXPECT_TRUE(options.privacyPolicyShown);
  EXPECT_EQ(options.firstPlayerName, "");
  EXPECT_EQ(options.secondPlayerName, "Zoë");
  EXPECT_EQ(gc.difficulty, "MediumButton");
}

TEST_F(ControllersTest, AFileThatCannotBeUsedIsReportedAndChangesNothing) {
  game().Start("Host");
  OptionsControllerScript& options = *OptionsControllerScript::optionControl;
  GameControllerScript& gc = *GameControllerScript::gameController;
  std::vector<std::uint8_t> cut =
      state::Encode(state::OptionsSetting{false, false, false, "A", "B", true});
  cut.resize(cut.size() - 5);
  WriteFile("Options.txt", cut);
  const engine::Status optionsError = options.Load();
  ASSERT_TRUE(optionsError.Failed());
  EXPECT_NE(optionsError.GetError().message.find("Options.txt"), std::string::npos)
      << optionsError.GetError().message;
  EXPECT_TRUE(options.singlePlayer && options._3Grid && !options.privacyPolicyShown);

  // A well-formed file naming a difficulty the game does not have.
  WriteFile("GameSetting.txt", state::Encode(state::GameSetting{"ImpossibleButton"}));
  gc.difficulty = "HardButton";
  ASSERT_TRUE(gc.Load().Failed());
  EXPECT_EQ(gc.difficulty, "HardButton");
  WriteFile("GameSetting.txt", state::Encode(state::GameSetting{std::nullopt}));
  ASSERT_TRUE(gc.Load().Failed());
  EXPECT_EQ(gc.difficulty, "HardButton");
}

TEST_F(ControllersTest, AStoredNameWithoutAStringReadsAsEmpty) {
  game().Start("Host");
  WriteFile("Options.txt",
            state::Encode(state::OptionsSetting{true, true, true, std::nullopt, "B", true}));
  OptionsControllerScript& options = *OptionsControllerScript::optionControl;
  EXPECT_TRUE(options.Load().Succeeded());
  EXPECT_EQ(options.firstPlayerName, "");
  EXPECT_EQ(options.secondPlayerName, "B");
}

}  // namespace
