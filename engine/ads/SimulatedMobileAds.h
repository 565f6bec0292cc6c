#pragma once
// The mobile-ads SDK as the desktop has it: loads finish on the simulator's
// worker thread after the load delay, shows draw sample ads over the game.
#include <memory>

#include "engine/ads/AdSimulator.h"
#include "engine/ads/MobileAds.h"

namespace engine {

class SimulatedMobileAds final : public MobileAds {
 public:
  explicit SimulatedMobileAds(std::shared_ptr<AdSimulator> simulator);

  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                           BannerEvents events) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId, InterstitialEvents events) override;
  RewardedVideoAd& RewardedVideo() override { return *m_rewarded; }

 private:
  std::shared_ptr<AdSimulator> m_simulator;
  std::unique_ptr<RewardedVideoAd> m_rewarded;
};

}  // namespace engine
