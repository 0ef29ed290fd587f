#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Widgets.h"

namespace engine {
class Element;
class Engine;
}  // namespace engine

namespace houseads {

// The game's own ad network: it serves house ads for the game's other modes from the
// game's assets, sends and collects nothing. A load takes a moment of the engine's clock,
// like a real one. The banner and the interstitial are overlays above every screen: the banner
// at the foot (or the top) of the canvas's safe area, at its ad size, and a shown interstitial
// over the whole canvas, which takes every press and pauses the sound until its close button
// ("AdCloseButton") is pressed.
// To a screen reader it is a dialog, which is announced with the way to close it.
//
// Identifiers have the network's form: the publisher prefix "local-pub-", the publisher's
// 16-digit account number, then "~" and 10 digits for an application or "/" and 10 digits
// for an ad unit. Anything else is refused.
class LocalAdNetwork final : public engine::AdNetwork, public engine::OperationOwner {
 public:
  static constexpr const char* kPublisherPrefix = "local-pub-";

  // Its badges are worded in the engine's language, which is set before the network is made.
  explicit LocalAdNetwork(engine::Engine& engine, std::int64_t loadMilliseconds = 1200);

  void Initialise(const std::string& appId) override;
  engine::AdHandle CreateBanner(const std::string& unitId, engine::AdSize size,
                                engine::AdPosition position) override;
  engine::AdHandle CreateInterstitial(const std::string& unitId) override;
  engine::AdRequest MakeRequest() override { return {}; }
  void Load(engine::AdHandle ad, const engine::AdRequest& request) override;
  void ShowBanner(engine::AdHandle banner) override;
  bool IsInterstitialLoaded(engine::AdHandle interstitial) override;
  void ShowInterstitial(engine::AdHandle interstitial, std::function<void()> closed) override;

  engine::Scheduler& OperationScheduler() override;

  // What the network has done so far, for the game's tests.
  int LoadsStarted() const { return loadsStarted_; }
  int InterstitialsShown() const { return interstitialsShown_; }
  bool BannerVisible() const;
  bool InterstitialShowing() const;

 private:
  struct Ad {
    bool banner;
    bool loading = false;
    bool loaded = false;
    bool wanted = false;  // a banner asked to be shown
    int creative = 0;
  };

  Ad& Find(engine::AdHandle handle, bool banner);
  // At the edge of the safe area it was asked for.
  void PlaceBanner(const engine::Rect& safe);
  engine::Operation LoadLater(engine::AdHandle handle);
  void ShowCreative(const Ad& ad);
  void CloseInterstitial();

  engine::Engine& engine_;
  std::int64_t loadMilliseconds_;
  std::map<engine::AdHandle, Ad> ads_;
  engine::AdHandle nextHandle_ = 1;
  int nextCreative_ = 0;
  int loadsStarted_ = 0;
  int interstitialsShown_ = 0;
  engine::Element* banner_;
  bool bannerAtTop_ = false;
  engine::TextLabel* bannerText_;
  engine::Element* interstitial_;
  engine::Image* interstitialArt_;
  engine::TextLabel* headline_;
  engine::TextLabel* body_;
  engine::Element* close_;
  std::function<void()> closed_;  // what the shown interstitial calls when it is closed
};

}  // namespace houseads
