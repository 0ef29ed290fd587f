#pragma once

#include <cstdint>
#include <string>

#include "engine/Expected.h"
#include "rules/Opponent.h"
#include "state/SettingHolder.h"
#include "state/SettingsRecords.h"

namespace state {

// The game state controller: lives for the whole run (the first one created is kept and
// published in `gameController`; a later one destroys its object and leaves the published
// state alone). It holds the difficulty, which it saves to and loads from the game settings
// file, the one-shot requests other screens make of the game screens, whether the options
// screen lies on top, and the two values of the interstitial schedule. Its button operations
// switch named buttons of the loaded screens. `Save` and `Load` (SettingHolder) keep the
// difficulty; a file that names no difficulty the game knows is reported and changes nothing.
class GameControllerScript : public SettingHolder<GameControllerScript, GameSetting> {
 public:
  static GameControllerScript* gameController;

  bool resetGame = false;  // the game screen is to start over
  // The chosen difficulty button's name. Saved by the difficulty buttons; also before
  // quitting whenever it is not what the file holds, whoever set it.
  std::string difficulty{rules::kEasy};
  bool rematch = false;           // the game screen is to start the next game
  bool optionsMenuClosed = true;  // false while the options screen lies on top

  // The interstitial schedule, the one place it is told whole. Every rematch on either game
  // screen counts one in `adCounter` (CountRematch). From the fifth on, while `adCounter` is
  // above kInterstitialDueAbove (InterstitialDue), a game screen keeps the banner up and
  // clears `addDisplayed` every frame. While `adCounter` is above kInterstitialAskedAbove,
  // `addDisplayed` is false and no game is under way, this controller asks the ad controller
  // for an interstitial every frame, on whatever screen (OnFrame): in the frame after the
  // rematch, before the new game's first move can come. The looser threshold never acts
  // alone: only a game screen clears `addDisplayed`, and only past the first. When the ad
  // controller says it showed one, `adCounter` starts again from 0 and `addDisplayed` is
  // true, so the next one is due five rematches later; the ad controller loads it as soon as
  // this one is closed, so it is ready then. One that is still not ready (the network failed
  // to load it) never covers a game under way: it waits for the next rematch.
  static constexpr std::int32_t kInterstitialDueAbove = 4;
  static constexpr std::int32_t kInterstitialAskedAbove = 3;
  std::int32_t adCounter = 0;  // rematches since the last interstitial
  bool addDisplayed = true;    // true once one is shown, holding the next back; false lets it come
  // The game on the game screen has a mark on its board. Kept by the game screens; without
  // one, no game is under way.
  bool gameUnderWay = false;

  GameControllerScript() : SettingHolder("the difficulty") {}
  ~GameControllerScript() override;
  void OnCreate() override;
  // Asks the ad controller for the interstitial while the schedule says so.
  void OnFrame() override;
  void CountRematch() { adCounter += 1; }
  bool InterstitialDue() const { return adCounter > kInterstitialDueAbove; }

  // The alpha of one colour of the named button: the normal colour for the difficulty
  // buttons' selection mark, the highlighted one for hover feedback. "Visible" is that alpha
  // only: the button stays in sight and takes presses either way.
  void MakeButtonVisible(const std::string& name);
  void MakeButtonInvisible(const std::string& name);
  void MakeButtonHighlightable(const std::string& name);
  void MakeButtonNonHighlightable(const std::string& name);

  // The difficulty buttons and "OptionsButton", which "Buttons" means here.
  void ButtonsInteractable();
  void ButtonsNonInteractable();
  void DifficultyButtonsInteractable();
  void DifficultyButtonsNonInteractable();
  void EnableButton(const std::string& buttonName);
  void DisableButton(const std::string& buttonName);

 private:
  friend SettingHolder;
  GameSetting Stored() const { return GameSetting{difficulty}; }
  engine::Status Take(const GameSetting& stored);
};

}  // namespace state
