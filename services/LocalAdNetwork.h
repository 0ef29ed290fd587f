#pragma once

#include <map>
#include <string>

#include "engine/AdNetwork.h"
#include "engine/Behaviour.h"
#include "engine/Widgets.h"

namespace engine {
class Element;
class Engine;
}  // namespace engine

namespace services {

using engine::AdHandle;
using engine::AdNetwork;
using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;
using engine::Element;
using engine::Engine;
using engine::Image;
using engine::Operation;
using engine::OperationOwner;
using engine::Scheduler;
using engine::TextLabel;

// The game's own ad network: it serves house ads for the game's other modes from the
// game's assets, sends and collects nothing. A load takes a moment of the engine's clock,
// like a real one. The banner and the interstitial are overlays above every screen; a shown
// interstitial covers the whole canvas, takes every press and pauses the sound until its
// close button ("AdCloseButton") is pressed.
//
// Identifiers have the network's form: the publisher prefix "local-pub-", the publisher's
// 16-digit account number, then "~" and 10 digits for an application or "/" and 10 digits
// for an ad unit. Anything else is refused.
class LocalAdNetwork final : public AdNetwork, public OperationOwner {
 public:
  static constexpr const char* kPublisherPrefix = "local-pub-";

  explicit LocalAdNetwork(Engine& engine, std::int64_t loadMilliseconds = 1200);

  void Initialise(const std::string& appId) override;
  AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  AdHandle CreateInterstitial(const std::string& unitId) override;
  AdRequest MakeRequest() override { return {}; }
  void Load(AdHandle ad, const AdRequest& request) override;
  void ShowBanner(AdHandle banner) override;
  bool IsInterstitialLoaded(AdHandle interstitial) override;
  void ShowInterstitial(AdHandle interstitial) override;

  Scheduler& OperationScheduler() override;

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

  Ad& Find(AdHandle handle, bool banner);
  Operation LoadLater(AdHandle handle);
  void ShowCreative(const Ad& ad);
  void CloseInterstitial();

  Engine& engine_;
  std::int64_t loadMilliseconds_;
  std::map<AdHandle, Ad> ads_;
  AdHandle nextHandle_ = 1;
  int nextCreative_ = 0;
  int loadsStarted_ = 0;
  int interstitialsShown_ = 0;
  Element* banner_;
  TextLabel* bannerText_;
  Element* interstitial_;
  Image* interstitialArt_;
  TextLabel* headline_;
  TextLabel* body_;
};

}  // namespace services
