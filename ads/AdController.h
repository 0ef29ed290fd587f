#pragma once

#include <optional>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"

namespace ads {

// The game's only contact with the ad network. It lives for the whole run (the first one
// created is kept and published in `adController`; a later one destroys its object), keeps
// one banner and one interstitial, and swallows every failure of the network in its requests
// and shows, of whatever kind (a network's library may throw errors of its own types): ads
// never get in the way of the game.
//
// It decides nothing about timing and keeps no count: the game screens call ShowBanner, and
// the game state controller ShowVideo, on the schedule told whole beside
// GameControllerScript::adCounter, and the game state puts the schedule back when ShowVideo
// reports that one was shown.
class AdController : public engine::Behaviour {
 public:
  static AdController* adController;

  AdController();
  ~AdController() override;
  void OnCreate() override;
  // Initialises the network (a failure here ends the step: nothing is requested), then
  // requests a banner and an interstitial. A shown interstitial requests the next one when
  // the player closes it.
  void OnStart() override;

  // Shows the banner; only when that fails (no banner yet included), requests one.
  void ShowBanner();
  // Shows the interstitial (a full-screen ad, whatever it holds) if one is loaded and then
  // loads a new banner; otherwise requests an interstitial, creating it first if it is
  // missing. True when one was shown.
  bool ShowVideo();

 private:
  void RequestBanner();
  void RequestInterstitial();

  const std::string app_Id;
  const std::string banner_Ad_Id;
  const std::string interstitial_Ad_Id;
  std::optional<engine::AdHandle> bannerView;
  std::optional<engine::AdHandle> interstitial;
};

}  // namespace ads
