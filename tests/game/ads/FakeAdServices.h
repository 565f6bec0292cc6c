#pragma once
// Ad services for the ad manager's tests: they record what the game asks
// for (with the real time of each load) and let the test play the SDKs,
// raising their events from any thread through the handlers the game gave.
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/ads/VideoAds.h"

namespace adstest {

struct FakeAdLog {
  std::vector<double> bannerLoads, interLoads, rewardLoads;  // real time of each load
  int bannerShows = 0, bannerHides = 0, interShows = 0, rewardShows = 0;
  std::vector<std::string> videoShows;
};

class FakeMobileAds final : public engine::MobileAds {
 public:
  explicit FakeMobileAds(FakeAdLog& log);
  void Initialize(const std::string&) override {}
  std::unique_ptr<engine::BannerView> CreateBanner(const std::string&, engine::AdSize, engine::AdPosition,
                                                   engine::BannerEvents events) override;
  std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&,
                                                             engine::InterstitialEvents events) override;
  engine::RewardedVideoAd& RewardedVideo() override { return *m_rewarded; }

  // What the SDK would raise (any thread).
  engine::BannerEvents banner;
  engine::InterstitialEvents inter;
  bool interLoaded = false;
  bool rewardLoaded = false;
  engine::RewardedVideoEvents Rewarded() const;

 private:
  FakeAdLog& m_log;
  std::unique_ptr<engine::RewardedVideoAd> m_rewarded;
};

class FakeVideoAds final : public engine::VideoAdService {
 public:
  explicit FakeVideoAds(FakeAdLog& log) : m_log(log) {}
  void Initialize(const std::string&, bool) override {}
  void AddListener(engine::VideoAdListener* l) override { listener = l; }
  void RemoveListener(engine::VideoAdListener*) override { listener = nullptr; }
  bool IsReady(const std::string& placementId) override { return ready && placementId == "rewardedVideo"; }
  void Show(const std::string& placementId) override { m_log.videoShows.push_back(placementId); }

  bool ready = false;
  engine::VideoAdListener* listener = nullptr;

 private:
  FakeAdLog& m_log;
};

}  // namespace adstest
