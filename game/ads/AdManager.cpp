/*
 * Runs three ad services behind one set of show and hide calls, and pauses the game around
 * full-screen ads. Init starts the services and the first loads. Events of the mobile and video
 * services wait in two queues until Update drains them, while ByteDance messages act as soon as
 * their handler is called. All of them end in PauseGame, CallRewardVideoFinish or a reload.
 * m_ShowPause gates pausing, and failed mobile loads are retried after growing delays.
 */
#include "game/ads/AdManager.h"

#include <algorithm>

#include "engine/ads/AdServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdWindows.h"
#include "game/ads/ByteDanceManager.h"
#include "game/ads/DeploymentSettings.h"
#include "game/core/AppConst.h"
#include "game/core/BootNode.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"
#include "game/services/SoundManager.h"

namespace game {

const engine::TypeInfo& AdManager::StaticType() {
  // The native network's messages arrive by handler name.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<AdManager>("AdManager")
                                         .Handler("OnByteDanceVideoStart", &AdManager::OnByteDanceVideoStart)
                                         .Handler("OnByteDanceVideoClose", &AdManager::OnByteDanceVideoClose)
                                         .Handler("OnByteDanceReward", &AdManager::OnByteDanceReward)
                                         .Build();
  return t;
}

AdManager* AdManager::Instance() { return AttachedSingleton<AdManager>(); }

void AdManager::Awake() {
  // The listener holds a handle rather than a bare pointer, so a pause message that finds the
  // component gone does nothing.
  engine::Handle<AdManager> self(this);
  m_PauseListenerId = engine::Platform::Instance().AddPauseListener([self](bool paused) {
    if (AdManager* ads = self.Get()) ads->PauseGame(paused);
  });
}

void AdManager::OnDestroy() {
  engine::Platform::Instance().RemovePauseListener(m_PauseListenerId);
  // After these no service calls back into this component.
  if (m_BannerMed) m_BannerMed->Destroy();
  m_BannerMed.reset();
  m_InterVideo.reset();
  // The rewarded video belongs to the service and outlives this component, so its callbacks are
  // cleared instead of the object being destroyed.
  if (m_RewardVideo) m_RewardVideo->SetEvents({});
  // The flag is set in Init, so a component destroyed before that leaves the video service alone.
  if (m_VideoAdsListening) engine::AdServices::Video().RemoveListener(this);
}

void AdManager::Init() {
  const DeploymentSettings& ids = DeploymentSettings::Get();
  ByteDanceManager::Init(ids.ByteDanceAppID, AppConst::ByteDanceAppName, false);
  // The native banner is sized from the screen's shorter side in inches.
  const engine::ScreenInfo& screen = engine::Platform::Instance().Screen();
  // Falls back to 160 when the platform reports no density, which avoids dividing by zero.
  const float dpi = screen.dpi > 0 ? screen.dpi : 160;
  // For 1080 x 1920 at 480 dpi the shorter side is 2.25 inches, giving a banner of 316 by 263. The
  // lower bound of 0.01 keeps the divisions below finite.
  const float inches = std::max(std::min(screen.width / dpi, screen.height / dpi), 0.01f);
  ByteDanceManager::LoadBanner(ids.ByteDanceMedID, static_cast<int>(712 / inches), static_cast<int>(592 / inches), 0,
                               0);
  m_BannerMedSize = engine::AdSize::MediumRectangle();
  ByteDanceManager::LoadRewardVideo(ids.ByteDanceRewardVideoID, 1);

  engine::AdServices::Mobile().Initialize(ids.AdMobID);
  // The loads that follow all use this request, so it has to be set first.
  m_Request = engine::AdRequest{};
  LoadBannerMed();
  LoadRewardVideo();
  LoadInter();

  engine::VideoAdService& videoAds = engine::AdServices::Video();
  videoAds.Initialize(ids.VideoAdGameId, false);
  videoAds.AddListener(this);
  m_VideoAdsListening = true;
  // For the first five real seconds PauseGame(true) has no effect.
  DelayPause(5);
}

// Serves both the first load and the retries. It replaces the banner object each time, and
// m_LoadedMed stays false until the loaded event is handled.
void AdManager::LoadBannerMed() {
  m_LoadedMed = false;
  if (m_BannerMed) m_BannerMed->Destroy();
  engine::BannerEvents events{[this] { OnMobBannerMedLoaded(); },
                              [this](const std::string&) { OnMobBannerMedLoadFailed(); }};
  m_BannerMed = engine::AdServices::Mobile().CreateBanner(DeploymentSettings::Get().AdMobBannerMedID, m_BannerMedSize,
                                                          engine::AdPosition::Center, std::move(events));
  m_BannerMed->LoadAd(m_Request);
  m_BannerMed->Hide();  // shown only by ShowBannerMed
}

void AdManager::LoadRewardVideo() {
  if (!m_RewardVideo) {
    m_RewardVideo = &engine::AdServices::Mobile().RewardedVideo();
    // The callbacks are matched by position: start, closed, reward, loaded, load failed.
    m_RewardVideo->SetEvents({[this] { OnMobRewardStart(); }, [this] { OnMobRewardClosed(); },
                              [this] { OnMobReward(); }, [this] { OnMobRewardLoaded(); },
                              [this](const std::string&) { OnMobRewardLoadFailed(); }});
  }
  // Later loads call this directly and keep the callbacks set above.
  ReloadRewardVideo();
}

void AdManager::ReloadRewardVideo() { m_RewardVideo->LoadAd(m_Request, DeploymentSettings::Get().AdMobRewardID); }

void AdManager::LoadInter() {
  if (!m_InterVideo)
    m_InterVideo = engine::AdServices::Mobile().CreateInterstitial(
        DeploymentSettings::Get().AdMobInterID,
        {[this] { OnMobInterStart(); }, [this] { OnMobInterClosed(); }, [this] { OnMobInterLoaded(); },
         [this](const std::string&) { OnMobInterLoadFailed(); }});
  ReloadInter();
}

void AdManager::ReloadInter() { m_InterVideo->LoadAd(m_Request); }

// Tries the ByteDance banner first and the mobile one second; false means that neither was shown.
bool AdManager::ShowBannerMed() {
  if (ByteDanceManager::ShowBanner(DeploymentSettings::Get().ByteDanceMedID)) return true;
  if (!m_LoadedMed || !m_BannerMed) return false;
  m_BannerMed->Show();
  return true;
}

void AdManager::HideBannerMed() {
  // Which service supplied the banner is not recorded, so both are hidden.
  if (m_BannerMed) m_BannerMed->Hide();
  ByteDanceManager::HideBanner(DeploymentSettings::Get().ByteDanceMedID);
}

void AdManager::ShowInter() {
  // A refused call leaves m_Timer running, so a later request can still pass the pacing test.
  if (m_Timer < kInterstitialPacing || !m_InterVideo || !m_InterVideo->IsLoaded()) return;
  m_InterVideo->Show();
  m_Timer = 0;
  // Opens the gate even during a DelayPause, so the pause on the next line is not refused for that
  // reason.
  m_ShowPause = true;
  PauseGame(true);
}

void AdManager::ShowRewardAd(Action FinishCallBack) {
  engine::VideoAdService& videoAds = engine::AdServices::Video();
  // The show call is itself the test: when it succeeds the ad is already starting, so the branch
  // is empty.
  if (ByteDanceManager::ShowReward(DeploymentSettings::Get().ByteDanceRewardVideoID)) {
  } else if (m_RewardVideo && m_RewardVideo->IsLoaded()) {
    m_RewardVideo->Show();
  } else if (videoAds.IsReady(AppConst::VideoAdRewardPlaceId)) {
    videoAds.Show(AppConst::VideoAdRewardPlaceId);
  } else {
    // With no ad available, the callback is not stored and the game is not paused.
    adwindows::ShowLackAD();
    return;
  }
  m_RewardVideoFinish = std::move(FinishCallBack);
  m_ShowPause = true;
  PauseGame(true);
}

void AdManager::DelayPause(int time) {
  // Without this, the timer of an earlier call could reopen the gate before the new delay is over.
  m_PauseDelay.Cancel();
  m_PauseDelay = AfterRealSeconds(static_cast<float>(time), [this] { m_ShowPause = true; });
  m_ShowPause = false;
}

void AdManager::PauseGame(bool value) {
  engine::Clock& clock = engine::Clock::Instance();
  if (value) {
    // Refuses before touching sound or time, so a blocked pause changes nothing. Resuming does not
    // pass this test.
    if (adwindows::IsInputBlocked() || !m_ShowPause) return;
    SoundManager::Instance()->Mute(true);
    clock.SetTimeScale(0);
    // Over the result window the game is muted and stopped, but no pause window opens.
    if (adwindows::IsOpen(WindowName::Window_Result)) return;
    adwindows::OpenPause();
  } else {
    SoundManager::Instance()->Mute(false);
    // With the pause window open the game stays paused until it closes.
    if (!adwindows::IsOpen(WindowName::Window_Pause)) clock.SetTimeScale(1);
  }
}

void AdManager::CallRewardVideoFinish() {
  // Nothing is stored until a rewarded show has started.
  if (m_RewardVideoFinish) m_RewardVideoFinish();
}

void AdManager::OnVideoAdsReady(const std::string&) {}
void AdManager::OnVideoAdsDidError(const std::string&) { m_VideoAdInfos.Enqueue(VideoAdInfo::DidError); }
void AdManager::OnVideoAdsDidStart(const std::string&) {}

void AdManager::OnVideoAdsDidFinish(const std::string& placementId, engine::ShowResult result) {
  // A reward needs both the rewarded placement and a complete view. Any other outcome is queued as
  // InterFinish, which still resumes the game.
  const bool rewarded = placementId == AppConst::VideoAdRewardPlaceId && result == engine::ShowResult::Finished;
  m_VideoAdInfos.Enqueue(rewarded ? VideoAdInfo::RewardFinish : VideoAdInfo::InterFinish);
}

void AdManager::OnByteDanceVideoStart(const std::string&) { PauseGame(true); }
void AdManager::OnByteDanceVideoClose(const std::string&) { PauseGame(false); }
void AdManager::OnByteDanceReward(const std::string&) { CallRewardVideoFinish(); }

void AdManager::Update() {
  // Draining here runs the handlers inside Update, where they may touch the clock, sound and
  // windows.
  m_AdmobInfos.Drain([this](MobInfo info) { HandleMobInfo(info); });
  m_VideoAdInfos.Drain([this](VideoAdInfo info) { HandleVideoAdInfo(info); });
  m_Timer += engine::Clock::Instance().DeltaTime();
  CheckNetwork();
}

void AdManager::HandleMobInfo(MobInfo info) {
  switch (info) {
    case MobInfo::RewardStart: PauseGame(true); break;
    case MobInfo::RewardClosed:
      PauseGame(false);
      // Fetches the next ad once this one has been shown.
      ReloadRewardVideo();
      break;
    case MobInfo::Reward: CallRewardVideoFinish(); break;
    case MobInfo::RewardLoadFailed: ScheduleReload(m_RewardVideoDelayTime, &AdManager::ReloadRewardVideo); break;
    // A successful load ends the back-off, so the next failure starts again from the first delay.
    case MobInfo::RewardLoaded: m_RewardVideoDelayTime = kFirstReloadDelay; break;
    case MobInfo::InterStart: PauseGame(true); break;
    case MobInfo::InterClosed:
      PauseGame(false);
      ReloadInter();
      break;
    case MobInfo::InterLoadFailed: ScheduleReload(m_InterVideoDelayTime, &AdManager::ReloadInter); break;
    case MobInfo::InterLoaded: m_InterVideoDelayTime = kFirstReloadDelay; break;
    case MobInfo::BannerDownLoaded:
    case MobInfo::BannerDownLoadFailed: break;
    case MobInfo::BannerMedLoaded:
      m_BannerMedDelayTime = kFirstReloadDelay;
      m_LoadedMed = true;
      break;
    case MobInfo::BannerMedLoadFailed:
      m_LoadedMed = false;
      // Unlike the other two retries, this one builds a new banner instead of loading again on the
      // same object.
      ScheduleReload(m_BannerMedDelayTime, &AdManager::LoadBannerMed);
      break;
  }
}

void AdManager::HandleVideoAdInfo(VideoAdInfo info) {
  // Errors resume the game too, so a failed show does not leave it stopped.
  PauseGame(false);
  if (info == VideoAdInfo::RewardFinish) CallRewardVideoFinish();
}

// The delay is passed by reference and doubled after use: a field holding 4 waits 4 seconds, then
// 8, then 16 on successive failures.
void AdManager::ScheduleReload(int& delay, void (AdManager::*reload)()) {
  AfterRealSeconds(static_cast<float>(delay), [this, reload] { (this->*reload)(); });
  delay *= 2;
}

// The tasks stop with this component, so the callbacks never outlive it.
engine::TaskHandle AdManager::AfterRealSeconds(float seconds, Action then) {
  return engine::StartTask(*this, RunAfterRealSeconds(seconds, std::move(then)));
}

// The callback is taken by value, so the coroutine keeps its own copy while it is suspended.
engine::Task AdManager::RunAfterRealSeconds(float seconds, Action then) {
  co_await engine::RealSeconds(seconds);
  then();
}

void AdManager::CheckNetwork() {
  if (engine::Platform::Instance().IsNetworkReachable()) return;
  // Progress that has not been saved yet reads as level 0.
  const std::string levelNow = GameDataManager::GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLevelNow, "0");
  if (Extension::ToInt(levelNow) < kLevelNeedingNetwork) return;
  adwindows::ClosePause();
  // The pause window has already been closed by this point, whether or not Window_CW is open.
  if (adwindows::IsOpen(WindowName::Window_CW)) return;
  HideBannerMed();
  adwindows::ShowLackNet();
}

}  // namespace game
