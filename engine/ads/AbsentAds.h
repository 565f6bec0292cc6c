/*
 * Implements both ad interfaces without any state, so the game can call them as usual in a run
 * without ads. The video service is complete here, while the mobile one hands out separate
 * do-nothing objects.
 */
#pragma once
// Ad services that are not there: loads never report, nothing is ready,
// shows do nothing.
#include "engine/ads/MobileAds.h"
#include "engine/ads/VideoAds.h"

namespace engine {

class AbsentMobileAds final : public MobileAds {
 public:
  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                           BannerEvents events) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId, InterstitialEvents events) override;
  RewardedVideoAd& RewardedVideo() override;
};

class AbsentVideoAds final : public VideoAdService {
 public:
  void Initialize(const std::string&, bool) override {}
  // Listeners are not kept, since no event is raised; removing one that was never added does
  // nothing.
  void AddListener(VideoAdListener*) override {}
  void RemoveListener(VideoAdListener*) override {}
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override {}
};

}  // namespace engine
