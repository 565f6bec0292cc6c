#pragma once
// Forwards ad requests to the native ad network of the Android activity
// through the native bridge. Active only when the system language is Chinese
// (Simplified); otherwise every operation does nothing and every show answers
// false. The network's messages back go to the ad manager.
#include <string>

namespace game {

class ByteDanceManager {
 public:
  // Decides whether the bridge is active, then initialises the network.
  static void Init(const std::string& appId, const std::string& appName, bool debugMode);
  static void LoadBanner(const std::string& codeId, int width, int height, int horizontal, int vertical);
  static void LoadRewardVideo(const std::string& codeId, int orientation);
  static void LoadInterVideo(const std::string& codeId, int orientation);
  static bool ShowBanner(const std::string& codeId);
  static void HideBanner(const std::string& codeId);
  static bool ShowReward(const std::string& codeId);
  static bool ShowInter(const std::string& codeId);

  // The bridge is active; false until Init.
  static bool IsActive() { return CN; }

 private:
  static inline bool CN = false;
};

}  // namespace game
