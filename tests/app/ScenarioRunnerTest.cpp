/*
 * Runs whole games without a window and judges them by the exit code and the JSON report they
 * leave. Scenario tests pass their JSON text to RunScenario, which writes it to a folder, calls
 * app::RunScenarioFile and parses the report. The codes expected here are 0 when the run held, 1
 * when a step or expectation failed or the run was interrupted, and 2 when the scenario was
 * refused. The recording test drives a GameSession frame by frame, saves what the Recorder took
 * and replays it through the same entry point. Runs within one process share one folder, so
 * RunScenario reads each report before it returns.
 */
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

// The return code together with the parsed report, so a failed check can print the report that
// explains it.
struct Outcome {
  int code;
  nlohmann::json report;
};

Outcome RunScenario(const std::string& json, const std::string& ads = "none") {
  // ctest runs each test in its own process, side by side: one folder each.
  const fs::path dir = fs::temp_directory_path() / ("closecall-scenario-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "scenario.json", report = dir / "report.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // runner opens the file.
  std::ofstream(file) << json;
  app::AppOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = ads;
  if (ads == "sim") {
    // A fresh data folder whose simulator fills at once: a headless frame takes no wall time.
    const fs::path data = dir / "data";
    // The interstitial test comes here twice in one process; without this the second run would
    // start from the first one's save.
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "AdSimulator.json") << R"({"loadDelaySeconds": 0})";
    options.dataDir = data.string();
  }
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  options.scenarioPath = file.string();
  options.reportPath = report.string();
  const int code = app::RunScenarioFile(options);
  std::ifstream in(report);
  // With exceptions off, a missing or broken report parses to a discarded value instead of
  // throwing here; contains() is then false.
  return {code, nlohmann::json::parse(in, nullptr, false)};
}

TEST(ScenarioRunnerTest, InvalidScenariosAreRefusedBeforeTheGameStarts) {
  // Valid JSON nested 50,000 deep. It has to come back as an ordinary refusal with a report, not
  // exhaust the stack.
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
    // Cut to 80 characters because the nested case is over 100,000 long.
    SCOPED_TRACE(json.substr(0, 80));
    const Outcome o = RunScenario(json);
    EXPECT_EQ(o.code, 2);
    // Also shows that a refused scenario still gets a report file.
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

  // Both expectations are wrong on purpose: the save holds 2, not 5, and sets no Guide. Two
  // entries in the failed list show that checking goes on after the first mismatch.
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
  // The wait of 100 s would take 6000 frames at 60 a second, so a smaller count proves it was cut
  // off by the failed tap.
  EXPECT_LT(o.report["frames"].get<int>(), 60 * 100);
}

namespace recording {

// A session with input fed as the desktop feeds it, recorded, replays to the
// same game: the level the taps started, at the same frame, the same result.
TEST(RecordedSessionTest, ReplaysFrameForFrame) {
  const fs::path dir = fs::temp_directory_path() / ("closecall-record-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  app::AppOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  // The same options object serves the replay below, so both runs start from seed 9.
  options.seed = 9;
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  options.dataDir = (dir / "data").string();
  // Declared outside the block because it is compared after the recorded session and its nodes are
  // gone.
  std::string level;
  game::GameDataManager::Reset();  // what earlier runs in this process left
  {
    app::GameSession session(options);
    // Built on the session and declared after it, so it is destroyed first.
    app::Recorder recorder(session);
    const engine::Vec2 start = app::StageToScreen({360, 760});  // the card's start button
    for (int frame = 0; frame < 400; ++frame) {
      // Input is fed before the frame runs, so the press is in place for the frame with index 150
      // and is held for three frames.
      if (frame == 150) engine::Input::Press(start);
      if (frame == 153) engine::Input::Release(start);
      session.Frame();
    }
    engine::Node* running = app::RunningLevelNode();
    ASSERT_NE(running, nullptr) << "the recorded taps start level 0";
    level = running->GetComponent<game::LevelBase>()->m_LevelName;
    ASSERT_TRUE(recorder.Save((dir / "replay.json").string()));
  }
  // The recording's save goes and the folder option is cleared, so the replay cannot lean on what
  // the first run stored.
  fs::remove_all(dir / "data");
  options.dataDir.clear();
  options.scenarioPath = (dir / "replay.json").string();
  options.reportPath = (dir / "report.json").string();
  EXPECT_EQ(app::RunScenarioFile(options), 0);
  std::ifstream in(options.reportPath);
  const auto report = nlohmann::json::parse(in, nullptr, false);
  // The length of the loop above: the replay runs neither shorter nor longer than the recording.
  EXPECT_EQ(report["frames"], 400) << report.dump(2);
  EXPECT_EQ(report["level"], level) << report.dump(2);
  EXPECT_EQ(report["errors"], 0);
  fs::remove_all(dir);
}

// Ctrl-C in the middle of a run ends it in order: the report says so and the
// run's temporary data folder is gone. (ctest runs each test in its own process.)
TEST(InterruptTest, InterruptedRunRemovesItsTemporaryDataFolder) {
  // Must come before the signal is raised, since the default action of SIGINT would end the test
  // process.
  app::CatchInterrupts();
  std::string dataFolder;
  const int id = engine::Log::Subscribe([&](const engine::LogMessage& m) {
    // Takes the folder from the first log line that names it. In "a, data /tmp/x, content b" the
    // mark is at 1 and seven characters long, so the path starts at 8 and runs 14 - 1 - 7 = 6
    // characters.
    if (const size_t at = m.message.find(", data "); at != std::string::npos && dataFolder.empty())
      dataFolder = m.message.substr(at + 7, m.message.find(", content") - at - 7);
  });
  // The scenario waits 100,000 s of game time, so it is still running when the signal comes after
  // 300 ms of real time.
  std::thread interrupter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::raise(SIGINT);
  });
  const Outcome o = RunScenario(R"({"steps": [{"wait": 100000}]})");
  interrupter.join();
  // The subscriber holds a reference to the local dataFolder and must not outlive it.
  engine::Log::Unsubscribe(id);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.report["failed"][0], "interrupted");
  // An empty path does not exist either, so without this the next check could pass with no folder
  // ever seen.
  ASSERT_FALSE(dataFolder.empty());
  EXPECT_FALSE(fs::exists(dataFolder)) << dataFolder;
}

