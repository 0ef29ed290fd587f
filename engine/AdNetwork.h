#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

// What the game asks of an ad network. Every operation may fail by throwing AdError; the
// caller decides what a failure means. Loads and shows return at once: a load completes
// later on the main loop, and a shown interstitial covers the screen while the game goes on,
// until the player closes it.
class AdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An ad's size in the density-independent pixels ad networks measure in. The canvas's 720
// units span the 360 of them a phone is across, so an ad takes two units for each.
struct AdSize {
  int width;
  int height;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr float kUnitsPerAdPixel = 2;

enum class AdPosition { BottomCentre, TopCentre };

// One load's request: no keywords, targeting or test settings.
struct AdRequest {};

// A banner or an interstitial made by the network.
using AdHandle = int;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialise(const std::string& appId) = 0;
  virtual AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual AdHandle CreateInterstitial(const std::string& unitId) = 0;
  virtual AdRequest MakeRequest() = 0;
  // Starts loading an ad into the banner or interstitial; asking again while a load is under
  // way does not start it over.
  virtual void Load(AdHandle ad, const AdRequest& request) = 0;
  virtual void ShowBanner(AdHandle banner) = 0;
  // True when a loaded interstitial is ready; false again once it has been shown.
  virtual bool IsInterstitialLoaded(AdHandle interstitial) = 0;
  // `closed` is called on the main loop once the player has closed it: the moment to load the
  // next one, as ad networks ask.
  virtual void ShowInterstitial(AdHandle interstitial, std::function<void()> closed) = 0;
};

}  // namespace engine
