#include "app/Run.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace app {

int Run(const engine::RunOptions& options, const char*) {
  engine::Log::SetMainThread();
  engine::Random::Instance().Seed(options.seed);
  engine::World world;
  auto& loop = engine::FrameLoop::Instance();
  uint64_t frame = 0;
  while (!loop.QuitRequested()) {
    loop.RunFrame(1.0 / 60.0);
    if (options.frames && ++frame >= *options.frames) break;
  }
  return 0;
}

}  // namespace app
