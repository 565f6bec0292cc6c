#pragma once
// How the desktop stand-ins of the ad services behave. The mode comes from
// the run options (--ads); the rest from the optional file AdSimulator.json
// in the persistent folder, for example
//   {"fillRate": 0.7, "loadDelaySeconds": 2, "rewardedSeconds": 8}
// A missing file gives the defaults; a bad file or value gives one log line
// and the default for what could not be read.
#include <cstdint>
#include <string>

namespace engine {

enum class AdMode { None, Simulated, Failing };

struct AdSimulatorSettings {
  AdMode mode = AdMode::None;
  double fillRate = 1.0;          // share of loads that get an ad, 0 to 1
  double loadDelaySeconds = 1.5;  // real time from a load to its outcome
  double rewardedSeconds = 10;    // length of a sample rewarded video
  uint64_t seed = 0x5eed;         // of the fill decisions
  // The node whose components receive the native network's messages.
  std::string messageReceiver;

  // "sim", "fail" or "none"; anything else reads as "none" with a log line.
  static AdMode ModeFromName(const std::string& name);
  // Reads the file's values over the defaults (see above).
  static AdSimulatorSettings FromFile(const std::string& path, AdMode mode);
};

}  // namespace engine
