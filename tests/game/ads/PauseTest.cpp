// The game's reaction to going to the background: nothing in the first 5 s
// or while the loading veil blocks input; with the result window open sound
// and time stop but no pause window opens; otherwise the pause window opens
// and keeps the game paused after the return.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "tests/game/ads/AdTestFixture.h"

namespace adstest {
namespace {

using game::WindowName;

void Background(bool value) { engine::Platform::Instance().SetInBackground(value); }

TEST_F(AdManagerTest, BackgroundWithinFiveSecondsOfStartDoesNothing) {
  RunUntil(4.9);
  Background(true);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(IsOpen(WindowName::Window_Pause));
}

TEST_F(AdManagerTest, BackgroundPausesWithThePauseWindowWhichKeepsTheGamePausedOnReturn) {
  RunUntil(5.1);
  Background(true);
  EXPECT_TRUE(Muted());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(IsOpen(WindowName::Window_Pause));
  Background(false);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(TimeScale(), 0) << "the pause window resumes the game";
}

TEST_F(AdManagerTest, BackgroundWhileTheVeilBlocksInputDoesNothing) {
  RunUntil(5.1);
  game::UIRoot::Instance()->ShowLoading();
  Background(true);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(IsOpen(WindowName::Window_Pause));
}

TEST_F(AdManagerTest, BackgroundWithTheResultWindowOpenStopsSoundAndTimeWithoutAPauseWindow) {
  RunUntil(5.1);
  game::WindowManager::Instance()->OpenWindow(WindowName::Window_Result);
  Background(true);
  EXPECT_TRUE(Muted());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_FALSE(IsOpen(WindowName::Window_Pause));
  Background(false);
  EXPECT_FALSE(Muted());
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(AdManagerTest, DelayPauseSuppressesPausingForItsTimeAndANewerOneReplacesIt) {
  RunUntil(5.1);
  ads->DelayPause(3);
  RunUntil(7);
  ads->DelayPause(2);  // now pauses are allowed again from 9 s, not 8.1 s
  RunUntil(8.5);
  EXPECT_FALSE(ads->m_ShowPause);
  RunUntil(9.05);
  EXPECT_TRUE(ads->m_ShowPause);
}

}  // namespace
}  // namespace adstest
