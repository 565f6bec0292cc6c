// The hint window: where it starts (the current step in a level, the first
// hint elsewhere), paging with its arrows, game time standing still, and the
// guide retired by closing it.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelBase.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Hint.h"
#include "tests/game/popwindows/PopWindowsFixture.h"

namespace popwindowstest {
namespace {

using game::WindowName;

class HintWindowTest : public PopWindowsTest {
 protected:
  // Looks the window up again on each call, so the helpers below need the hint window to exist
  // before they are used.
  game::Window_Hint* Hint() const { return Window<game::Window_Hint>(WindowName::Window_Hint); }
  // What the window shows: the picture's name and the text (English column).
  std::string Shown() const {
    // Picture and text are compared on each call, so a page turn that moved only one of them fails
    // here: picture "L0H2" needs the text "L0H2-2". With no sprite the name is empty.
    const std::string picture = Hint()->m_HintPic->GetSprite() ? Hint()->m_HintPic->GetSprite()->Name() : "";
    EXPECT_EQ(Hint()->m_HintText->GetText(), picture + "-2") << "the text belongs to the picture";
    return picture;
  }
  // Index 0 of the arrow pair is next and index 1 is previous.
  bool NextOn() const { return Hint()->m_NextPrevs[0]->Enabled(); }
  bool PrevOn() const { return Hint()->m_NextPrevs[1]->Enabled(); }
  void TapNext() { Tap(WindowName::Window_Hint, "Root/Next"); }
  void TapPrev() { Tap(WindowName::Window_Hint, "Root/Prev"); }
  void TapHelp() { Tap(WindowName::Window_Game, "TopBar/Help"); }
};

TEST_F(HintWindowTest, InALevelItStartsAtTheCurrentStepAndTheArrowsStopAtTheEnds) {
  StartGame({{"LevelNow", "1"}});
  game::LevelBase* level = PlayLevel(0);
  // Steps 0 and 1 of four are done, so step 2 is the current one and the window has to start at
  // "L0H2", with a page on either side.
  level->SetStepNow(0);
  level->SetStepNow(1);
  TapHelp();
  ASSERT_TRUE(IsOpen(WindowName::Window_Hint));
  EXPECT_EQ(Shown(), "L0H2");
  EXPECT_TRUE(NextOn());
  EXPECT_TRUE(PrevOn());
  EXPECT_EQ(TimeScale(), 0);

  TapNext();
  EXPECT_EQ(Shown(), "L0H3");
  EXPECT_FALSE(NextOn());
  TapNext();  // the arrow is off: the tap changes nothing
  EXPECT_EQ(Shown(), "L0H3");

  // Three taps lead from the last page back to index 0, where the previous arrow goes off and the
  // next one is on again.
  for (const char* expected : {"L0H2", "L0H1", "L0H0"}) {
    TapPrev();
    EXPECT_EQ(Shown(), expected);
  }
  EXPECT_FALSE(PrevOn());
  EXPECT_TRUE(NextOn());
  EXPECT_EQ(TimeScale(), 0) << "paging keeps the game stopped";
}

TEST_F(HintWindowTest, WithEveryStepDoneItShowsTheLastHint) {
  StartGame({{"LevelNow", "1"}});
  game::LevelBase* level = PlayLevel(0);
  // The order of the steps is mixed on purpose: what counts is that none of the four is left, not
  // which was done last (2 here).
  for (int step : {3, 1, 0, 2}) level->SetStepNow(step);
  TapHelp();
  EXPECT_EQ(Shown(), "L0H3");
  EXPECT_FALSE(NextOn());
  EXPECT_TRUE(PrevOn());
}

TEST_F(HintWindowTest, AOneStepLevelHasBothArrowsOff) {
  StartGame({{"LevelNow", "1"}});
  // Level 1 has a single step, so page 0 is the first and the last at once.
  PlayLevel(1);
  TapHelp();
  EXPECT_EQ(Shown(), "L1H0");
  EXPECT_FALSE(NextOn());
  EXPECT_FALSE(PrevOn());
}

TEST_F(HintWindowTest, FromTheMainScreenItStartsAtTheFirstHintOfTheCardsLevel) {
  StartGame({{"LevelNow", "1"}});
  // The card shows level 1 at first, so help opens "L1H0"; the previous arrow then turns the card
  // to level 0.
  ASSERT_EQ(Game()->LevelIndex(), 1);
  TapHelp();
  EXPECT_EQ(Shown(), "L1H0");
  Tap(WindowName::Window_Hint, "Root/Close");
  Tap(WindowName::Window_Game, "PrevArrow");
  TapHelp();
  EXPECT_EQ(Shown(), "L0H0") << "steps done in earlier plays do not move the start";
  EXPECT_EQ(Global("L0H3"), "<absent>");
}

TEST_F(HintWindowTest, FromTheResultWindowItStartsAtTheFirstHintAndClosingRetiresTheGuide) {
  StartGame({{"LevelNow", "1"}});
  game::LevelBase* level = PlayLevel(0);
  // With these two steps done a start at the current step would show "L0H2"; "L0H0" below proves
  // that the result window's way in ignores them.
  level->SetStepNow(0);
  level->SetStepNow(1);
  EndLevel();
  EXPECT_EQ(Global("Guide"), "<absent>");
  Tap(WindowName::Window_Result, "Root/Hint");
  ASSERT_TRUE(IsOpen(WindowName::Window_Hint));
  EXPECT_TRUE(IsOpen(WindowName::Window_Result)) << "the hint window opens over the result";
  EXPECT_EQ(Shown(), "L0H0");
  EXPECT_EQ(TimeScale(), 0);

  Tap(WindowName::Window_Hint, "Root/Close");
  EXPECT_FALSE(IsOpen(WindowName::Window_Hint));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Global("Guide"), "True");
  // The taps on Hint and Close each click; the bound is a minimum because other taps may have
  // clicked as well.
  EXPECT_GE(Played("effect_uiclick"), 2);
}

TEST_F(HintWindowTest, ALevelTimeStandsStillWhileTheHintIsOpen) {
  StartGame({{"LevelNow", "1"}});
  PlayLevel(0);
  const float before = Game()->m_PointerTrans->LocalEuler().z;
  TapHelp();
  // Sampled again after the tap, since frames run between the tap and the window stopping the
  // time, and the hand may turn a little in them.
  const float opened = Game()->m_PointerTrans->LocalEuler().z;
  // Has to be real time: game time does not advance here, so waiting on it would not end.
  RealSeconds(2);
  EXPECT_EQ(Game()->m_PointerTrans->LocalEuler().z, opened) << "the clock hand stands still";
  Tap(WindowName::Window_Hint, "Root/Close");
  RealSeconds(1);
  EXPECT_LT(Game()->m_PointerTrans->LocalEuler().z, opened) << "and turns on once closed";
  EXPECT_LE(opened, before);
}

}  // namespace
}  // namespace popwindowstest
