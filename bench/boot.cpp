// Boot figures: the whole headless game from process start to its first
// interactive frame (warm file cache), and the boot's 15 durable writes of the
// save file. Both write to a scratch folder inside the build folder, on disk.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "game/core/AppConst.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// <build>/bench/bench_boot -> <build>
fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

fs::path ScratchFolder(const char* prefix) {
  char pattern[4096];
  std::snprintf(pattern, sizeof pattern, "%s/%sXXXXXX", BuildFolder().c_str(), prefix);
  return mkdtemp(pattern) ? fs::path(pattern) : fs::path();
}

// Starts the headless game on a fresh data folder and returns the seconds
// until it reports the end of its boot (the next frame is interactive), or a
// negative number when it did not get there.
double SecondsToBoot(const fs::path& game, const fs::path& content) {
  const fs::path data = ScratchFolder("bench-boot-data-");
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {game.string(), "--headless",  "--frames",      "1000000",
                                   "--data-dir",  data.string(), "--content-dir", content.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1;
  if (spawned == 0) {
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, static_cast<size_t>(n));
      if (seen.find("Boot: ready") != std::string::npos) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
      }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(out[0]);
  std::error_code ec;
  fs::remove_all(data, ec);
  return seconds;
}

void BM_BootToFirstInteractiveFrame(benchmark::State& state) {
  const fs::path build = BuildFolder();
  const fs::path game = build / "closecall";
  if (!fs::exists(game) || !fs::exists(build / "AssetBundles")) {
    state.SkipWithError("build closecall and the bundles first");
    return;
  }
  SecondsToBoot(game, build);  // warms the file cache
  for (auto _ : state) {
    const double seconds = SecondsToBoot(game, build);
    if (seconds < 0) {
      state.SkipWithError("the game did not finish its boot");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BootToFirstInteractiveFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The boot stores L0H0 ... L2H4, one durable rewrite of the whole file each.
void BM_FifteenBootWrites(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const fs::path folder = ScratchFolder("bench-boot-writes-");
  game::FileManager::SetFolder(folder);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder / game::AppConst::GameGlobalFile);
    game::GameDataManager::Reset();
    game::GameDataManager::InitSerializeData(game::AppConst::GameGlobalFile);
    state.ResumeTiming();
    for (int level = 0; level <= 2; ++level)
      for (int step = 0; step <= 4; ++step)
        game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile,
                                                "L" + std::to_string(level) + "H" + std::to_string(step), "True");
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_FifteenBootWrites)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
