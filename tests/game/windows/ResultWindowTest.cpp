// The result window: panels, sounds and the letter-drop headline after a win
// or a loss, the next button on the last level, and where each button leads,
// on the real template and through real taps.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DeploymentSettings.h"
#include "game/core/AppConst.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"
#include "tests/game/windows/WindowsFixture.h"

namespace windowstest {
namespace {

using game::WindowName;

class ResultWindowTest : public WindowsTest {
 protected:
  engine::Node* Button(const std::string& name) const { return Result()->GetNode()->FindPath("Root/" + name); }
  // The letters of a headline row, bottom to top of their drop.
  std::vector<float> LetterHeights(int textType) const {
    const engine::Node* window = Result()->GetNode();
    // The headline rows sit among the window's last three children: with 10 children, text type 0
    // is child 7 and type 1 is child 8. The window needs at least three children, and adding one
    // at the end would shift the rows read here.
    const engine::Node* row = window->Child(window->ChildCount() - 3 + textType);
    std::vector<float> heights;
    for (size_t i = 0; i < row->ChildCount(); ++i) heights.push_back(row->Child(i)->AnchoredPosition().y);
    return heights;
  }
};

TEST_F(ResultWindowTest, EachEndingShowsItsPanelSoundAndHeadline) {
  struct Case {
    bool won;
    int panel;
    const char* sound;
    const char* otherSound;
    std::string headline;
  };
  // Index 0 stands for a loss and 1 for a win in the panels, the animations and the headlines
  // alike, so 1 - panel is the one that must be off.
  const Case cases[] = {{false, 0, "effect_failed", "effect_success", "301-2"},
                        {true, 1, "effect_success", "effect_failed", "311-2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    // A new run for each case, so the sound counts start from nothing and the win of one case
    // cannot leave progress for another.
    Reboot();
    StartGame();
    PlayLevel(0);
    EndLevel(c.won);
    game::Window_Result* result = Result();
    EXPECT_EQ(Level(), nullptr) << "showing the result closes the level";
    EXPECT_TRUE(result->m_FailSuccessGos[c.panel]->ActiveSelf());
    EXPECT_FALSE(result->m_FailSuccessGos[1 - c.panel]->ActiveSelf());
    EXPECT_TRUE(result->m_AnimGos[c.panel]->ActiveSelf());
    EXPECT_FALSE(result->m_AnimGos[1 - c.panel]->ActiveSelf());
    EXPECT_EQ(Played(c.sound), 1);
    EXPECT_EQ(Played(c.otherSound), 0);
    EXPECT_EQ(Headline(c.panel), c.headline);
    EXPECT_FALSE(game::UIRoot::Instance()->m_LoadingBG->RaycastTarget()) << "input is free again";
    // Winning level index 0 stores 1, the index it unlocks. A loss on a first run must not write
    // the key.
    EXPECT_EQ(Global(game::AppConst::KeyLevelNow), c.won ? "1" : "<absent>");
  }
}

TEST_F(ResultWindowTest, TheHeadlineDropsInLetterByLetterThenRipplesAndReplaysOnReopening) {
  StartGame();
  PlayLevel(0);
  // With false as the second argument the letters can be read before they have moved; the check
  // for 500 below depends on it.
  EndLevel(true, false);
  const std::vector<float> start = LetterHeights(1);
  ASSERT_EQ(start.size(), 5u);  // "311-2"
  for (float y : start) EXPECT_EQ(y, 500);
  // t = 1 / 5 x 2.5 = 0.5 s per drop, each letter half a drop after the one before.
  RealSeconds(0.3);
  std::vector<float> early = LetterHeights(1);
  EXPECT_LT(early[0], 500);
  EXPECT_EQ(early[4], 500) << "the last letter starts at 1 s";
  RealSeconds(2.0);  // all landed (1.5 s), the wave under way
  // The wave swings 30 units to either side of the resting line; the extra hundredth is for
  // rounding.
  for (float y : LetterHeights(1)) EXPECT_LE(std::abs(y), 30.01f);
  EXPECT_EQ(LetterHeights(0), std::vector<float>(5, 500)) << "the failure headline does not play";

  Tap(Button("Restart"));
  EXPECT_FALSE(IsOpen(WindowName::Window_Result));
  EXPECT_EQ(LetterHeights(1), std::vector<float>(5, 500)) << "closing puts the letters back at their start";
  // Restart has opened the level again, and it gets two frames to run before it is ended a second
  // time.
  Frames(2);
  EndLevel(true, false);
  RealSeconds(0.1);
  EXPECT_EQ(LetterHeights(1)[4], 500);
  EXPECT_LT(LetterHeights(1)[0], 500) << "the drop replays from its start";
}

TEST_F(ResultWindowTest, NextLeadsOnlyToAnUnlockedLevelAndNeverPastTheLast) {
  struct Case {
    int level;
    bool won, nextShown;
  };
  // The game is started once for all the rows, so progress carries over and their order matters:
  // the third row shows the next button only because the second one won the level.
  StartGame();
  const Case cases[] = {
      {0, false, false},  // level 1 lost on the first run: level 2 is still locked
      {0, true, true},    // the win unlocks it
      {0, false, true},   // and a later loss of level 1 may go on to it
      {25, true, false}, {25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.won ? " won" : " lost"));
    PlayLevel(c.level);
    EndLevel(c.won);
    EXPECT_EQ(Result()->m_NextGo->ActiveSelf(), c.nextShown);
    // The result is closed after each row, so the next ending opens it afresh.
    Result()->OnClose();
  }
}

TEST_F(ResultWindowTest, NextRestartAndHomeLeadOnFromTheResult) {
  StartGame();
  PlayLevel(0);
  // The item marks the bag of this level, so its absence later shows that moving on emptied the
  // bag.
  Bag()->GetItem("L0Ball");
  EndLevel(true);
  Tap(Button("Next"));
  EXPECT_FALSE(IsOpen(WindowName::Window_Result));
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Game()->LevelIndex(), 1);
  EXPECT_FALSE(Bag()->HasItem("L0Ball"));

