#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/driver/Scenario.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  nlohmann::json report;
};

Outcome RunScenario(const std::string& json) {
  // ctest runs each test in its own process, side by side: one folder each.
  const fs::path dir = fs::temp_directory_path() / ("closecall-scenario-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "scenario.json", report = dir / "report.json";
  std::ofstream(file) << json;
  app::AppOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  options.scenarioPath = file.string();
  options.reportPath = report.string();
  const int code = app::RunScenarioFile(options);
  std::ifstream in(report);
  return {code, nlohmann::json::parse(in, nullptr, false)};
}

TEST(ScenarioRunnerTest, InvalidScenariosAreRefusedBeforeTheGameStarts) {
  const char* invalid[] = {
      R"([1, 2])",
      R"({"steps": {}})",
      R"({"steps": [{"jump": 3}]})",
      R"({"steps": [], "setup": {"save": [1]}})",
      R"({"steps": [{"tap": {"colour": "red"}}]})",
  };
  for (const char* json : invalid) {
    SCOPED_TRACE(json);
    const Outcome o = RunScenario(json);
    EXPECT_EQ(o.code, 2);
    EXPECT_TRUE(o.report.contains("invalid"));
  }
}

TEST(ScenarioRunnerTest, ExpectationsAreCheckedAgainstTheRunningGame) {
  const std::string steps = R"("steps": [{"wait_until": {"window_open": "Window_Game"}, "timeout": 20}])";
  const Outcome pass = RunScenario(R"({"name": "main screen", "setup": {"save": {"LevelNow": "2"}}, )" + steps +
                                   R"(, "expect": {"window_open": ["Window_Game"], "LevelNow": 2, "result": "none"}})");
  EXPECT_EQ(pass.code, 0) << pass.report.dump(2);
  EXPECT_EQ(pass.report["scenario"], "main screen");
  EXPECT_EQ(pass.report["LevelNow"], 2);

  const Outcome fail = RunScenario(R"({"setup": {"save": {"LevelNow": "2"}}, )" + steps +
                                   R"(, "expect": {"LevelNow": 5, "saved": {"Guide": "True"}}})");
  EXPECT_EQ(fail.code, 1);
  ASSERT_EQ(fail.report["failed"].size(), 2u) << fail.report.dump(2);
  EXPECT_EQ(fail.report["failed"][0], "LevelNow: expected 5, saved 2");
}

TEST(ScenarioRunnerTest, AMissingElementFailsTheStepAndStopsTheRun) {
  const Outcome o = RunScenario(R"({"steps": [{"tap": {"node": "NoSuchNode"}}, {"wait": 100}]})");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.report["failed"][0], "tap: nothing found for node \"NoSuchNode\"");
  EXPECT_LT(o.report["frames"].get<int>(), 60 * 100);
}

}  // namespace
