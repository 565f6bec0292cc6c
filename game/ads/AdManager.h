#pragma once
// Drives the three ad services and ties them to the game's pause: loads every
// ad at start and reloads it after use or failure with a doubling delay,
// shows the banner beside the pause and result windows, an interstitial when
// a level opens (at most one per 300 s of game time), and a rewarded video on
// request from the first service that has one. Events of the services' own
// threads wait in two lock-guarded queues drained in the per-frame update.
// Also owns the reaction to going to the background (pause) and the check
// that refuses play without a network from "LevelNow" 3 on.
// A component singleton on the boot node.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/ads/AdEventQueue.h"
#include "game/ads/AdEvents.h"

namespace game {

class AdManager : public engine::Component, public engine::VideoAdListener {
 public:
  using Action = std::function<void()>;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  static AdManager* Instance();

  // Starts the services; once, by the boot sequence.
  void Init();
  // True if a banner is shown (the native network's first).
  bool ShowBannerMed();
  void HideBannerMed();
  // Shows an interstitial if one is loaded and 300 s of game time have passed.
  void ShowInter();
  // FinishCallBack runs when the reward is earned.
  void ShowRewardAd(Action FinishCallBack);
  // No pause for `time` seconds of real time.
  void DelayPause(int time);

  void LoadBannerMed();
  void LoadRewardVideo();
  void LoadInter();

  // --- mobile-ads SDK listener: each only queues its event (any thread) ---
  void OnMobRewardStart() { m_AdmobInfos.Enqueue(MobInfo::RewardStart); }
  void OnMobRewardClosed() { m_AdmobInfos.Enqueue(MobInfo::RewardClosed); }
  void OnMobReward() { m_AdmobInfos.Enqueue(MobInfo::Reward); }
  void OnMobRewardLoaded() { m_AdmobInfos.Enqueue(MobInfo::RewardLoaded); }
  void OnMobRewardLoadFailed() { m_AdmobInfos.Enqueue(MobInfo::RewardLoadFailed); }
  void OnMobInterStart() { m_AdmobInfos.Enqueue(MobInfo::InterStart); }
  void OnMobInterLoaded() { m_AdmobInfos.Enqueue(MobInfo::InterLoaded); }
  void OnMobInterClosed() { m_AdmobInfos.Enqueue(MobInfo::InterClosed); }
  void OnMobInterLoadFailed() { m_AdmobInfos.Enqueue(MobInfo::InterLoadFailed); }
  void OnMobBannerDownLoaded() { m_AdmobInfos.Enqueue(MobInfo::BannerDownLoaded); }
  void OnMobBannerDownLoadFailed() { m_AdmobInfos.Enqueue(MobInfo::BannerDownLoadFailed); }
  void OnMobBannerMedLoaded() { m_AdmobInfos.Enqueue(MobInfo::BannerMedLoaded); }
  void OnMobBannerMedLoadFailed() { m_AdmobInfos.Enqueue(MobInfo::BannerMedLoadFailed); }

  // --- video-ad service listener (any thread) ---
  void OnVideoAdsReady(const std::string& placementId) override;
  void OnVideoAdsDidError(const std::string& message) override;
  void OnVideoAdsDidStart(const std::string& placementId) override;
  void OnVideoAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

  // --- native network messages (main thread, by name through the bridge) ---
  void OnByteDanceVideoStart(const std::string& codeId);
  void OnByteDanceVideoClose(const std::string& codeId);
  void OnByteDanceReward(const std::string& codeId);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Readable by all.
  bool m_LoadedMed = false;
  bool m_ShowPause = false;

  static constexpr int kFirstReloadDelay = 3;
  static constexpr float kInterstitialPacing = 300;
  static constexpr int kLevelNeedingNetwork = 3;

 private:
  void HandleMobInfo(MobInfo info);
  void HandleVideoAdInfo(VideoAdInfo info);
  // Schedules reload after delay seconds of real time, then doubles delay.
  void ScheduleReload(int& delay, void (AdManager::*reload)());
  // The ad manager's own timers: tasks of this component, so that a level's
  // close (which clears the scheduler) never stops a retry or the pause delay.
  engine::TaskHandle AfterRealSeconds(float seconds, Action then);
  // A member, not static: clang 14 cannot assemble this coroutine as a static member.
  engine::Task RunAfterRealSeconds(float seconds, Action then);
  void ReloadRewardVideo();
  void ReloadInter();
  void CheckNetwork();
  void PauseGame(bool value);
  void CallRewardVideoFinish();

  Action m_RewardVideoFinish;
  engine::AdRequest m_Request;
  engine::RewardedVideoAd* m_RewardVideo = nullptr;
  std::unique_ptr<engine::InterstitialAd> m_InterVideo;
  std::unique_ptr<engine::BannerView> m_BannerMed;
  engine::AdSize m_BannerMedSize;
  AdEventQueue<MobInfo> m_AdmobInfos;
  AdEventQueue<VideoAdInfo> m_VideoAdInfos;
  // Next reload delays in whole seconds.
  int m_BannerMedDelayTime = kFirstReloadDelay;
  int m_RewardVideoDelayTime = kFirstReloadDelay;
  int m_InterVideoDelayTime = kFirstReloadDelay;
  // Game time since the last interstitial (since creation at first).
  float m_Timer = 0;
  engine::TaskHandle m_PauseDelay;
  int m_PauseListenerId = 0;
  bool m_VideoAdsListening = false;
};

}  // namespace game
