// The simulator's settings: the mode by name, and the file's values over the
// defaults, with one error line and the default for anything unreadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/AdSimulatorSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

TEST(AdSimulatorSettingsTest, ModeByName) {
  EXPECT_EQ(AdSimulatorSettings::ModeFromName("sim"), AdMode::Simulated);
  EXPECT_EQ(AdSimulatorSettings::ModeFromName("fail"), AdMode::Failing);
  EXPECT_EQ(AdSimulatorSettings::ModeFromName("none"), AdMode::None);
  // The quiet flag is shared by the whole process, so it is set back right after the one call with
  // an unknown name.
  Log::SetQuiet(true);
  EXPECT_EQ(AdSimulatorSettings::ModeFromName("bogus"), AdMode::None);
  Log::SetQuiet(false);
}

TEST(AdSimulatorSettingsTest, FileValuesOverDefaultsAndBadValuesKeepTheirDefault) {
  // The expected values after reading, and the number of error lines. A bad value costs one error
  // and leaves its neighbours alone: with fillRate 2 and a text for the delay there are two
  // errors, yet rewardedSeconds still becomes 6. Text that is not JSON costs one error for the
  // whole file, and a missing file none.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    double fillRate, loadDelay, rewarded;
    int errors;
  };
  // Expected defaults are read from a fresh object, so the table follows them if they change.
  const AdSimulatorSettings d;
  const Case cases[] = {
      {"no file", nullptr, d.fillRate, d.loadDelaySeconds, d.rewardedSeconds, 0},
      {"all set", R"({"fillRate": 0.25, "loadDelaySeconds": 4, "rewardedSeconds": 6})", 0.25, 4, 6, 0},
      {"out of range and wrong type", R"({"fillRate": 2, "loadDelaySeconds": "soon", "rewardedSeconds": 6})",
       d.fillRate, d.loadDelaySeconds, 6, 2},
      {"not JSON", "{fillRate", d.fillRate, d.loadDelaySeconds, d.rewardedSeconds, 1},
  };
  const std::filesystem::path folder = MakeTempFolder("ads-settings-");
  const std::string path = (folder / "AdSimulator.json").string();
  testsupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's file must go, or the case without a file would read it.
    std::filesystem::remove(path);
    if (c.text) std::ofstream(path) << c.text;
    log.errors.clear();
    // The mode comes from the caller; no case's file sets one.
    const AdSimulatorSettings s = AdSimulatorSettings::FromFile(path, AdMode::Failing);
    EXPECT_EQ(s.mode, AdMode::Failing);
    EXPECT_DOUBLE_EQ(s.fillRate, c.fillRate);
    EXPECT_DOUBLE_EQ(s.loadDelaySeconds, c.loadDelay);
    EXPECT_DOUBLE_EQ(s.rewardedSeconds, c.rewarded);
    EXPECT_EQ(log.ErrorCount(), c.errors);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
