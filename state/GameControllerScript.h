#pragma once

#include <cstdint>
#include <string>

#include "engine/Expected.h"
#include "state/SettingHolder.h"

namespace state {

// The game state controller: lives for the whole run (the first one created is kept and
// published in `gameController`; a later one destroys its object and leaves the published
// state alone). It holds the difficulty, which it saves to and loads from the game settings
// file, the one-shot requests other screens make of the game screens, whether the options
// screen lies on top, and the two values of the interstitial schedule. Its button operations
// switch named buttons of the loaded screens.
class GameControllerScript : public SettingHolder {
 public:
  static GameControllerScript* gameController;

  bool resetGame = false;  // the game screen is to start over
  std::string difficulty = "EasyButton";
  bool rematch = false;           // the game screen is to start the next game
  bool optionsMenuClosed = true;  // false while the options screen lies on top
  std::int32_t adCounter = 0;     // rematches since the last interstitial
  bool addDisplayed = true;       // false lets the next interstitial be shown

  GameControllerScript() : SettingHolder("the difficulty") {}
  ~GameControllerScript() override;
  void OnCreate() override;
  // While an interstitial is due (more than three rematches and not yet shown), asks the ad
  // controller for one every frame until it has been shown.
  void OnFrame() override;
  // Reads the difficulty from the game settings file when there is one. A file that cannot
  // be read, or that names no difficulty the game knows, is reported and changes nothing.
  // While the difficulty in memory is newer than the file (its save failed), the file is not
  // read at all: the player's choice is kept, and the next save writes it.
  engine::Status Load();

  // The alpha of one colour of the named button: the normal colour for the difficulty
  // buttons' selection mark, the highlighted one for hover feedback.
  void MakeButtonVisible(const std::string& name);
  void MakeButtonInvisible(const std::string& name);
  void MakeButtonHighlightable(const std::string& name);
  void MakeButtonNonHighlightable(const std::string& name);

  // The difficulty buttons and "OptionsButton".
  void ButtonsInteractable();
  void ButtonsNonInteractable();
  void DifficultyButtonsInteractable();
  void DifficultyButtonsNonInteractable();
  void EnableButton(const std::string& buttonName);
  void DisableButton(const std::string& buttonName);

 private:
  // Writes `difficulty` to the game settings file.
  engine::Status Write() override;
};

}  // namespace state
