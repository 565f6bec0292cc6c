// The phone watches of the real level 23: with the tilt and the shake watch
// both on, a frame that completes the shake while tilting ends the level once,
// by the returning bus alone, and no later frame starts a second ending.
#include <gtest/gtest.h>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "engine/input/Input.h"
#include "game/levels/Level23.h"
#include "game/windows/Window_Game.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(Level23WatchTest, TiltAndFourthSwingInOneFrameEndTheLevelOnceByTheBus) {
  app::GameSession session(testsupport::HeadlessOptions());
  app::Player player(session);
  game::Window_Game* window = testsupport::MainScreen(player);
  ASSERT_NE(window, nullptr);
  auto* level = dynamic_cast<game::Level23*>(window->OpenLevel(23));
  ASSERT_NE(level, nullptr);
  player.Seconds(5.7);

  level->Operation("UseGyroscope2", "");
  level->Operation("UseGyroscope1", "");  // tilting counts again; the shake watch stays on
  for (float y : {1.0f, -1.0f, 1.0f}) {
    engine::Input::SetAcceleration({0, y, 0});
    player.Frames(2);
  }
  EXPECT_FALSE(level->HasEnded()) << "three half-swings and no tilt end nothing";
  engine::Input::SetAcceleration({0.8f, -1.0f, 0});
  player.Frames(1);
  EXPECT_TRUE(level->HasEnded());
  player.Seconds(2);
  engine::Input::SetAcceleration({0, 0, 0});
  EXPECT_FALSE(level->IsStepDone(3)) << "the pig came too";
  EXPECT_TRUE(player.WaitUntil([] { return app::IsWindowOpen("Window_Result"); }, 2));
  window->CloseLevelNow();
  player.Frames(2);
}

}  // namespace