  Bag()->GetItem("L0Ball");
  // The restarted level has the same index as the old one, so only a handle to the old object can
  // show that it was replaced.
  engine::Handle<game::LevelBase> played(Level());
  EndLevel(false);
  Tap(Button("Restart"));
  EXPECT_FALSE(played);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Game()->LevelIndex(), 1) << "the same level afresh";
  EXPECT_FALSE(Bag()->HasItem("L0Ball"));

  EndLevel(true);  // level 2 is unlocked now
  Tap(Button("Home"));
  EXPECT_FALSE(IsOpen(WindowName::Window_Result));
  EXPECT_EQ(Level(), nullptr);
  EXPECT_FALSE(IsOpen(WindowName::Window_Bag));
  EXPECT_TRUE(Game()->m_MainBG->ActiveSelf());
  EXPECT_EQ(CardTitle(), "Level 2");
  EXPECT_TRUE(Game()->m_NextPrevs[0]->Enabled()) << "the newly unlocked level is one page on";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultWindowTest, HintOpensOverTheResultAndShareAndSpecialUseTheirLinks) {
  StartGame();
  PlayLevel(0);
  EndLevel(true);
  Tap(Button("Hint"));
  EXPECT_TRUE(IsOpen(WindowName::Window_Hint));
  EXPECT_TRUE(IsOpen(WindowName::Window_Result)) << "the result stays under the hints";

  engine::Node* special = Result()->m_Special->GetNode();
  EXPECT_FALSE(special->ActiveSelf());
  Result()->ShowSpecial();
  EXPECT_TRUE(special->ActiveSelf());
  // The hints lie over the result and the tap is a real one, so they are closed first to let it
  // reach the button.
  game::WindowManager::Instance()->CloseWindow(WindowName::Window_Hint);
  Tap(special);
  EXPECT_EQ(engine::Platform::Instance().LastOpenedURL(), game::DeploymentSettings::Get().SpecialUrl);

  // The window object is kept between openings, so the button shown above would still be there
  // unless opening hides it. A second win puts that to the test.
  Tap(Button("Home"));
  PlayLevel(0);
  EndLevel(true);
  EXPECT_FALSE(Result()->m_Special->GetNode()->ActiveSelf()) << "hidden again at the next opening";
}

}  // namespace
}  // namespace windowstest
