#pragma once
// The ad services' events as they wait in the ad manager's queues.
namespace game {

// Events of the mobile-ads SDK.
enum class MobInfo {
  RewardStart = 0,
  RewardClosed = 1,
  Reward = 2,
  RewardLoadFailed = 3,
  RewardLoaded = 4,
  InterStart = 5,
  InterClosed = 6,
  InterLoadFailed = 7,
  InterLoaded = 8,
  BannerDownLoaded = 9,       // no banner raises it
  BannerDownLoadFailed = 10,  // no banner raises it
  BannerMedLoaded = 11,
  BannerMedLoadFailed = 12,
};

// Events of the video-ad service.
enum class VideoAdInfo {
  DidError = 0,
  InterFinish = 1,   // a show ended without reward
  RewardFinish = 2,  // the rewarded placement was watched to the end
};

}  // namespace game
