/*
 * Passes ad requests to the Android activity as a method name with its arguments, behind one
 * shared gate, CN. Init sets the gate from the system language and has to run first: until then
 * loads and hides return at once and shows answer false. Load calls return nothing here; only the
 * show calls bring back an answer.
 */
#include "game/ads/ByteDanceManager.h"

#include "engine/platform/Locale.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

// The current activity is the bridge in use at the moment of the call.
engine::NativeBridge& Activity() { return engine::NativeBridge::Current(); }

}  // namespace

void ByteDanceManager::Init(const std::string& appId, const std::string& appName, bool debugMode) {
  // Traditional and generic Chinese do not count.
  CN = engine::Platform::Instance().SystemLanguage() == engine::kLanguageChineseSimplified;
  // CN is already stored here, so a closed gate also silences the later calls, not just this one.
  if (!CN) return;
  Activity().CallActivity("Init", {appId, appName, debugMode});
}

void ByteDanceManager::LoadBanner(const std::string& codeId, int width, int height, int horizontal, int vertical) {
  if (!CN) return;
  Activity().CallActivity("LoadBanner", {codeId, width, height, horizontal, vertical});
}

void ByteDanceManager::LoadRewardVideo(const std::string& codeId, int orientation) {
  if (!CN) return;
  Activity().CallActivity("LoadRewardVideoAd", {codeId, orientation});
}

void ByteDanceManager::LoadInterVideo(const std::string& codeId, int orientation) {
  if (!CN) return;
  Activity().CallActivity("LoadInteractionAd", {codeId, orientation});
}

bool ByteDanceManager::ShowBanner(const std::string& codeId) {
  // False means either a closed gate or a refusal by the activity; the && keeps the bridge
  // untouched in the first case.
  return CN && Activity().CallActivityBool("ShowBanner", {codeId});
}

void ByteDanceManager::HideBanner(const std::string& codeId) {
  if (!CN) return;
  Activity().CallActivity("HideBanner", {codeId});
}

bool ByteDanceManager::ShowReward(const std::string& codeId) {
  return CN && Activity().CallActivityBool("ShowRewardVideo", {codeId});
}

bool ByteDanceManager::ShowInter(const std::string& codeId) {
  return CN && Activity().CallActivityBool("ShowInterVideo", {codeId});
}

}  // namespace game
