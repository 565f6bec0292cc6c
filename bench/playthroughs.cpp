// Every level playthrough (tests/levels/<Level>/<name>.json) replayed in the
// whole game with every frame drawn on the software path, timed per frame on
// the main thread: the worst frame after the boot (its budget is 16.7 ms) and
// the worst drawing, and the busiest second (60 frames in a row) of updating
// and of drawing. The captures' encoding runs beside the game and is not
// timed. CLOSECALL_BENCH_FRAMES=1 lists every frame over 8 ms and where the
// busiest second of drawing starts;
// CLOSECALL_BENCH_KEEP=1 keeps each playthrough's captures (drawn every frame
// on the software path) for comparing pictures before and after a change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/driver/Scenario.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "game/data/GameDataManager.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct FrameTimes {
  std::vector<double> update, draw;  // seconds per frame
};

FrameTimes& Times() {
  static FrameTimes times;
  return times;
}

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Hooked in before any game starts, so they come first in their phases: a
// frame runs from the first event poll to the last phase, after all the
// end-of-frame work (the save's hand-over among it); only the deferred
// destruction of nodes after that phase's hooks is not timed.
void InstallFrameTimer() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  static Clock::time_point frameStart, renderStart;
  engine::FrameLoop::Instance().Add(engine::Phase::PollEvents, [] {
    // Headless, a frame first waits for the last frame's captures to be on
    // disk, so that a scenario stays frame-exact; a window's game never waits
    // for them, so that wait is not the game's work.
    engine::Display::FinishCaptures();
    frameStart = Clock::now();
  });
  engine::FrameLoop::Instance().Add(engine::Phase::Render, [] { renderStart = Clock::now(); });
  engine::FrameLoop::Instance().Add(engine::Phase::Destroy, [] {
    Times().update.push_back(std::chrono::duration<double>(renderStart - frameStart).count());
    Times().draw.push_back(Since(renderStart));
  });
}

struct Busiest {
  double perFrame = 0;  // seconds
  size_t firstFrame = 0;
};

Busiest BusiestSecond(const std::vector<double>& perFrame) {
  const size_t window = std::min<size_t>(60, perFrame.size());
  if (window == 0) return {};
  double sum = 0;
  Busiest busiest;
  for (size_t i = 0; i < perFrame.size(); ++i) {
    sum += perFrame[i];
    if (i >= window) sum -= perFrame[i - window];
    if (i + 1 >= window && sum / double(window) > busiest.perFrame) busiest = {sum / double(window), i + 1 - window};
  }
  return busiest;
}

void RunPlaythrough(benchmark::State& state, const fs::path& scenario) {
  InstallFrameTimer();
  app::AppOptions options;
  options.headless = true;
  options.ads = "none";
  options.contentDir = CLOSECALL_BUILD_DIR;
  options.scenarioPath = scenario.string();
  const fs::path scratch =
      fs::temp_directory_path() / ("bench-playthrough-" + std::to_string(getpid()) + "-" +
                                   scenario.parent_path().filename().string() + "-" + scenario.stem().string());
  fs::create_directories(scratch);
  options.dataDir = (scratch / "data").string();
  options.reportPath = (scratch / "report.json").string();
  const fs::path cwd = fs::current_path();
  fs::current_path(scratch);  // the scenario's captures land here
  engine::Display::SetDrawHeadless(true);
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    Times() = {};
    game::GameDataManager::Reset();  // each playthrough starts on a fresh save
    const auto start = Clock::now();
    const int code = app::RunScenarioFile(options);
    state.SetIterationTime(Since(start));
    if (code != 0) state.SkipWithError("the playthrough failed");
  }
  engine::Log::SetQuiet(false);
  engine::Display::SetDrawHeadless(false);
  fs::current_path(cwd);
  if (std::getenv("CLOSECALL_BENCH_KEEP")) {
    std::fprintf(stderr, "captures kept in %s\n", scratch.c_str());
  } else {
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
  FrameTimes& t = Times();
  std::vector<double> total(t.update.size());
  for (size_t i = 0; i < total.size(); ++i) total[i] = t.update[i] + t.draw[i];
  state.counters["frames"] = double(total.size());
  const Busiest busiestDraw = BusiestSecond(t.draw);
  if (std::getenv("CLOSECALL_BENCH_FRAMES")) {
    for (size_t i = 0; i < total.size(); ++i)
      if (total[i] > 0.008)
        std::fprintf(stderr, "frame %zu: update %.2f ms, draw %.2f ms\n", i, t.update[i] * 1e3, t.draw[i] * 1e3);
    std::fprintf(stderr, "busiest second of drawing: from frame %zu\n", busiestDraw.firstFrame);
  }
  // Frame 0 is the boot, read as the cold start figure.
  auto worst = [](const std::vector<double>& v) {
    return v.size() > 1 ? *std::max_element(v.begin() + 1, v.end()) : 0;
  };
  state.counters["worst_frame_ms"] = worst(total) * 1e3;
  state.counters["worst_draw_ms"] = worst(t.draw) * 1e3;
  state.counters["update_busiest_us"] = BusiestSecond(t.update).perFrame * 1e6;
  state.counters["draw_busiest_ms"] = busiestDraw.perFrame * 1e3;
}

const bool registered = [] {
  std::vector<fs::path> scenarios;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(CLOSECALL_SOURCE_DIR) / "tests" / "levels"))
    if (entry.path().extension() == ".json") scenarios.push_back(entry.path());
  std::sort(scenarios.begin(), scenarios.end());
  for (const fs::path& scenario : scenarios) {
    const std::string name = scenario.parent_path().filename().string() + "/" + scenario.stem().string();
    benchmark::RegisterBenchmark(("BM_Playthrough/" + name).c_str(),
                                 [scenario](benchmark::State& state) { RunPlaythrough(state, scenario); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
