#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/driver/GameProbe.h"
#include "app/driver/GameSession.h"
#include "app/driver/Interrupt.h"
#include "app/driver/Recorder.h"
#include "app/driver/Scenario.h"
#include "app/driver/StagePoint.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"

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
  engine::RunOptions options;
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
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::string invalid[] = {
      R"([1, 2])",
      R"({"steps": {}})",
      R"({"steps": [{"jump": 3}]})",
      R"({"steps": [], "setup": {"save": [1]}})",
      R"({"steps": [{"tap": {"colour": "red"}}]})",
      R"({"steps": [{"wait": -1}]})",
      R"({"steps": [{"wait_until": {"window_open": "Window_Game"}, "timeout": -5}]})",
      R"({"steps": [{"start_level": 26}]})",
      R"({"steps": [{"start_level": -1}]})",
      R"({"steps": [{"start_level": 1.5}]})",
      R"({"steps": [], "setup": {"lang": "xx"}})",
      R"({"steps": [{"tap": )" + deep + "}]}",
  };
  for (const std::string& json : invalid) {
    SCOPED_TRACE(json.substr(0, 80));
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

namespace recording {

// A session with input fed as the desktop feeds it, recorded, replays to the
// same game: the level the taps started, at the same frame, the same result.
TEST(RecordedSessionTest, ReplaysFrameForFrame) {
  const fs::path dir = fs::temp_directory_path() / ("closecall-record-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  engine::RunOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.seed = 9;
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  options.dataDir = (dir / "data").string();
  std::string level;
  game::GameDataManager::Reset();  // what earlier runs in this process left
  {
    app::GameSession session(options);
    app::Recorder recorder(session);
    const engine::Vec2 start = app::StageToScreen({360, 760});  // the card's start button
    for (int frame = 0; frame < 400; ++frame) {
      if (frame == 150) engine::Input::Press(start);
      if (frame == 153) engine::Input::Release(start);
      session.Frame();
    }
    engine::Node* running = app::RunningLevelNode();
    ASSERT_NE(running, nullptr) << "the recorded taps start level 0";
    level = running->GetComponent<game::LevelBase>()->m_LevelName;
    ASSERT_TRUE(recorder.Save((dir / "replay.json").string()));
  }
  fs::remove_all(dir / "data");
  options.dataDir.clear();
  options.scenarioPath = (dir / "replay.json").string();
  options.reportPath = (dir / "report.json").string();
  EXPECT_EQ(app::RunScenarioFile(options), 0);
  std::ifstream in(options.reportPath);
  const auto report = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(report["frames"], 400) << report.dump(2);
  EXPECT_EQ(report["level"], level) << report.dump(2);
  EXPECT_EQ(report["errors"], 0);
  fs::remove_all(dir);
}

// Ctrl-C in the middle of a run ends it in order: the report says so and the
// run's temporary data folder is gone. (ctest runs each test in its own process.)
TEST(InterruptTest, InterruptedRunRemovesItsTemporaryDataFolder) {
  app::CatchInterrupts();
  std::string dataFolder;
  const int id = engine::Log::Subscribe([&](const engine::LogMessage& m) {
    if (const size_t at = m.message.find(", data "); at != std::string::npos && dataFolder.empty())
      dataFolder = m.message.substr(at + 7, m.message.find(", content") - at - 7);
  });
  std::thread interrupter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::raise(SIGINT);
  });
  const Outcome o = RunScenario(R"({"steps": [{"wait": 100000}]})");
  interrupter.join();
  engine::Log::Unsubscribe(id);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.report["failed"][0], "interrupted");
  ASSERT_FALSE(dataFolder.empty());
  EXPECT_FALSE(fs::exists(dataFolder)) << dataFolder;
}

TEST(MonkeyTest, ShortRunOnAFreshSaveBreaksNoInvariant) {
  engine::RunOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.seed = 21;
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  EXPECT_EQ(app::RunMonkey(options, 3), 0);
}

}  // namespace recording

}  // namespace
