// Every level in a row in one headless game with every frame drawn, as a
// player going through them all: the peak resident memory of the process, and
// beside it what the pictures alone need at most, the largest level's own
// pictures decoded plus the shared windows' (4 bytes a pixel).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/driver/GameProbe.h"
#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "game/assets/AssetBundleManager.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelTemplates.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace {

// Levels are opened by index, 0 to 25. A level that does not open marks the run as failed.
constexpr int kLevels = 26;
constexpr double kSecondsPerLevel = 4;

// Linux gives ru_maxrss in KiB, so 204,800 becomes 200 MiB. The value is a high-water mark for the
// whole process: it never falls, and it includes whatever ran earlier.
double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// The second number in statm is the resident size in pages: with 4,096-byte pages, 25,600 of them
// are 100 MiB. A file that cannot be opened or read gives 0.
double CurrentRssMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Works from the sprites' sizes without decoding them: 512 x 512 pixels at 4 bytes make 1 MiB. A
// name that does not load adds nothing, and a name listed twice counts twice.
double DecodedMiB(const std::vector<std::string>& names) {
  double bytes = 0;
  for (const std::string& name : names)
    if (auto sprite =
            game::AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(game::AssetBundleNames::textures, name))
      bytes += double(sprite->Size().x) * double(sprite->Size().y) * 4;
  return bytes / (1024 * 1024);
}

void BM_EveryLevelInARow(benchmark::State& state) {
  engine::RunOptions options;
  options.headless = true;
  options.language = "en";
  options.ads = "none";
  options.contentDir = CLOSECALL_BUILD_DIR;
  for (auto _ : state) {
    engine::Log::SetQuiet(true);
    engine::Display::SetDrawHeadless(true);
    app::GameSession session(options);
    app::Player player(session);
    player.WaitUntil([] { return app::IsWindowOpen("Window_Game"); }, 20);
    auto* window = game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
    if (!window) {
      state.SkipWithError("no main screen");
      break;
    }
    double largestLevel = 0, afterLevels = 0;
    for (int level = 0; level < kLevels; ++level) {
      if (!window->OpenLevel(level)) {
        state.SkipWithError(("level " + std::to_string(level) + " did not open").c_str());
        break;
      }
      player.Seconds(kSecondsPerLevel);
      window->CloseLevelNow();
      player.Frames(2);
      // The maximum is kept rather than the sum, because each level is closed before the next one
      // opens. The measuring comes after the close since it loads sprites itself.
      largestLevel = std::max(largestLevel, DecodedMiB(game::LevelPictures::PictureNamesOf(level)));
      // With the variable set, a line per level shows where memory grows, which the final counters
      // cannot tell.
      if (std::getenv("CLOSECALL_BENCH_FRAMES"))
        std::fprintf(stderr, "after level %d: %.1f MiB resident\n", level, CurrentRssMiB());
    }
    // Read before the shared pictures are measured, as that loads sprites and could raise the
    // figure.
    afterLevels = CurrentRssMiB();
    const double shared = DecodedMiB(game::LevelPictures::WindowPictureNames());
    state.counters["peak_rss_mib"] = PeakRssMiB();
    state.counters["rss_after_mib"] = afterLevels;
    state.counters["largest_level_pictures_mib"] = largestLevel;
    state.counters["shared_pictures_mib"] = shared;
    engine::Display::SetDrawHeadless(false);
    engine::Log::SetQuiet(false);
  }
}
// One iteration only: the peak cannot fall again, so a second pass would carry over the mark left
// by the first.
BENCHMARK(BM_EveryLevelInARow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
