/*
 * Plays the ad SDK for the tests: each fake ad only writes into the shared FakeAdLog, and nothing
 * loads, shows or reports by itself. The ads hold references to the log and to the loaded flags of
 * FakeMobileAds, so both must outlive them. Handlers travel the other way: the game passes them in
 * when it creates or configures an ad, and a test calls them to raise an event.
 */
#include "tests/game/ads/FakeAdServices.h"

#include "engine/core/Clock.h"

namespace adstest {
namespace {

// Unscaled time, so loads made while the game is paused at time scale 0 still get distinct stamps.
double RealNow() { return engine::Clock::Instance().UnscaledTime(); }

class FakeBanner final : public engine::BannerView {
 public:
  explicit FakeBanner(FakeAdLog& log) : m_log(log) {}
  void LoadAd(const engine::AdRequest&) override { m_log.bannerLoads.push_back(RealNow()); }
  void Show() override { ++m_log.bannerShows; }
  void Hide() override { ++m_log.bannerHides; }
  void Destroy() override {}

 private:
  FakeAdLog& m_log;
};

class FakeInterstitial final : public engine::InterstitialAd {
 public:
  // Holds the flag by reference, so a test can flip interLoaded after the ad was created and
  // IsLoaded follows.
  FakeInterstitial(FakeAdLog& log, bool& loaded) : m_log(log), m_loaded(loaded) {}
  void LoadAd(const engine::AdRequest&) override { m_log.interLoads.push_back(RealNow()); }
  bool IsLoaded() const override { return m_loaded; }
  void Show() override { ++m_log.interShows; }

 private:
  FakeAdLog& m_log;
  bool& m_loaded;
};

class FakeRewarded final : public engine::RewardedVideoAd {
 public:
  FakeRewarded(FakeAdLog& log, bool& loaded) : m_log(log), m_loaded(loaded) {}
  void SetEvents(engine::RewardedVideoEvents e) override {
    std::lock_guard lock(m_lock);
    events = std::move(e);
  }
  void LoadAd(const engine::AdRequest&, const std::string&) override { m_log.rewardLoads.push_back(RealNow()); }
  bool IsLoaded() const override { return m_loaded; }
  void Show() override { ++m_log.rewardShows; }
  // Returns a copy, so the lock is released before the caller runs a handler and a handler may
  // call SetEvents without deadlock.
  engine::RewardedVideoEvents Events() const {
    std::lock_guard lock(m_lock);
    return events;
  }

 private:
  FakeAdLog& m_log;
  bool& m_loaded;
  mutable std::mutex m_lock;
  engine::RewardedVideoEvents events;
};

}  // namespace

FakeMobileAds::FakeMobileAds(FakeAdLog& log)
    : m_log(log), m_rewarded(std::make_unique<FakeRewarded>(log, rewardLoaded)) {}

std::unique_ptr<engine::BannerView> FakeMobileAds::CreateBanner(const std::string&, engine::AdSize, engine::AdPosition,
                                                                engine::BannerEvents events) {
  // Creating another banner replaces these handlers, so events raised by a test reach the newest
  // one.
  banner = std::move(events);
  return std::make_unique<FakeBanner>(m_log);
}

std::unique_ptr<engine::InterstitialAd> FakeMobileAds::CreateInterstitial(const std::string&,
                                                                          engine::InterstitialEvents events) {
  inter = std::move(events);
  return std::make_unique<FakeInterstitial>(m_log, interLoaded);
}

// The cast holds because the constructor puts a FakeRewarded here and nothing replaces it.
engine::RewardedVideoEvents FakeMobileAds::Rewarded() const { return static_cast<FakeRewarded&>(*m_rewarded).Events(); }

}  // namespace adstest
