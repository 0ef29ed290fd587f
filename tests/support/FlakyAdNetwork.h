#pragma once

#include <functional>
#include <set>
#include <utility>

#include "engine/AdNetwork.h"

namespace testing_support {

// An ad network's own kind of error, as a library may throw it: not a standard exception.
struct NetworkFault {
  int code;
};

// An ad network whose chosen operations fail, in front of a real one. Counts what reaches it.
class FlakyAdNetwork final : public engine::AdNetwork {
 public:
  enum class Step {
    Initialise,
    CreateBanner,
    CreateInterstitial,
    Load,
    ShowBanner,
    IsLoaded,
    ShowInterstitial
  };

  explicit FlakyAdNetwork(engine::AdNetwork& real) : real_(real) {}

  std::set<Step> failing;
  // The failures throw a NetworkFault rather than an AdError.
  bool faultsOfItsOwn = false;
  int calls(Step step) const { return static_cast<int>(log_.count(step)); }

  void Initialise(const std::string& appId) override {
    Pass(Step::Initialise);
    real_.Initialise(appId);
  }
  engine::AdHandle CreateBanner(const std::string& unitId, engine::AdSize size,
                                engine::AdPosition position) override {
    Pass(Step::CreateBanner);
    return real_.CreateBanner(unitId, size, position);
  }
  engine::AdHandle CreateInterstitial(const std::string& unitId) override {
    Pass(Step::CreateInterstitial);
    return real_.CreateInterstitial(unitId);
  }
  engine::AdRequest MakeRequest() override { return real_.MakeRequest(); }
  void Load(engine::AdHandle ad, const engine::AdRequest& request) override {
    Pass(Step::Load);
    real_.Load(ad, request);
  }
  void ShowBanner(engine::AdHandle banner) override {
    Pass(Step::ShowBanner);
    real_.ShowBanner(banner);
  }
  bool IsInterstitialLoaded(engine::AdHandle interstitial) override {
    Pass(Step::IsLoaded);
    return real_.IsInterstitialLoaded(interstitial);
  }
  void ShowInterstitial(engine::AdHandle interstitial, std::function<void()> closed) override {
    Pass(Step::ShowInterstitial);
    real_.ShowInterstitial(interstitial, std::move(closed));
  }

 private:
  void Pass(Step step) {
    log_.insert(step);
    if (!failing.count(step)) return;
    if (faultsOfItsOwn) throw NetworkFault{503};
    throw engine::AdError("the ad network is unreachable");
  }
  engine::AdNetwork& real_;
  std::multiset<Step> log_;
};

}  // namespace testing_support
