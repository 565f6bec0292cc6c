/*
 * Keeps the process-wide pair of ad services and replaces them as a set. InstallAdServices first
 * shuts down the earlier set, then, unless the mode is none, builds one simulator and passes it to
 * the mobile services, the video services and the native bridge. After ShutdownAdServices the
 * getters create absent services on demand.
 */
#include "engine/ads/AdServices.h"

#include "engine/ads/AbsentAds.h"
#include "engine/ads/SampleAdOverlay.h"
#include "engine/ads/SimulatedAdActivity.h"
#include "engine/ads/SimulatedMobileAds.h"
#include "engine/ads/SimulatedVideoAds.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopBridge.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct Installed {
  std::unique_ptr<MobileAds> mobile;
  std::unique_ptr<VideoAdService> video;
  bool ownsBridge = false;
};

Installed& State() {
  static Installed state;
  return state;
}

}  // namespace

MobileAds& AdServices::Mobile() {
  Installed& s = State();
  // Created on first use, so the result is never a null object. Install and shutdown destroy it,
  // so a reference must not be kept across them.
  if (!s.mobile) s.mobile = std::make_unique<AbsentMobileAds>();
  return *s.mobile;
}

VideoAdService& AdServices::Video() {
  Installed& s = State();
  if (!s.video) s.video = std::make_unique<AbsentVideoAds>();
  return *s.video;
}

void AdServices::Install(std::unique_ptr<MobileAds> mobile, std::unique_ptr<VideoAdService> video) {
  State().mobile = std::move(mobile);
  State().video = std::move(video);
}

void InstallAdServices(const RunOptions& options, const std::string& messageReceiver) {
  // Runs before the mode is checked, so switching to none also removes the earlier services.
  ShutdownAdServices();
  const AdMode mode = AdSimulatorSettings::ModeFromName(options.ads);
  if (mode == AdMode::None) return;
  Platform& platform = Platform::Instance();
  AdSimulatorSettings settings =
      AdSimulatorSettings::FromFile(platform.PersistentDataPath() + "/AdSimulator.json", mode);
  // Set after the file is read, so the run's seed and receiver win over it.
  settings.seed = options.seed;
  settings.messageReceiver = messageReceiver;
  auto simulator = std::make_shared<AdSimulator>(settings, std::make_unique<SampleAdOverlay>());
  AdServices::Install(std::make_unique<SimulatedMobileAds>(simulator), std::make_unique<SimulatedVideoAds>(simulator));
  NativeBridge::SetCurrent(
      std::make_unique<SimulatedAdActivity>(simulator, std::make_unique<DesktopBridge>(platform.IsHeadless())));
  State().ownsBridge = true;
  Log::Info(std::string("Ads: simulated services") + (mode == AdMode::Failing ? ", every load failing" : "") +
            ", fill rate " + std::to_string(settings.fillRate) + ", load delay " +
            std::to_string(settings.loadDelaySeconds) + " s");
}

void ShutdownAdServices() {
  Installed& s = State();
  s.mobile.reset();
  s.video.reset();
  // Clears only a bridge that InstallAdServices set; one set elsewhere stays.
  if (s.ownsBridge) NativeBridge::SetCurrent(nullptr);
  s.ownsBridge = false;
}

}  // namespace engine
