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
  // The picture a result window shares, in the same folder.
  static constexpr const char* ScreenShotFile = "ScreenShot.jpg";
  static constexpr const char* KeyLevelNow = "LevelNow";
  static constexpr const char* KeyLanguage = "Language";
  static constexpr const char* KeyShake = "Shake";
  static constexpr const char* KeySoundBGM = "SoundBGM";
  static constexpr const char* KeySoundEffect = "SoundEffect";
  static constexpr const char* KeyGuide = "Guide";

  // Keys of the keyed scheduler (not persisted).
  static constexpr const char* KeyCoPause = "Pause";
  static constexpr const char* KeyCoTop = "ShowTop";

  // Ad services: the placement ids and names fixed by the game. The
  // account-bound ids and the three outbound links belong to a deployment and
  // are read from its settings (game/ads/DeploymentSettings.h), never built in.
  static constexpr const char* VideoAdRewardPlaceId = "rewardedVideo";
  static constexpr const char* VideoAdInterPlaceId = "video";
  static constexpr const char* ByteDanceAppName = "CloseCall_android";
  static constexpr const char* ByteDanceInterID = "";  // empty: that network shows no interstitials
};

}  // namespace game
