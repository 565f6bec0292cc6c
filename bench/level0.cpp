// Level 0 in the whole game, headless: the cost of one frame during the brick's
// slow motion (update only, and update plus drawing on the software path),
// and of starting the level (template, Init, OnOpen).
#include <benchmark/benchmark.h>

#include "app/driver/GameProbe.h"
#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "app/driver/Selector.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace {

// The slow motion starts 16.6 s into the level and lasts 3 s (180 frames).
constexpr double kSlowMotionStart = 16.6, kSlowMotionSeconds = 3.0;
constexpr int kSlowMotionFrames = 150;

engine::RunOptions Options() {
  engine::RunOptions o;
  o.headless = true;
  o.language = "en";
  o.ads = "none";
  o.contentDir = CLOSECALL_BUILD_DIR;
  return o;
}

game::Window_Game* GameWindow() {
  return game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
}

// The game on its main screen, then level 0 running up to the slow motion.
struct Level0InSlowMotion {
  app::GameSession session{Options()};
  app::Player player{session};
  app::LevelWatch watch;

  Level0InSlowMotion() {
    engine::Log::SetQuiet(true);
    player.SetFrameObserver([this] { watch.Sample(); });
    player.WaitUntil([] { return app::IsWindowOpen("Window_Game"); }, 20);
    player.Seconds(1);
    if (engine::Node* start = app::Resolve({app::Selector::Kind::Button, "Btn_Start"})) player.Tap(*start);
    player.WaitUntil([this] { return watch.LevelRunning() && watch.LevelTime() >= kSlowMotionStart; }, 60);
  }
  ~Level0InSlowMotion() { engine::Log::SetQuiet(false); }
};

// Timed frames must stay inside the slow motion: once the brick lands the
// hero is knocked flat and the result window (and its screenshot) would be
// timed instead.
bool StillInSlowMotion(const app::LevelWatch& watch) {
  return app::RunningLevelNode() && app::ResultShown() == "none" &&
         watch.LevelTime() < kSlowMotionStart + kSlowMotionSeconds;
}

void BM_Level0SlowMotionFrame(benchmark::State& state) {
  Level0InSlowMotion game;
  const bool draw = state.range(0) != 0;
  if (!StillInSlowMotion(game.watch)) {
    state.SkipWithError("level 0 is not in its slow motion");
    return;
  }
  for (auto _ : state) {
    game.session.Frame();
    if (draw) engine::Display::DrawNow();
  }
  game.watch.Sample();
  if (!StillInSlowMotion(game.watch)) state.SkipWithError("the slow motion ended inside the timed frames");
  state.SetLabel(draw ? "update + software drawing" : "update only");
}
BENCHMARK(BM_Level0SlowMotionFrame)->Arg(0)->Arg(1)->Iterations(kSlowMotionFrames)->Unit(benchmark::kMicrosecond);

void BM_StartLevel0(benchmark::State& state) {
  app::GameSession session(Options());
  app::Player player(session);
  engine::Log::SetQuiet(true);
  if (!player.WaitUntil([] { return app::IsWindowOpen("Window_Game"); }, 20)) {
    state.SkipWithError("the game window did not open");
    return;
  }
  for (auto _ : state) {
    if (!GameWindow()->OpenLevel(0)) {
      state.SkipWithError("level 0 did not open");
      break;
    }
    state.PauseTiming();
    GameWindow()->CloseLevelNow();
    session.Frame();
    state.ResumeTiming();
  }
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_StartLevel0)->Unit(benchmark::kMicrosecond);

}  // namespace
