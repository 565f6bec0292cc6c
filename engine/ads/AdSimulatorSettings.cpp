/*
 * Settings start from the defaults in the struct, take the given mode, and are then overwritten by
 * those file values that pass their range check. One bad value does not affect the others.
 */
#include "engine/ads/AdSimulatorSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A number inside [min, max], else the default with one log line.
void ReadNumber(const nlohmann::json& file, const char* key, double min, double max, double& value,
                const std::string& path) {
  if (!file.contains(key)) return;
  const nlohmann::json& v = file[key];
  if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= min && v.get<double>() <= max) {
    value = v.get<double>();
    return;
  }
  // value still holds the caller's default here, so it is both what the log names and what stays
  // in force: a fillRate of 1.5 fails the 0 to 1 check and leaves 1.0.
  Log::Error("Ad simulator settings " + path + ": " + key + " must be a number from " + std::to_string(min) + " to " +
             std::to_string(max) + "; using " + std::to_string(value));
}

}  // namespace

AdMode AdSimulatorSettings::ModeFromName(const std::string& name) {
  if (name == "sim") return AdMode::Simulated;
  if (name == "fail") return AdMode::Failing;
  if (name != "none" && !name.empty()) Log::Error("Unknown ad mode \"" + name + "\"; showing no ads");
  return AdMode::None;
}

AdSimulatorSettings AdSimulatorSettings::FromFile(const std::string& path, AdMode mode) {
  AdSimulatorSettings settings;
  settings.mode = mode;
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be checked counts as a missing
  // file.
  if (!std::filesystem::exists(path, error)) return settings;
  std::ifstream in(path);
  // With exceptions off, text that does not parse gives a discarded value, which is no object
  // either, so the check below covers both.
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (!file.is_object()) {
    Log::Error("Ad simulator settings " + path + " are not a JSON object; using the defaults");
    return settings;
  }
  ReadNumber(file, "fillRate", 0, 1, settings.fillRate, path);
  ReadNumber(file, "loadDelaySeconds", 0, 600, settings.loadDelaySeconds, path);
  ReadNumber(file, "rewardedSeconds", 1, 600, settings.rewardedSeconds, path);
  return settings;
}

}  // namespace engine