TEST(MonkeyTest, ShortRunOnAFreshSaveBreaksNoInvariant) {
  app::AppOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.seed = 21;
  options.contentDir = CLOSECALL_BUNDLE_DIR;
  // Seed, language and ads are fixed, and the return code is the whole verdict.
  EXPECT_EQ(app::RunMonkey(options, 3), 0);
}

}  // namespace recording

// A failed step stops the run, so the single failure, from the last tap, also proves that the taps
// before it found their targets. The list therefore holds at least 10 elements (index 9 is found)
// and at most 12 (index 12 is not).
TEST(ScenarioRunnerTest, IndexedFieldSelectorsReachEveryElementOfAList) {
  // Keys 5 and 9 of the phone's dial pad, then an index past the end.
  const Outcome o = RunScenario(R"({"setup": {"save": {"LevelNow": "10"}}, "steps": [
      {"start_level": 10}, {"at": 6.0}, {"tap": {"slot": "L5Phone"}}, {"at": 6.2}, {"tap": {"node": "appDial"}},
      {"at": 6.4}, {"tap": {"field": "L10Phone.btn_Key[5]"}}, {"tap": {"field": "L10Phone.btn_Key[9]"}},
      {"tap": {"field": "L10Phone.btn_Key[12]"}}]})");
  EXPECT_EQ(o.code, 1) << o.report.dump(2);
  ASSERT_EQ(o.report["failed"].size(), 1u) << o.report.dump(2);
  EXPECT_EQ(o.report["failed"][0], "tap: nothing found for field \"L10Phone.btn_Key[12]\"");
}

TEST(ScenarioRunnerTest, OpeningALevelAsksForAnInterstitialWhichShowsOnlyAfterFiveMinutesOfPlay) {
  // The simulated interstitial pauses the game, which opens the pause window.
  // (How often one shows is the ad manager's pacing, tested with it.)
  const std::string paused = R"({"wait_until": {"window_open": "Window_Pause"}, "timeout": 3})";
  const std::string mainScreen = R"({"setup": {"save": {"LevelNow": "1"}}, "steps": [
      {"wait_until": {"window_open": "Window_Game"}, "timeout": 20}, )";
  // The early run looks for the pause window until 290 + 3 = 293 s after the main screen opened,
  // and its code 1 is that wait timing out. The late run starts the level at 301 s, past the limit
  // of 300.
  const Outcome early = RunScenario(mainScreen + R"({"wait": 290}, {"start_level": 0}, )" + paused + "]}", "sim");
  EXPECT_EQ(early.code, 1) << "none before 300 s of game time: " << early.report.dump(2);
  const Outcome late = RunScenario(mainScreen + R"({"wait": 301}, {"start_level": 0}, )" + paused + "]}", "sim");
  EXPECT_EQ(late.code, 0) << late.report.dump(2);
}

TEST(ScenarioRunnerTest, WithTheBannerShownEveryButtonOfThePauseAndResultWindowsTakesATap) {
  const std::string banner = R"({"wait_until": {"hittable": {"node": "Banner"}}, "timeout": 3})";
  // The timeout of 0.1 s means a button has to be reachable practically at once, while the banner
  // checked just before is still up.
  auto hittable = [](const std::string& path) {
    return R"({"wait_until": {"hittable": {"path": ")" + path + R"("}}, "timeout": 0.1})";
  };
  // Used twice, for the first game and for the one after Restart. No step plays the level, so the
  // result window has to come by itself within 120 s.
  std::string lost = R"({"wait_until": {"window_open": "Window_Result"}, "timeout": 120}, )" + banner;
  for (const char* button : {"Next", "Restart", "Hint", "Home", "Share"})
    lost += ", " + hittable(std::string("Window_Result/Root/") + button);
  const Outcome o = RunScenario(R"({"setup": {"save": {"LevelNow": "1"}}, "steps": [
      {"wait_until": {"window_open": "Window_Game"}, "timeout": 20}, {"start_level": 0}, {"wait": 6},
      {"background": true}, {"wait": 0.5}, {"background": false},
      {"wait_until": {"window_open": "Window_Pause"}, "timeout": 3}, )" +
                                    banner + ", " + hittable("Window_Pause/Root/Resume") +
                                    R"(, {"tap": {"path": "Window_Pause/Root/Resume"}}, )" + lost +
                                    R"(, {"tap": {"path": "Window_Result/Root/Restart"}}, {"wait": 1}, )" + lost +
                                    R"(, {"tap": {"path": "Window_Result/Root/Next"}}, {"wait": 1}]})",
                                "sim");
  EXPECT_EQ(o.code, 0) << o.report.dump(2);
  EXPECT_EQ(o.report["level"], "L1") << "Next, tapped with the banner up, opened level 2";
}

}  // namespace
