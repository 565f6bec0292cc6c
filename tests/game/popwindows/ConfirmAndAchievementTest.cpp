// The confirm window's layouts and callbacks, and the achievement window's
// picture and caption; both stop game time while open.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/windows/Window_Achievement.h"
#include "game/windows/Window_CW.h"
#include "game/windows/Window_Game.h"
#include "tests/game/popwindows/PopWindowsFixture.h"

namespace popwindowstest {
namespace {

using game::WindowName;

class ConfirmWindowTest : public PopWindowsTest {
 protected:
  game::Window_CW* OpenConfirm() {
    auto* confirm = game::WindowManager::Instance()->OpenWindow<game::Window_CW>(WindowName::Window_CW);
    EXPECT_NE(confirm, nullptr);
    return confirm;
  }
};

TEST_F(ConfirmWindowTest, TheNoNetworkNoticeShowsOnlyOkWhichClosesItAndResumesTime) {
  StartGame();
  game::Window_CW* confirm = OpenConfirm();
  confirm->ShowLackNet();
  // Waits in real time, because the open window holds the time scale at 0 and game time would not
  // advance.
  RealSeconds(0.2);
  EXPECT_EQ(TimeScale(), 0);
  // Test texts read as id and language, so this is text 206 in language 2.
  EXPECT_EQ(confirm->m_CWContent->GetText(), "206-2");
  EXPECT_FALSE(confirm->m_BtnNoGo->ActiveSelf());
  const engine::Node* yes = Find(WindowName::Window_CW, "Root/Buttons/Yes");
  EXPECT_NEAR(yes->WorldPosition().x, confirm->m_CWContent->GetNode()->WorldPosition().x, 1)
      << "OK stands alone in the middle";
  EXPECT_EQ(yes->FindChild("Label")->GetComponent<engine::Text>()->GetText(), "101-2");
  Tap(yes);
  EXPECT_FALSE(IsOpen(WindowName::Window_CW));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Played("effect_uiclick"), 1);
}

TEST_F(ConfirmWindowTest, YesAndNoRunTheirOwnCallbackAfterClosingAndALayoutForgetsOldOnes) {
  StartGame();
  game::Window_CW* confirm = OpenConfirm();
  std::vector<std::string> ran;
  // Each callback notes whether the window is still open at the moment it runs. "no closed"
  // therefore proves that the window closes before its callback is called, which leaves a callback
  // free to open the window again.
  auto note = [&](const char* what) {
    return [this, &ran, what] {
      ran.push_back(std::string(what) + (IsOpen(WindowName::Window_CW) ? " open" : " closed"));
    };
  };
  confirm->OpenCWYesNo();
  // The callbacks have to be set after the layout is chosen, because choosing a layout drops the
  // ones set before.
  confirm->SetCallbacks(note("yes"), note("no"));
  RealSeconds(0.2);
  ASSERT_TRUE(confirm->m_BtnNoGo->ActiveSelf());
  Tap(WindowName::Window_CW, "Root/Buttons/No");
  EXPECT_EQ(ran, std::vector<std::string>{"no closed"});

  // The pointer from the first opening is used again below: closing the window doesn't destroy it,
  // and opening it gives the same object.
  OpenConfirm()->OpenCWYesNo();
  confirm->SetCallbacks(note("yes"), note("no"));
  RealSeconds(0.2);
  Tap(WindowName::Window_CW, "Root/Buttons/Yes");
  EXPECT_EQ(ran, (std::vector<std::string>{"no closed", "yes closed"}));

  OpenConfirm();
  // The order is reversed on purpose here: the notice comes after the callbacks and clears them,
  // so tapping Yes adds nothing to the two entries already recorded.
  confirm->SetCallbacks(note("yes"), note("no"));
  confirm->ShowLackAD();
  EXPECT_EQ(confirm->m_CWContent->GetText(), "205-2");
  RealSeconds(0.2);
  Tap(WindowName::Window_CW, "Root/Buttons/Yes");
  EXPECT_EQ(ran.size(), 2u) << "the notice cleared the callbacks";
}

TEST_F(PopWindowsTest, AnEarnedAchievementShowsItsPictureAndCaptionAndClosingResumesTime) {
  // The save puts the player at level 1 with an achievement of level 0 earned, so the test has to
  // step back one level before the badge can be tapped.
  StartGame({{"LevelNow", "1"}, {"L0A1", "True"}});
  Tap(WindowName::Window_Game, "PrevArrow");
  ASSERT_EQ(Game()->LevelIndex(), 0);
  Tap(WindowName::Window_Game, "TopBar/Badge1");
  ASSERT_TRUE(IsOpen(WindowName::Window_Achievement));
  auto* achievement = Window<game::Window_Achievement>(WindowName::Window_Achievement);
  ASSERT_NE(achievement->m_Achievement->GetSprite(), nullptr);
  EXPECT_EQ(achievement->m_Achievement->GetSprite()->Name(), "L0A1");
  // The caption is two texts joined without a space: text 309 in language 2, then the text whose
  // id is the achievement's own name, "L0A1", in the same language.
  EXPECT_EQ(achievement->m_AchievementText->GetText(), "309-2L0A1-2");
  EXPECT_TRUE(achievement->m_Achievement->GetNode()->GetComponent<engine::ShineEffect>()->IsPlaying());
  EXPECT_EQ(TimeScale(), 0);
  Tap(WindowName::Window_Achievement, "Root/Close");
  EXPECT_FALSE(IsOpen(WindowName::Window_Achievement));
  EXPECT_EQ(TimeScale(), 1);
}

}  // namespace
}  // namespace popwindowstest
