#include "screens/OptionsViewScript.h"

#include <algorithm>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Report.h"
#include "screens/Layout.h"
#include "screens/LongLivedObjects.h"
#include "screens/StartViewScript.h"
#include "screens/Style.h"
#include "screens/Toast.h"
#include "state/GameControllerScript.h"
#include "state/OptionsControllerScript.h"

namespace screens {

namespace {

// A knob in the second state stands this far right of where it rests in the first.
constexpr engine::Vec2 kSecondStateShift{layout::kKnobTravel, 0};

// Only a game screen underneath starts over; opened from the start screen before any game,
// there is nobody to ask.
void RequestStartOver() {
  if (state::GameControllerScript* game = state::GameControllerScript::gameController)
    game->resetGame = true;
}

void ShowLabel(engine::Element* label, std::string text) {
  label->GetText().text = std::move(text);
}

void Shift(engine::Element* knob, engine::Vec2 by) {
  knob->SetAnchoredPosition(knob->AnchoredPosition() + by);
}

// What a game screen shows of the options: when any of them changes, the game starts over.
auto WhatTheGameShows(const state::OptionsControllerScript& options) {
  return std::make_tuple(options.singlePlayer, options._3Grid, options.firstPlayerName,
                         options.secondPlayerName);
}

}  // namespace

// ---- OptionsViewScript ----------------------------------------------------------------------

void OptionsViewScript::OnCreate() {
  state::OptionsControllerScript& options = Options();
  const auto shownBefore = WhatTheGameShows(options);
  if (const engine::Status error = options.Load(); error.Failed())
    engine::Report(error.GetError().message + "; carrying on with the options in memory");
  // A file that holds other options than the game was started with (saved meanwhile by another
  // copy of the game, say) starts the game underneath over when the options close, so the
  // board in sight is always the board chosen.
  if (WhatTheGameShows(options) != shownBefore) RequestStartOver();
  SetLoadedPositions();
  LightSoundTrack();  // from the first frame on, so it does not fade in
}

void OptionsViewScript::LightSoundTrack() {
  soundTrack->SetColors(style::SolidColors(Options().sound ? style::kTeal : style::kPanelLight));
}

// A locked switch looks it, not by colour alone: its track and knob are dimmed and a line
// under it says why.
void OptionsViewScript::LockPlayers(bool locked) {
  multiPlayerButton->interactable = !locked;
  multiPlayerToggle->GetImage().color.a = locked ? kLockedKnobAlpha : 1;
  multiPlayerLocked->SetShown(locked);
}

void OptionsViewScript::SetLoadedPositions() {
  const state::OptionsControllerScript& options = Options();
  const engine::Language& language = GetEngine().GetLanguage();
  if (!options.singlePlayer) {
    ShowLabel(multiPlayerText, PlayersWord(language, false));
    Shift(multiPlayerToggle, kSecondStateShift);
  }
  if (!options._3Grid) {
    Shift(gridToggle, kSecondStateShift);
    ShowLabel(gridToggleText, "5x5");
    ShowLabel(multiPlayerText, PlayersWord(language, false));
    multiPlayerToggle->SetAnchoredPosition(layout::kKnobSecondRest);
    LockPlayers(true);
  }
  if (options.sound) {
    ShowLabel(soundToggleText, SoundWord(language, true));
  } else {
    Shift(soundToggle, kSecondStateShift);
    ShowLabel(soundToggleText, SoundWord(language, false));
  }
  firstPlayerName->text = ShownName(language, options.firstPlayerName);
  secondPlayerName->text = ShownName(language, options.secondPlayerName);
}

void OptionsViewScript::OnFrame() {
  const state::OptionsControllerScript& options = Options();
  const engine::Language& language = GetEngine().GetLanguage();
  LockPlayers(!options._3Grid);
  if (options._3Grid) {
    if (options.singlePlayer) {
      ShowLabel(multiPlayerText, PlayersWord(language, true));
      multiPlayerToggle->SetAnchoredPosition(layout::kKnobFirstRest);
    } else {
      ShowLabel(multiPlayerText, PlayersWord(language, false));
    }
  } else {
    ShowLabel(multiPlayerText, PlayersWord(language, false));
    multiPlayerToggle->SetAnchoredPosition(layout::kKnobSecondRest);
  }

  LightSoundTrack();
  const engine::Element* editing = GetEngine().EditingInput();
  const auto fullWhileEdited = [editing](const engine::TextInput* input) {
    return editing && editing->FindInput() == input && input->Full();
  };
  firstPlayerNameFull->SetShown(fullWhileEdited(firstPlayerName));
  secondPlayerNameFull->SetShown(fullWhileEdited(secondPlayerName));
}

// ---- OptionToggleScript ---------------------------------------------------------------------

void OptionToggleScript::OnFrame() {
  if (switching) StartToggleing();
  // On as a screen reader hears it: what the switch's name says, as its words beside it show.
  const state::OptionsControllerScript& options = Options();
  const std::string& name = buttonObject->Name();
  bool on = options.sound;
  if (name == "MultiplayerButton") on = !options.singlePlayer || !options._3Grid;
  if (name == "GridButton") on = !options._3Grid;
  buttonObject->Accessibility().checked = on;
}

void OptionToggleScript::TogglerClicked() {
  const engine::Vec2 at = toggleObject->AnchoredPosition();
  oldPositionX = at.x;
  oldPositionY = at.y;
  switching = true;
  // Only the second state's rest itself slides back; anywhere else, even a hair beside it,
  // the knob goes on to the right.
  const float secondRest = layout::kKnobSecondRest.x;
  newPositionX = oldPositionX == secondRest ? secondRest - static_cast<float>(offset)
                                            : oldPositionX + static_cast<float>(offset);
  ChangeButtonState();
  // Where the player asks for reduced motion the knob is at once where the slide would end.
  if (GetEngine().ReducedMotion()) {
    switching = false;
    toggleObject->SetAnchoredPosition({newPositionX, oldPositionY});
  }
}

void OptionToggleScript::StartToggleing() {
  timeSpan += GetEngine().FrameSeconds() * 5;
  const float t = std::clamp(timeSpan, 0.0f, 1.0f);
  // At the end of the slide the knob stands exactly on its target, whatever rounding the
  // steps before it had.
  const float x = t >= 1 ? newPositionX : oldPositionX + (newPositionX - oldPositionX) * t;
  toggleObject->SetAnchoredPosition({x, oldPositionY});
  if (timeSpan > 1) {
    timeSpan = 0;
    switching = false;
  }
}

void OptionToggleScript::ChangeButtonState() {
  state::OptionsControllerScript& options = Options();
  const engine::Language& language = GetEngine().GetLanguage();
  const std::string& name = buttonObject->Name();
  if (name == "MultiplayerButton") {
    options.singlePlayer = !options.singlePlayer;
    ShowLabel(textObject, PlayersWord(language, options.singlePlayer));
    RequestStartOver();
  } else if (name == "GridButton") {
    options._3Grid = !options._3Grid;
    ShowLabel(textObject, options._3Grid ? "3x3" : "5x5");
    RequestStartOver();
  } else if (name == "SoundButton") {
    // Sound changes nothing about the game under way.
    options.sound = !options.sound;
    ShowLabel(textObject, SoundWord(language, options.sound));
  }
}

void OptionToggleScript::ChangePlayerNames() {
  state::OptionsControllerScript& options = Options();
  const engine::Language& language = GetEngine().GetLanguage();
  options.firstPlayerName = StoredName(language, firstPlayerInput->text);
  options.secondPlayerName = StoredName(language, secondPlayerInput->text);
  RequestStartOver();
}

// ---- OptionsButtonScript --------------------------------------------------------------------

void OptionsButtonScript::PreviousScene() {
  // A failed save keeps the options in memory as the player left them; the next save tries
  // again, and quitting does too.
  if (const engine::Status error = Options().Save(); error.Failed()) {
    engine::Report("the options could not be saved: " + error.GetError().message);
    // TRANSLATORS: a quiet message at the foot of the screen; "Options" is the screen of that
    // name.
    toast->Show(
        GetEngine().GetLanguage().Tr("Your options could not be saved. They are kept "
                                     "and saved when you next leave Options or quit."));
  }
  GetEngine().UnloadScreen(layout::kOptionsView);
  if (state::GameControllerScript* game = state::GameControllerScript::gameController)
    game->optionsMenuClosed = true;
}

void OptionsButtonScript::PrivacyLink() {
  OpenPrivacyPolicy(GetEngine(), privacyPolicyAddress, *toast);
}

}  // namespace screens
