#pragma once
// The ad services the game talks to. Until something is installed they are
// absent: loads never report, nothing is ever ready or shown (no ads, as in
// headless runs and tests). Main thread.
#include <memory>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/ads/VideoAds.h"
#include "engine/core/RunOptions.h"

namespace engine {

class AdServices {
 public:
  static MobileAds& Mobile();
  static VideoAdService& Video();
  // Tests install fakes; nullptr puts the absent service back.
  static void Install(std::unique_ptr<MobileAds> mobile, std::unique_ptr<VideoAdService> video);
};

// Picks the services for the run's --ads mode: "sim" and "fail" install the
// desktop simulators (with AdSimulator.json of the persistent folder) and the
// native network's stand-in, whose messages go to the node named
// messageReceiver; "none" leaves every service absent. Call after
// InstallPlatform; ShutdownAdServices stops the simulators' thread.
void InstallAdServices(const RunOptions& options, const std::string& messageReceiver);
void ShutdownAdServices();

}  // namespace engine
