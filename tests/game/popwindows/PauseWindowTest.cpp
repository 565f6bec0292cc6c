// The pause window: its items are kicked up one a second in a loop as long as
// there are items, all on real time while game time stands still; closing it
// unmutes and resumes the game unless another game-stopping window is open.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/SoundManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Pause.h"
#include "tests/game/popwindows/PopWindowsFixture.h"

namespace popwindowstest {
namespace {

using game::WindowName;

class PauseWindowTest : public PopWindowsTest {
 protected:
  game::Window_Pause* OpenPause() {
    return game::WindowManager::Instance()->OpenWindow<game::Window_Pause>(WindowName::Window_Pause);
  }
  float ItemY(size_t i) const {
    return Window<game::Window_Pause>(WindowName::Window_Pause)->m_DropItems[i]->LocalPosition().y;
  }
};

TEST_F(PauseWindowTest, ItemIRisesAtISecondsAndTheLoopRestartsAfterAsManySecondsAsItems) {
  StartGame();
  game::Window_Pause* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  ASSERT_EQ(pause->m_DropItems.size(), 3u);
  std::vector<float> rest;
  for (size_t i = 0; i < 3; ++i) rest.push_back(ItemY(i));
  EXPECT_EQ(TimeScale(), 0);
  Frames(1);  // the loop's start step: its time runs from the next frame

  // Sample just before and just after each item's start, and at its top.
  RealSeconds(0.3);
  EXPECT_FLOAT_EQ(ItemY(0), game::Window_Pause::kRiseY);
  EXPECT_FLOAT_EQ(ItemY(1), rest[1]);
  RealSeconds(0.65);  // 0.95 s
  EXPECT_FLOAT_EQ(ItemY(1), rest[1]) << "item 1 waits for 1 s";
  RealSeconds(0.1);  // 1.05 s
  EXPECT_GT(ItemY(1), rest[1]);
  EXPECT_FLOAT_EQ(ItemY(2), rest[2]);
  RealSeconds(1.25);  // 2.3 s
  EXPECT_FLOAT_EQ(ItemY(2), game::Window_Pause::kRiseY);
  EXPECT_FLOAT_EQ(ItemY(0), game::Window_Pause::kLandY) << "item 0 has landed to the side";
  EXPECT_FLOAT_EQ(pause->m_DropItems[0]->LocalPosition().x, static_cast<float>(pause->LandingX()[0]));
  EXPECT_EQ(Played("effect_foothit"), 3) << "one thud as each item arrives at the top";

  RealSeconds(0.75);  // 3.05 s: the loop has started again
  EXPECT_LT(ItemY(0), game::Window_Pause::kRiseY);
  EXPECT_LT(ItemY(2), game::Window_Pause::kLandY) << "item 2 is back at its start";
  RealSeconds(0.25);  // 3.3 s
  EXPECT_FLOAT_EQ(ItemY(0), game::Window_Pause::kRiseY);
  EXPECT_EQ(Played("effect_foothit"), 4);
  for (int x : pause->LandingX()) EXPECT_TRUE((x >= 150 && x <= 299) || (x >= -299 && x <= -150)) << x;
}

TEST_F(PauseWindowTest, EveryOpeningReplaysTheHeadlineAndTheItemsFromTheStart) {
  StartGame();
  game::Window_Pause* pause = OpenPause();
  const engine::Node* row = pause->GetNode()->Child(pause->GetNode()->ChildCount() - 1);
  ASSERT_GT(row->ChildCount(), 0u);
  std::string headline;
  for (size_t i = 0; i < row->ChildCount(); ++i) headline += row->Child(i)->GetComponent<engine::Text>()->GetText();
  EXPECT_EQ(headline, "300-2");
  const engine::Node* firstLetter = row->Child(0);
  RealSeconds(1.5);
  EXPECT_NEAR(firstLetter->AnchoredPosition().y, 0, 31) << "landed, rippling at most 30 up or down";
  const float restY = ItemY(0);
  Tap(WindowName::Window_Pause, "Root/Resume");
  EXPECT_FALSE(IsOpen(WindowName::Window_Pause));
  OpenPause();
  Frames(1);
  EXPECT_GT(firstLetter->AnchoredPosition().y, 400) << "the letter drops in again";
  EXPECT_LT(ItemY(0), restY) << "item 0 starts its rise again";
}

TEST_F(PauseWindowTest, ClosingUnmutesAndResumesUnlessAnotherStoppingWindowIsOpen) {
  StartGame({{"LevelNow", "1"}});
  Game()->OpenLevel(0);
  Frames(2);
  game::SoundManager::Instance()->Mute(true);  // as the pause logic does on going to the background
  OpenPause();
  RealSeconds(0.2);
  ASSERT_TRUE(Muted());
  Tap(WindowName::Window_Pause, "Root/Resume");
  EXPECT_EQ(TimeScale(), 1) << "on the plain level the countdown runs on";
  EXPECT_FALSE(Muted());

  Tap(WindowName::Window_Game, "TopBar/Help");
  ASSERT_TRUE(IsOpen(WindowName::Window_Hint));
  game::SoundManager::Instance()->Mute(true);
  OpenPause();
  RealSeconds(0.2);
  Tap(WindowName::Window_Pause, "Root/Resume");
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(IsOpen(WindowName::Window_Pause));
  EXPECT_EQ(TimeScale(), 0) << "the hint window keeps the game stopped";
  Tap(WindowName::Window_Hint, "Root/Close");
  EXPECT_EQ(TimeScale(), 1);
}

}  // namespace
}  // namespace popwindowstest
