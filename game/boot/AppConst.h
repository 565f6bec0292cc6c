#pragma once
// The game's fixed configuration: feature flags, the global file and its keys,
// the scheduler keys, the ad services' ids and the outbound links.
namespace game {

struct AppConst {
  // Feature flags and timing.
  static constexpr bool HideMoreGame = false;
  static constexpr bool HideAppraise = false;
  static constexpr bool HideSpecial = false;
  static constexpr float ResultTweenerTime = 1.0f;  // seconds of the letter-by-letter titles

  // The one key/value file and its keys; every value is a string.
  static constexpr const char* GameGlobalFile = "GameGlobal";
  static constexpr const char* KeyLevelNow = "LevelNow";
  static constexpr const char* KeyLanguage = "Language";
  static constexpr const char* KeyShake = "Shake";
  static constexpr const char* KeySoundBGM = "SoundBGM";
  static constexpr const char* KeySoundEffect = "SoundEffect";
  static constexpr const char* KeyGuide = "Guide";

  // Keys of the keyed scheduler (not persisted).
  static constexpr const char* KeyCoPause = "Pause";
  static constexpr const char* KeyCoTop = "ShowTop";

  // Ad services. The desktop build talks to simulators, so the account-bound
  // ids are sample values that name no real account.
  static constexpr const char* VideoAdGameId = "1000001";
  static constexpr const char* VideoAdRewardPlaceId = "rewardedVideo";
  static constexpr const char* VideoAdInterPlaceId = "video";
  static constexpr const char* AdMobID = "sample-app-0001";
  static constexpr const char* AdMobBannerMedID = "sample-banner-0001";
  static constexpr const char* AdMobInterID = "sample-interstitial-0001";
  static constexpr const char* AdMobRewardID = "sample-rewarded-0001";
  static constexpr const char* ByteDanceAppID = "2000001";
  static constexpr const char* ByteDanceAppName = "CloseCall_android";
  static constexpr const char* ByteDanceMedID = "3000001";
  static constexpr const char* ByteDanceInterID = "";  // empty: that network shows no interstitials
  static constexpr const char* ByteDanceRewardVideoID = "3000002";

  // Outbound links, opened in the system browser.
  static constexpr const char* LikeUrl = "https://closecall.example.com/rate";
  static constexpr const char* MoreGameUrl = "https://closecall.example.com/more-games";
  static constexpr const char* SpecialUrl = "https://closecall.example.com/special";
};

}  // namespace game
