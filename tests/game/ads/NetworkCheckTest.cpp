// Offline from "LevelNow" 3 on, the no-network notice closes the pause window
// and comes back after every dismissal; below level 3 nothing happens.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/ui/WindowManager.h"
#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

using game::WindowName;

TEST_F(AdManagerTest, OfflineFromLevelThreeTheNoNetworkNoticeReturnsAfterEveryDismissal) {
  struct Case {
    int levelNow;
    bool offline;
    size_t notices;  // after the first frame, then after each of two dismissals
  };
  const Case cases[] = {{2, true, 0}, {3, true, 3}, {5, true, 3}, {3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LevelNow " + std::to_string(c.levelNow) + (c.offline ? " offline" : " online"));
    Start();
    SetLevelNow(c.levelNow);
    game::WindowManager::Instance()->OpenWindow(WindowName::Window_Pause);
    engine::Platform::Instance().SetForcedOffline(c.offline);
    Frames(1);
    for (int dismissal = 0; dismissal < 2; ++dismissal) {
      Frames(3);
      Close(WindowName::Window_CW);  // the player taps OK
      Frames(1);
    }
    EXPECT_EQ(Notices().size(), c.notices);
    EXPECT_EQ(IsOpen(WindowName::Window_Pause), c.notices == 0) << "the pause window cannot stay open";
    EXPECT_EQ(IsOpen(WindowName::Window_CW), c.notices > 0);
    for (const std::string& notice : Notices()) EXPECT_EQ(notice, "ShowLackNet");
    engine::Platform::Instance().SetForcedOffline(false);
  }
}

}  // namespace
}  // namespace adstest
