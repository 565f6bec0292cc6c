// The rosin rubbing in the real level 24: each pass of the rosin puffs the
// next dust bubble, in the bubbles' order, and the rubbed bow ends fully
// shown; only then does the old man's good bow count.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "engine/ui/Image.h"
#include "game/levels/Level24.h"
#include "game/windows/Window_Game.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(Level24RosinTest, FourPassesPuffTheBubblesInOrderAndLeaveTheBowFullyRubbed) {
  app::GameSession session(testsupport::HeadlessOptions());
  app::Player player(session);
  game::Window_Game* window = testsupport::MainScreen(player);
  ASSERT_NE(window, nullptr);
  auto* level = dynamic_cast<game::Level24*>(window->OpenLevel(24));
  ASSERT_NE(level, nullptr);
  player.Seconds(3.2);
  ASSERT_EQ(level->bubble.size(), 4u);

  level->Operation("SetL24Rosin", "");
  EXPECT_TRUE(level->mask->RaycastTarget()) << "the rubbing blocks input";
  std::vector<size_t> puffed;  // bubbles in the order they first show
  for (int frame = 0; frame < 60 * 3; ++frame) {
    player.Frames(1);
    for (size_t i = 0; i < level->bubble.size(); ++i)
      if (level->bubble[i]->Alpha() > 0 && std::find(puffed.begin(), puffed.end(), i) == puffed.end())
        puffed.push_back(i);
  }
  EXPECT_EQ(puffed, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(level->bow2->Alpha(), 1.0f);

  player.Seconds(0.3);
  EXPECT_FALSE(level->mask->RaycastTarget()) << "the improved bow releases input";
  level->Operation("ClickOldMan", "");
  EXPECT_TRUE(level->IsStepDone(4)) << "with the rubbed bow the old man plays well";
  window->CloseLevelNow();
  player.Frames(2);
}

}  // namespace
