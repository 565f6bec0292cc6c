/*
 * Reads the deployment values from a JSON file once and keeps them for the process. Get fills the
 * cache on first use, FromFile does the parsing starting from the defaults, and Reload empties the
 * cache so that the next Get reads again.
 */
#include "game/ads/DeploymentSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

std::optional<DeploymentSettings>& Current() {
  static std::optional<DeploymentSettings> settings;
  return settings;
}

}  // namespace

const DeploymentSettings& DeploymentSettings::Get() {
  if (!Current()) Current() = FromFile(engine::Platform::Instance().PersistentDataPath() + "/" + kFileName);
  return *Current();
}

// Destroys the cached object, so a reference kept from an earlier Get must not be used afterwards.
// The file itself is read at the next Get.
void DeploymentSettings::Reload() { Current().reset(); }

DeploymentSettings DeploymentSettings::FromFile(const std::string& path) {
  DeploymentSettings settings;
  std::error_code error;
  // With the error code this overload does not throw; a failed check counts as a missing file.
  if (!std::filesystem::exists(path, error)) return settings;
  std::ifstream in(path);
  // The false turns off parse exceptions: bad text gives a discarded value, which fails the object
  // test below.
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_object()) {
    engine::Log::Error("Deployment settings " + path + " are not a JSON object; using the defaults");
    return settings;
  }
  // Maps each JSON name to its field; a field without an entry here keeps its default whatever the
  // file says.
  const std::pair<const char*, std::string DeploymentSettings::*> members[] = {
      {"VideoAdGameId", &DeploymentSettings::VideoAdGameId},
      {"AdMobID", &DeploymentSettings::AdMobID},
      {"AdMobBannerMedID", &DeploymentSettings::AdMobBannerMedID},
      {"AdMobInterID", &DeploymentSettings::AdMobInterID},
      {"AdMobRewardID", &DeploymentSettings::AdMobRewardID},
      {"ByteDanceAppID", &DeploymentSettings::ByteDanceAppID},
      {"ByteDanceMedID", &DeploymentSettings::ByteDanceMedID},
      {"ByteDanceRewardVideoID", &DeploymentSettings::ByteDanceRewardVideoID},
      {"LikeUrl", &DeploymentSettings::LikeUrl},
      {"MoreGameUrl", &DeploymentSettings::MoreGameUrl},
      {"SpecialUrl", &DeploymentSettings::SpecialUrl},
  };
  for (const auto& [name, member] : members) {
    // An absent member is no error and is not logged, whereas {"AdMobID": 5} logs a line and
    // leaves AdMobID empty.
    if (!file.contains(name)) continue;
    if (file[name].is_string())
      settings.*member = file[name].get<std::string>();
    else
      engine::Log::Error("Deployment settings " + path + ": " + name + " must be a string; using \"" +
                         settings.*member + "\"");
  }
  return settings;
}

}  // namespace game
