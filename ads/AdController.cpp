#include "ads/AdController.h"

#include "ads/AdIdentifiers.h"
#include "engine/Engine.h"

namespace ads {

AdController* AdController::adController = nullptr;

AdController::AdController()
    : app_Id(kAppId), banner_Ad_Id(kBannerAdId), interstitial_Ad_Id(kInterstitialAdId) {}

AdController::~AdController() {
  if (adController == this) adController = nullptr;
}

void AdController::OnCreate() {
  engine::PublishFirstInstance(adController, *this);
}

void AdController::OnStart() {
  // Not guarded: a network that cannot start ends this step (the engine reports why) and
  // leaves both ads unrequested; the first banner show that fails requests the banner later.
  GetEngine().Ads().Initialise(app_Id);
  RequestBanner();
  RequestInterstitial();
}

void AdController::RequestBanner() {
  try {
    engine::AdNetwork& network = GetEngine().Ads();
    if (!bannerView)
      bannerView = network.CreateBanner(banner_Ad_Id, engine::kStandardBanner,
                                        engine::AdPosition::BottomCentre);
    network.Load(*bannerView, network.MakeRequest());
  } catch (...) {
  }
}

void AdController::RequestInterstitial() {
  try {
    engine::AdNetwork& network = GetEngine().Ads();
    if (!interstitial) interstitial = network.CreateInterstitial(interstitial_Ad_Id);
    network.Load(*interstitial, network.MakeRequest());
  } catch (...) {
  }
}

void AdController::ShowBanner() {
  try {
    if (!bannerView) throw engine::AdError("no banner yet");
    GetEngine().Ads().ShowBanner(*bannerView);
  } catch (...) {
    RequestBanner();
  }
}

bool AdController::ShowVideo() {
  try {
    // Without an interstitial (its creation failed) there is nothing to ask; requesting one
    // creates it, so a failed start does not end interstitials for the whole run.
    if (!interstitial || !GetEngine().Ads().IsInterstitialLoaded(*interstitial)) {
      RequestInterstitial();
      return false;
    }
    // The next one loads as soon as this one is closed, so that it is ready when it is due:
    // one loaded only then would come in the middle of the next game.
    GetEngine().Ads().ShowInterstitial(*interstitial, [] {
      if (adController) adController->RequestInterstitial();
    });
  } catch (...) {
    return false;
  }
  RequestBanner();
  return true;
}

}  // namespace ads
