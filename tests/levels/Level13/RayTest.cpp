// The lamp's ray in the real level 13: whatever order the gloves, the bag and
// the mirror come in, the light ends green with only the turned green ray
// shown, and before the gloves no ray shows at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "game/levels/Level13.h"
#include "game/windows/Window_Game.h"
#include "tests/support/HeadlessGame.h"

namespace {

bool Shown(const engine::Handle<engine::Node>& node) { return node && node->ActiveSelf(); }

std::string RaysShown(const game::Level13& level) {
  std::string shown;
  if (Shown(level.ray1)) shown += "ray1 ";
  if (Shown(level.ray2)) shown += "ray2 ";
  if (Shown(level.greenRay1)) shown += "greenRay1 ";
  if (Shown(level.greenRay2)) shown += "greenRay2 ";
  return shown;
}

TEST(Level13RayTest, EveryOrderOfGlovesBagAndMirrorEndsWithTheGreenRayOnAGreenLight) {
  app::GameSession session(testsupport::HeadlessOptions());
  app::Player player(session);
  game::Window_Game* window = testsupport::MainScreen(player);
  ASSERT_NE(window, nullptr);

  std::array<std::string, 3> order = {"SetL13Gloves", "SetL13Mirror", "SetL13PlasticBag"};  // sorted
  int orders = 0;
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    auto* level = dynamic_cast<game::Level13*>(window->OpenLevel(13));
    ASSERT_NE(level, nullptr);
    player.Frames(2);
    bool lit = false;
    for (const std::string& operation : order) {
      level->Operation(operation, "");
      lit = lit || operation == "SetL13Gloves";
      if (!lit) {
        EXPECT_EQ(RaysShown(*level), "") << "after " << operation;
      }
    }
    EXPECT_EQ(RaysShown(*level), "greenRay2 ");
    EXPECT_TRUE(Shown(level->greenLight));
    EXPECT_FALSE(Shown(level->redLight));
    window->CloseLevelNow();
    player.Frames(2);
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 6);
}

}  // namespace
