/*
 * Gives each banner and interstitial a channel of its own and keeps one rewarded video for the
 * whole object. LoadAd starts a load on the channel, and Show passes a sample ad to the presenter
 * only if that load has succeeded. Events go out through the channel, which the callbacks of a
 * full-screen ad share, so they can still run after the ad object is destroyed. Destructors detach
 * the channel to end its use by that object.
 */
#include "engine/ads/SimulatedMobileAds.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kNetwork = "Mobile ads";

// Works for any event struct with loaded and failedToLoad. The delay and outcome are asked for
// when the load starts, once per load.
template <class Events>
void LoadInto(AdSimulator& simulator, AdChannel<Events>& channel) {
  channel.Load(
      simulator.LoadDelay(), simulator.Outcome(), [](const Events& e) { Fire(e.loaded); },
      [](const Events& e, const std::string& error) { Fire(e.failedToLoad, error); });
}

class SimulatedBanner final : public BannerView {
 public:
  // The key contains the object's address, so two banners with the same unit id are shown and
  // hidden independently.
  SimulatedBanner(std::shared_ptr<AdSimulator> simulator, std::string unitId, BannerEvents events)
      : m_simulator(std::move(simulator)),
        m_ad{kNetwork, "Banner", std::move(unitId)},
        m_key(std::string(kNetwork) + " banner " + std::to_string(reinterpret_cast<uintptr_t>(this))),
        m_channel(m_simulator->MakeChannel(std::move(events))) {}
  // Runs Destroy again even if the owner has called it, so hiding and detaching must both bear
  // repetition.
  ~SimulatedBanner() override { Destroy(); }

  void LoadAd(const AdRequest&) override { LoadInto(*m_simulator, *m_channel); }
  void Show() override {
    // A show before the load has finished is dropped, not remembered: the owner has to call Show
    // again after loaded.
    if (m_channel->IsLoaded()) m_simulator->Presenter().ShowBanner(m_key, m_ad);
  }
  void Hide() override { m_simulator->Presenter().HideBanner(m_key); }
  void Destroy() override {
    Hide();
    m_channel->Detach();
  }

 private:
  // Must stay declared before m_channel, whose initialiser calls MakeChannel through this member
  // after the parameter has been moved from.
  std::shared_ptr<AdSimulator> m_simulator;
  SampleAd m_ad;
  std::string m_key;
  std::shared_ptr<AdChannel<BannerEvents>> m_channel;
};

class SimulatedInterstitial final : public InterstitialAd {
 public:
  SimulatedInterstitial(std::shared_ptr<AdSimulator> simulator, std::string unitId, InterstitialEvents events)
      : m_simulator(std::move(simulator)),
        m_ad{kNetwork, "Interstitial", std::move(unitId)},
        m_channel(m_simulator->MakeChannel(std::move(events))) {}
  // Only detaches: an interstitial on screen stays until it is closed, and its callback keeps the
  // channel alive until then.
  ~SimulatedInterstitial() override { m_channel->Detach(); }

  void LoadAd(const AdRequest&) override { LoadInto(*m_simulator, *m_channel); }
  bool IsLoaded() const override { return m_channel->IsLoaded(); }
  void Show() override {
    // Taking the load makes it good for one show; the next one needs another LoadAd.
    if (!m_channel->TakeLoaded()) return;
    auto channel = m_channel;
    // No countdown and so no reward callback. The flag passed to closed is ignored because the
    // event has no place for it.
    FullScreenSampleAd show{
        m_ad, 0, {}, [channel](bool) { channel->Raise([](const InterstitialEvents& e) { Fire(e.closed); }); }};
    // If the presenter refuses, neither opening nor closed is raised, and the load is spent all
    // the same.
    if (m_simulator->Presenter().ShowFullScreen(std::move(show)))
      channel->Raise([](const InterstitialEvents& e) { Fire(e.opening); });
  }

 private:
  std::shared_ptr<AdSimulator> m_simulator;
  SampleAd m_ad;
  std::shared_ptr<AdChannel<InterstitialEvents>> m_channel;
};

class SimulatedRewardedVideo final : public RewardedVideoAd {
 public:
  // The channel begins with empty handlers, as this object exists before the game can call
  // SetEvents.
  explicit SimulatedRewardedVideo(std::shared_ptr<AdSimulator> simulator)
      : m_simulator(std::move(simulator)), m_channel(m_simulator->MakeChannel<RewardedVideoEvents>()) {}
  ~SimulatedRewardedVideo() override { m_channel->Detach(); }

  void SetEvents(RewardedVideoEvents events) override { m_channel->SetEvents(std::move(events)); }
  void LoadAd(const AdRequest&, const std::string& unitId) override {
    // Kept for the label of the next show, which therefore names the unit of the latest LoadAd
    // call.
    m_unitId = unitId;
    LoadInto(*m_simulator, *m_channel);
  }
  bool IsLoaded() const override { return m_channel->IsLoaded(); }
  void Show() override {
    if (!m_channel->TakeLoaded()) return;
    auto channel = m_channel;
    // Rewarded is raised when the countdown ends, with the ad still up, and closed when it is
    // closed. With 10 seconds set, closing after 4 raises closed alone; closing after 12 follows a
    // rewarded.
    FullScreenSampleAd show{{kNetwork, "Rewarded video", m_unitId},
                            m_simulator->Settings().rewardedSeconds,
                            [channel] { channel->Raise([](const RewardedVideoEvents& e) { Fire(e.rewarded); }); },
                            [channel](bool) { channel->Raise([](const RewardedVideoEvents& e) { Fire(e.closed); }); }};
    if (m_simulator->Presenter().ShowFullScreen(std::move(show)))
      channel->Raise([](const RewardedVideoEvents& e) { Fire(e.started); });
  }

 private:
  std::shared_ptr<AdSimulator> m_simulator;
  std::string m_unitId;
  std::shared_ptr<AdChannel<RewardedVideoEvents>> m_channel;
};

}  // namespace

// The rewarded video gets the member, not the parameter, which is empty after the move; this
// relies on m_simulator being declared first.
SimulatedMobileAds::SimulatedMobileAds(std::shared_ptr<AdSimulator> simulator)
    : m_simulator(std::move(simulator)), m_rewarded(std::make_unique<SimulatedRewardedVideo>(m_simulator)) {}

// Only writes the log line: loads and shows in this file do not wait for it.
void SimulatedMobileAds::Initialize(const std::string& appId) {
  Log::Info("Mobile ads (simulated): initialised" +
            (appId.empty() ? std::string(" without an app id") : " for " + appId));
}

std::unique_ptr<BannerView> SimulatedMobileAds::CreateBanner(const std::string& unitId, AdSize, AdPosition,
                                                             BannerEvents events) {
  // The sample banner is always the medium rectangle, centred.
  return std::make_unique<SimulatedBanner>(m_simulator, unitId, std::move(events));
}

// Every call makes a separate ad that the caller owns, unlike the rewarded video, which this
// object keeps.
std::unique_ptr<InterstitialAd> SimulatedMobileAds::CreateInterstitial(const std::string& unitId,
                                                                       InterstitialEvents events) {
  return std::make_unique<SimulatedInterstitial>(m_simulator, unitId, std::move(events));
}

}  // namespace engine
