/*
 * Runs the game and options controllers in a headless game and checks how they live across
 * screens, change buttons, and exchange their fields with the settings files. A controller is
 * reached through its static pointer, which the tests read after the host screen has started.
 * Settings travel from a controller's fields through Save into a data folder and back through
 * Load, and some tests write or read the files directly to check one side without the other. The
 * parameterized test at the end follows memory through quitting or suspending and compares it with
 * what the disk then holds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ads/AdController.h"
#include "backends/posix/DiskFiles.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"
#include "state/SettingsCodec.h"
#include "state/SettingsFile.h"
#include "support/FaultyFiles.h"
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
  // The first three form the difficulty group; OptionsButton stands outside it, so a group call
  // that reaches too far shows.
  for (const char* name : {"EasyButton", "MediumButton", "HardButton", "OptionsButton"})
    screen.AddRoot(name).AddButton();
}

// GoogleTest builds a new fixture for each test, so settings written by one test are not carried
// into the next through the harness.
class ControllersTest : public testing::Test {
 protected:
  ControllersTest() {
    // Both screens share one builder, so loading "Again" after "Host" creates a second set of
    // controllers under the same names.
    game().GetEngine().RegisterScreen("Host", BuildHost);
    game().GetEngine().RegisterScreen("Again", BuildHost);
  }
  backends::headless::HeadlessGame& game() { return harness.game; }
  // Replaces the named data file with raw bytes, which lets a test store content that Save would
  // not produce. Binary mode keeps the bytes unchanged, and the temporary stream closes at the end
  // of the statement, so a following Load sees the whole file.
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
  // The pointers are dereferenced below, so a missing controller has to end the test here.
  ASSERT_TRUE(gc && options && adc);
  // The difficulty and the name differ from their starting values, "EasyButton" and "Player", so a
  // fresh copy taking over would be noticed.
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

// The whole colour set is compared after each call, so a method that touches another colour, the
// multiplier or the fade time fails as well.
TEST_F(ControllersTest, ColourOperationsChangeOneAlphaAndKeepEverythingElse) {
  game().Start("Host");
  engine::Button& button = game().Get("MediumButton").GetButton();
  engine::ButtonColors colors;
  // The normal colour starts with alpha 0, so making the button visible has something to change.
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
  // A second call must change nothing more, and hiding then showing must bring back the same red,
  // green and blue.
  gc.MakeButtonVisible("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
  gc.MakeButtonInvisible("MediumButton");
  gc.MakeButtonVisible("MediumButton");
  EXPECT_EQ(button.Colors(), expected);

  expected.highlightedColor.a = 0;
  gc.MakeButtonNonHighlightable("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
  // Highlighting comes back at full alpha, not at the earlier value: here it goes from 0.7 to 0
  // and then to 1.
  expected.highlightedColor.a = 1;
  gc.MakeButtonHighlightable("MediumButton");
  EXPECT_EQ(button.Colors(), expected);
}

// The steps build on each other: each call starts from the state the previous one left, so their
// order matters.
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
  // Every button was just switched off, so this shows that the difficulty group comes back without
  // OptionsButton.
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
  // An empty name is a value of its own and must come back empty, not as the default "Player".
  options.firstPlayerName = "";
  options.secondPlayerName = "Zoë";
  options.privacyPolicyShown = true;
  ASSERT_TRUE(options.Save().Succeeded());
  gc.difficulty = "MediumButton";
  ASSERT_TRUE(gc.Save().Succeeded());

  // Reads the file without the controller's Load, so a mistake that Save and Load make alike
  // cannot cancel itself out. The outer check is for a successful read, the inner one for a file
  // that exists.
  const auto stored =
      state::LoadOptionsSetting(game().GetEngine().GetFiles(), harness.folder.Path());
  ASSERT_TRUE(stored && stored->has_value());
  EXPECT_EQ(**stored, (state::OptionsSetting{false, true, false, "", "Zoë", true}));

  // Moves memory away from the file, so the values checked below can only come from Load: for
  // example the second name goes from "x" back to "Zoë".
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
  // The encoded flags are the opposite of the starting ones, so a load that applied part of the
  // cut file before failing would show.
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
  // Not the starting difficulty, so a failed load that fell back to "EasyButton" would be caught
  // too.
  gc.difficulty = "HardButton";
  ASSERT_TRUE(gc.Load().Failed());
  EXPECT_EQ(gc.difficulty, "HardButton");
  // A difficulty without a string is refused, unlike a player name without one, which is read as
  // empty.
  WriteFile("GameSetting.txt", state::Encode(state::GameSetting{std::nullopt}));
  ASSERT_TRUE(gc.Load().Failed());
  EXPECT_EQ(gc.difficulty, "HardButton");
}

// Nobody who changes a setting has to say so: whatever memory holds that the file does not is
// written before the game ends and when it is put in the background, and nothing is written
// when nothing changed, or a change was taken back.
struct ChangeCase {
  // Also the suffix of the generated test's name, so it must be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  // Applied after both controllers have loaded, so it is measured against what the files hold.
  std::function<void(GameControllerScript&, OptionsControllerScript&)> change;
  // Whether at least one file is created at the end; it does not say which.
  bool written;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.name;
}

// Does not use the fixture above, because each pass needs its own harness built on counted files.
class SavedAtTheEnd : public testing::TestWithParam<ChangeCase> {};

TEST_P(SavedAtTheEnd, IsWhatDiffersFromTheFile) {
  // Only the options are stored beforehand; with no difficulty file, the controller keeps
  // "EasyButton".
  const state::OptionsSetting inFile{true, true, true, "Ann", "Bo", true};
  for (const bool quits : {true, false}) {
    SCOPED_TRACE(quits ? "quits" : "is suspended");
    backends::posix::DiskFiles disk;
    // The harness holds a pointer to this object, so it is declared first and destroyed after the
    // harness.
    testing_support::FaultyFiles counted(disk);
    testing_support::GameHarness harness(1000, &counted);
    backends::headless::HeadlessGame& game = harness.game;
    ASSERT_TRUE(state::SaveSetting(disk, harness.folder.Path(), inFile).Succeeded());
    game.GetEngine().RegisterScreen("Host", BuildHost);
    game.Start("Host");
    GameControllerScript& gc = *GameControllerScript::gameController;
    OptionsControllerScript& options = *OptionsControllerScript::optionControl;
    ASSERT_TRUE(options.Load().Succeeded());
    ASSERT_TRUE(gc.Load().Succeeded());
    GetParam().change(gc, options);
    // Taken after the change and before the game ends, as the state the file must match whether or
    // not a write was needed.
    const state::OptionsSetting optionsAfter{
        options.singlePlayer,    options._3Grid,           options.sound,
        options.firstPlayerName, options.secondPlayerName, options.privacyPolicyShown};
    const std::string difficultyAfter = gc.difficulty;

    counted.FailAt(testing_support::FileStep::kCreate, 0);  // fails nothing; counts afresh
    if (quits) {
      game.GetEngine().Quit();
    } else {
      game.GetEngine().Suspend();
    }
    game.Frame();
    EXPECT_EQ(counted.Calls(testing_support::FileStep::kCreate) > 0, GetParam().written);
    EXPECT_EQ(state::LoadOptionsSetting(disk, harness.folder.Path())->value(), optionsAfter);
    const auto difficulty = state::LoadGameSetting(disk, harness.folder.Path());
    ASSERT_TRUE(difficulty);
    // With no difficulty file the starting "EasyButton" stands in, which is what memory holds
    // unless the case changed it.
    EXPECT_EQ(difficulty->value_or(state::GameSetting{"EasyButton"}).difficulty, difficultyAfter);
    EXPECT_TRUE(game.errors.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, SavedAtTheEnd,
    testing::Values(
        ChangeCase{"Nothing", [](auto&, auto&) {}, false},
        ChangeCase{"Difficulty", [](auto& gc, auto&) { gc.difficulty = "HardButton"; }, true},
        ChangeCase{"Sound", [](auto&, auto& options) { options.sound = false; }, true},
        ChangeCase{"Name", [](auto&, auto& options) { options.secondPlayerName = "Zoë"; }, true},
        ChangeCase{"NameAndBoard",
                   [](auto&, auto& options) {
                     options.firstPlayerName = "";
                     options._3Grid = false;
                   },
                   true},
        ChangeCase{"TakenBack",
                   [](auto& gc, auto& options) {
                     // Both values pass through a difference and return to what was loaded, so the
                     // decision must rest on the final values and not on whether a field was
                     // assigned.
                     options.singlePlayer = false;
                     gc.difficulty = "MediumButton";
                     options.singlePlayer = true;
                     gc.difficulty = "EasyButton";
                   },
                   false},
        ChangeCase{"OnlyFlagsThatAreNoSetting",
                   [](auto& gc, auto&) {
                     // These fields belong to the running game and have no place in either
                     // settings file, so changing them must not cause a write.
                     gc.resetGame = gc.rematch = true;
                     gc.adCounter = 4;
                   },
                   false}),
    [](const auto& test) { return std::string(test.param.name); });

// The name starts as "Player", so the empty result shows that the missing string replaced it,
// while the fields beside it load as usual.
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
