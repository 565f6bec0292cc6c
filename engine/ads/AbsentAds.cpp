/*
 * Each factory ignores its arguments and returns an object whose methods do nothing and whose
 * IsLoaded answers false. Callers therefore get a real object, never null, and need no special
 * case. The event handlers passed in are dropped, so none of them is ever called.
 */
#include "engine/ads/AbsentAds.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

class AbsentBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

class AbsentInterstitial final : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class AbsentRewardedVideo final : public RewardedVideoAd {
 public:
  void SetEvents(RewardedVideoEvents) override {}
  void LoadAd(const AdRequest&, const std::string&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

}  // namespace

void AbsentMobileAds::Initialize(const std::string&) { Log::Info("Ads: no ad services in this run"); }

std::unique_ptr<BannerView> AbsentMobileAds::CreateBanner(const std::string&, AdSize, AdPosition, BannerEvents) {
  return std::make_unique<AbsentBanner>();
}

std::unique_ptr<InterstitialAd> AbsentMobileAds::CreateInterstitial(const std::string&, InterstitialEvents) {
  return std::make_unique<AbsentInterstitial>();
}

RewardedVideoAd& AbsentMobileAds::RewardedVideo() {
  // One stateless object serves every caller, and the reference stays valid after this
  // AbsentMobileAds is destroyed.
  static AbsentRewardedVideo rewarded;
  return rewarded;
}

}  // namespace engine
