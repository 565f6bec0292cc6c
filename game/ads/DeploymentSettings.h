#pragma once
// Values that belong to a deployment of the game rather than to its code:
// the account-bound ids of the ad services and the three outbound links.
// They are read once from "Deployment.json" in the persistent folder, an
// object whose members are named like the fields below, for example
//   {"AdMobID": "...", "AdMobInterID": "...", "LikeUrl": "https://..."}
// The ids default to empty (no account; the desktop simulators serve sample
// ads regardless), the links to the game's own placeholder pages. A missing
// file gives the defaults; a bad file or member, one log line and its default.
#include <string>

namespace game {

struct DeploymentSettings {
  std::string VideoAdGameId;
  std::string AdMobID;
  std::string AdMobBannerMedID;
  std::string AdMobInterID;
  std::string AdMobRewardID;
  std::string ByteDanceAppID;
  std::string ByteDanceMedID;
  std::string ByteDanceRewardVideoID;
  std::string LikeUrl = "https://closecall.example.com/rate";
  std::string MoreGameUrl = "https://closecall.example.com/more-games";
  std::string SpecialUrl = "https://closecall.example.com/special";

  static constexpr const char* kFileName = "Deployment.json";

  // The settings of this run, read on first use.
  static const DeploymentSettings& Get();
  // Reads the file again (a new run in the same process: tests).
  static void Reload();
  static DeploymentSettings FromFile(const std::string& path);
};

}  // namespace game
