#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Element.h"

namespace screens {

class ToastScript;

// The options screen "OptionsView", once on the screen: shows the stored options on the
// toggles and in the name inputs when the screen is created, and keeps the players toggle in
// line with the board, since four in a row is always played by two people.
class OptionsViewScript : public engine::Behaviour {
 public:
  // Given by the set-up.
  engine::Element* multiPlayerToggle = nullptr;  // the players toggle's knob
  engine::Element* multiPlayerText = nullptr;    // its label
  engine::Button* multiPlayerButton = nullptr;   // its button, "MultiplayerButton"
  // Shown while the players switch is locked (the 5x5 board is for two), saying why.
  engine::Element* multiPlayerLocked = nullptr;
  engine::Element* gridToggle = nullptr;
  engine::Element* gridToggleText = nullptr;
  engine::Element* soundToggle = nullptr;
  engine::Element* soundToggleText = nullptr;
  // The name inputs "FirstPlayerInput" and "SecondPlayerInput", not the stored names, which
  // are OptionsControllerScript's strings of the same names.
  engine::TextInput* firstPlayerName = nullptr;
  engine::TextInput* secondPlayerName = nullptr;
  // The sound toggle's track, lit while the sound is on, so that the switch reads at a glance
  // although its knob rests on the left for "ON".
  engine::Button* soundTrack = nullptr;
  // Under each name input: shown while it is edited and full, so that no typed character is
  // refused without a word.
  engine::Element* firstPlayerNameFull = nullptr;
  engine::Element* secondPlayerNameFull = nullptr;

  // Reads the options file, then shows what it holds. A file that cannot be read is reported
  // and the screen shows the options in memory; leaving the screen writes them over it. When
  // the file held other options than the game underneath shows, that game starts over once
  // the options close.
  void OnCreate() override;
  // With the 5x5 board the players toggle shows two players and takes no presses; with the
  // 3x3 board it takes presses again and shows the stored choice. The sound track and the
  // hints of a full name follow what they show.
  void OnFrame() override;

 private:
  // The knobs of options in their second state move to the right; the others stay where the
  // set-up put them.
  void SetLoadedPositions();
  void LightSoundTrack();
  void LockPlayers(bool locked);
  static constexpr float kLockedKnobAlpha = 0.4f;  // as a disabled button's track dims
};

// One sliding toggle: its button flips the option the button's name stands for, and the knob
// slides to the other rest in about 0.2 s (at once where the player asks for reduced motion).
// To a screen reader the button is a switch, on for two players, the 5x5 board and the sound,
// as its words beside it show.
class OptionToggleScript : public engine::Behaviour {
 public:
  // Given by the set-up.
  engine::Element* buttonObject = nullptr;  // "MultiplayerButton", "GridButton" or "SoundButton"
  engine::Element* toggleObject = nullptr;  // the knob
  engine::Element* textObject = nullptr;    // the label
  std::int32_t offset = 60;                 // how far one slide goes
  // The name inputs "FirstPlayerInput" and "SecondPlayerInput", whose texts ChangePlayerNames
  // takes; given to the toggle that the inputs report their edits to.
  const engine::TextInput* firstPlayerInput = nullptr;
  const engine::TextInput* secondPlayerInput = nullptr;

  void OnFrame() override;

  // The toggle's button. A press during a slide starts a new one from where the knob is,
  // with the progress the old one had made.
  void TogglerClicked();
  // A name input was left: both names are taken as they stand now.
  void ChangePlayerNames();

 private:
  // One frame of the slide, not its start.
  void StartToggleing();
  // Flips the option this toggle's button stands for; the button's look is not touched.
  void ChangeButtonState();

  float timeSpan = 0;  // progress of the slide, 1 at its end
  bool switching = false;
  float oldPositionX = 0;
  float newPositionX = 0;
  float oldPositionY = 0;
};

// The options screen's back button and privacy link (not the game screens' "OptionsButton").
class OptionsButtonScript : public engine::Behaviour {
 public:
  std::string privacyPolicyAddress;  // given by the set-up, the start screen's address too
  ToastScript* toast = nullptr;      // given by the set-up

  // Saves the options and closes the screen (the screen below comes back, whichever it is); a game
  // screen underneath then acts on what was asked of it here. The screen closes also when the
  // options cannot be saved: the toast says so, they stay in memory as the player left them, and
  // the next save, or quitting, writes them.
  void PreviousScene();
  void PrivacyLink();
};

}  // namespace screens
