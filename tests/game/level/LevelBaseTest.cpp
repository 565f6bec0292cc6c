// The level base: steps, named operations, achievements, the countdown and
// the end of a level, in a headless game driven frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/Window_Bag.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

// No level is opened in SetUp, since some tests have to act between the opening of the game window
// and the first level; they call StartLevel(-1).
class LevelBaseTest : public LevelTest {};

TEST_F(LevelBaseTest, StepNowIsTheFirstStepNotDoneAndTheLastOnceAllAre) {
  struct Case {
    std::vector<int> done;
    int expected;
  };
  // Steps 0 and 2 done leave 1 as the first gap, and 2 alone leaves 0. With all three done the
  // answer stays at the last index, 2. Doing step 1 twice counts once and still leaves 0.
  const Case cases[] = {{{}, 0}, {{0, 2}, 1}, {{2}, 0}, {{0, 1, 2}, 2}, {{1, 1}, 0}};
  StartLevel(0);
  for (const Case& c : cases) {
    TestLevel* level = OpenLevel(0);  // a fresh play every time
    for (int n : c.done) level->SetStepNow(n);
    EXPECT_EQ(level->StepNow(), c.expected) << "after " << c.done.size() << " steps";
  }
  // A done step is stored under the level's name, "H" and the step number, so the keys outlive the
  // single plays of the loop.
  EXPECT_EQ(Global("T0H0"), "True");
  EXPECT_EQ(Global("T0H2"), "True");
  // Level 2 sets m_StepMax to 0, so there is no last step to fall back on.
  EXPECT_EQ(OpenLevel(2)->StepNow(), -1) << "a level without steps";
}

TEST_F(LevelBaseTest, AStepOutsideTheLevelIsIgnoredWithOneErrorLine) {
  TestLevel* level = StartLevel(0);
  const size_t before = errors.size();
  // The level has three steps, 0 to 2, so 3 is the first number past the end.
  level->SetStepNow(3);
  level->SetStepNow(-1);
  EXPECT_EQ(errors.size(), before + 2);
  EXPECT_EQ(level->StepNow(), 0);
  EXPECT_EQ(Global("T0H3"), "<absent>");
}

TEST_F(LevelBaseTest, OperationSplitsItsParameterAndRecordsTheNameBeforeTheHandler) {
  TestLevel* level = StartLevel(0);
  // An empty parameter is dropped before anything is recorded, while "_L4Raincoat" does count: its
  // name is the empty text before the underscore.
  level->Operation("");
  EXPECT_EQ(level->RecordCount(), 0u);
  level->Operation("_L4Raincoat");
  EXPECT_TRUE(level->Recorded(""));
  level->Operation("SetBed_L4Raincoat");
  // Only the piece between the first and second underscore reaches the handler, so "extra" is
  // lost. "SetBed_" and "SetBed" both pass an empty argument.
  level->Operation("SetBed_L4Raincoat_extra");
  level->Operation("SetBed_");
  level->Operation("SetBed");
  level->Operation("NoArg_ignored");
  level->Operation("Nobody_x");
  EXPECT_EQ(level->calls, (std::vector<std::string>{"SetBed(L4Raincoat) recorded", "SetBed(L4Raincoat) recorded",
                                                    "SetBed() recorded", "SetBed() recorded", "NoArg"}));
  EXPECT_TRUE(level->Recorded("Nobody")) << "recorded even without a handler";
  // The four SetBed calls share one record, because names are kept once however often they run.
  EXPECT_EQ(level->RecordCount(), 4u) << "\"\", SetBed, NoArg, Nobody";
}

TEST_F(LevelBaseTest, AnAchievementPlaysItsSoundAndIconOnlyTheFirstTimeEver) {
  TestLevel* level = StartLevel(0);
  engine::Node* icon = Game()->m_Achievements[1]->GetNode();
  level->GetAchieve(1);
  Frames(1);
  EXPECT_EQ(Global("T0A1"), "True");
  EXPECT_TRUE(Game()->m_Achievements[1]->Enabled());
  EXPECT_LT(icon->LocalScale().x, 1) << "the icon flips in";
  Seconds(1);
  level->GetAchieve(1);
  Frames(1);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1) << "no second earn animation in the same play";
  // A fresh play starts with no memory of its own, so only the stored "T0A1" can keep the sound
  // and the animation from repeating.
  OpenLevel(0)->GetAchieve(1);
  Frames(1);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1) << "nor in a later play";
  EXPECT_EQ(Played("effect_defen"), 1);
}

TEST_F(LevelBaseTest, ASuccessUnlocksTheNextLevelOnlyFromTheFurthestOne) {
  struct Case {
    const char* levelNow;  // nullptr: absent
    int level;
    const char* expected;
  };
  // Success on level 3 moves "3" to "4", but leaves "7" alone because a later level is already
  // open. An absent or unreadable value counts as 0, so success on level 0 gives "1".
  const Case cases[] = {{"3", 3, "4"}, {"7", 3, "7"}, {nullptr, 0, "1"}, {"junk", 0, "1"}};
  StartLevel(0);
  for (const Case& c : cases) {
    if (c.levelNow)
      game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, "LevelNow", c.levelNow);
    else
      game::GameDataManager::RemoveSerializeData(game::AppConst::GameGlobalFile, "LevelNow");
    OpenLevel(c.level)->Success(1, 1, 0);
    EXPECT_EQ(Global("LevelNow"), c.expected) << "LevelNow " << (c.levelNow ? c.levelNow : "absent");
  }
}

TEST_F(LevelBaseTest, ASuccessBlocksInputAndOpensTheResultAfterItsDelay) {
  TestLevel* level = StartLevel(0);
  engine::Image* veil = game::UIRoot::Instance()->m_LoadingBG.Get();
  bool called = false;
  // The callback stores whether the result window is open at the moment it runs, so being called
  // too early would leave the flag false.
  level->Success(1, 1, 2, [&] { called = ResultOpen(); });
  EXPECT_TRUE(veil->RaycastTarget());
  EXPECT_FALSE(Level()->Countdown().IsActive()) << "the countdown can no longer fail the level";
  // The delay is 2 s: still closed at 1.9 s, due by 2.1 s.
  Seconds(1.9);
  EXPECT_FALSE(ResultOpen());
  Seconds(0.2);
  Frames(2);  // the capture, then the window one frame later
  EXPECT_EQ(ResultPanel(), 1);
  EXPECT_TRUE(called) << "the callback runs once the result window is filled";
  EXPECT_EQ(Game()->LevelNow(), nullptr) << "the result window closes the level";
  EXPECT_FALSE(veil->RaycastTarget());
}

TEST_F(LevelBaseTest, APauseAfterSuccessHoldsBackTheResultWindow) {
  StartLevel(0)->Success(1, 1, 1);
  // At time scale 0 frames go on but game time stands still, so 300 of them use up none of the 1 s
  // delay.
  engine::Clock::Instance().SetTimeScale(0);
  Frames(300);
  EXPECT_FALSE(ResultOpen());
  // The clock is shared, so the scale has to return to 1 for the rest of the test and for later
  // ones.
  engine::Clock::Instance().SetTimeScale(1);
  Seconds(1.1);
  Frames(2);
  EXPECT_TRUE(ResultOpen());
}

TEST_F(LevelBaseTest, TheFirstEndingOfAPlayDecides) {
  TestLevel* level = StartLevel(0);
  level->Failed(0, 0, 1);
  const size_t warnings = CountLogs("already ended");
  // Its delay is shorter than that of the failure. Were it accepted, the window would be open at
  // 0.7 s; instead it opens after 1 s with the failure panel.
  level->Success(1, 1, 0.5f);
  EXPECT_EQ(CountLogs("already ended"), warnings + 1);
  EXPECT_EQ(Global("LevelNow"), "<absent>") << "a later success stores nothing";
  Seconds(0.7);
  Frames(2);
  EXPECT_FALSE(ResultOpen());
  Seconds(0.4);
  Frames(2);
  EXPECT_EQ(ResultPanel(), 0);
  EXPECT_EQ(Played("effect_failed"), 1);
  EXPECT_EQ(Played("effect_success"), 0);
}

// The clock hand turns once over m_Timer seconds of game time; at the end the
// time-over sound plays and the failure panel follows 1.5 s later.
TEST_F(LevelBaseTest, TheCountdownFailsTheLevelWhenTheHandHasTurnedOnce) {
  struct Case {
    double slowFor;   // seconds at the start with the countdown at time scale 0.1
    double finishAt;  // game time of the time-over since the level opened
  };
  // Ten seconds at scale 0.1 move the hand by only 1 s. The other 44 s then run at full speed, so
  // the time-over comes at 10 + 44 = 54 s.
  const Case cases[] = {{0, 45}, {10, 54}};
  for (const Case& c : cases) {
    // The second round keeps the game of the first, and only has to close the result window left
    // over from it.
    if (!Game()) StartLevel(-1);
    game::WindowManager::Instance()->CloseWindow(game::WindowName::Window_Result);
    // Does not wait for the bag to slide in, so the start time is read right after opening.
    OpenLevel(0, false);
    Level()->Countdown().SetTimeScale(c.slowFor > 0 ? 0.1f : 1);
    const double opened = engine::Clock::Instance().Time();
    if (c.slowFor > 0) {
      Seconds(c.slowFor);
      Level()->Countdown().SetTimeScale(1);
    }
    const int timeOvers = Played("effect_timeOver");
    // Runs to 0.1 s before the expected end, less the time already spent.
    Seconds(c.finishAt - 0.1 - (engine::Clock::Instance().Time() - opened));
    EXPECT_EQ(Played("effect_timeOver"), timeOvers) << "slowed " << c.slowFor;
    // The slowed seconds count for a tenth, so 0.9 of them are taken off. Both cases give 44.9 s
    // on the hand: -360 * 44.9 / 45 = -359.2 degrees.
    EXPECT_NEAR(Game()->m_PointerTrans->LocalEuler().z, -360 * (c.finishAt - 0.1 - c.slowFor * 0.9) / 45, 0.5);
    Seconds(0.2);
    EXPECT_EQ(Played("effect_timeOver"), timeOvers + 1);
    // Now 1.4 s after the time-over, just short of the 1.5 s; the next step reaches 1.6 s.
    Seconds(1.3);
    EXPECT_FALSE(ResultOpen());
    Seconds(0.2);
    Frames(2);
    EXPECT_EQ(ResultPanel(), 0) << "slowed " << c.slowFor;
  }
}

// The animations a level owns are those made since the game window
// began making it, counted by creation serial, not by position in the list.
TEST_F(LevelBaseTest, ClosingALevelStopsTheTweensItMadeAndNoOthers) {
  StartLevel(-1);
  engine::Node* outside = engine::Node::Create("Outside", game::UIRoot::Instance()->GetNode());
  // A length of 100 s keeps this tween from ending by itself, so an inactive one below can only
  // have been stopped.
  engine::Tween older = engine::DoLocalMoveX(outside, 500, 100);
  engine::Tween restarted = engine::DoLocalMoveY(outside, 500, 100).SetAutoKill(false).Pause();
  engine::DoScale(outside, 2.0f, 0.1f);  // finishes during the level: list positions shift
  TestLevel* level = OpenLevel(1);
  engine::Tween early = level->earlyTween;
  engine::Tween during = engine::DoLocalMoveX(outside, -500, 100);
  restarted.Restart();
  Seconds(0.2);
  ASSERT_TRUE(early.IsPlaying());
  Game()->CloseLevelNow();
  EXPECT_FALSE(early.IsActive()) << "made in the level's Init before the base Init";
  EXPECT_FALSE(during.IsActive());
  EXPECT_TRUE(older.IsPlaying());
  EXPECT_TRUE(restarted.IsPlaying()) << "made before the level, restarted during it";
}

TEST_F(LevelBaseTest, TheBagSlideMadeDuringTheFirstLevelSurvivesAQuickClose) {
  StartLevel(-1);
  OpenLevel(0, false);  // the bag is made by this level's Init
  // Less than the slide-in takes, so the first level closes with the panel still on its way.
  Seconds(0.2);
  OpenLevel(2, false);  // closed while the slide-in still plays
  Seconds(0.6);
  engine::Node* panel = Bag()->m_FullScreenSizeTrans[0].Get();
  EXPECT_NEAR(panel->AnchoredPosition().y, 0, 0.01) << "slid in on the second level too";
}

// A level closing mid-shake leaves the camera, and every hit-test, where it rests.
TEST_F(LevelBaseTest, ClosingALevelDuringACameraShakePutsTheCameraBackAtRest) {
  StartLevel(0);
  engine::Node* camera = engine::Camera::Main()->GetNode();
  const engine::Vec3 rest = camera->LocalPosition();
  // A paused shake moves nothing any more, so the camera gets back to rest only if closing the
  // level puts it there.
  for (bool paused : {false, true}) {
    engine::Tween shake = engine::DoShakePosition(camera, 2, 40, 20, 90, false);
    Seconds(0.5);
    if (paused) shake.Pause();
    // Makes sure the shake has really moved the camera, or the check after the close would pass
    // without testing anything.
    ASSERT_NE(camera->LocalPosition(), rest);
    OpenLevel(0, false);
    Frames(3);
    EXPECT_EQ(camera->LocalPosition(), rest) << (paused ? "paused shake" : "running shake");
  }
}

TEST_F(LevelBaseTest, OpeningALevelEmptiesTheBagAndShowsTheGoal) {
  StartLevel(0);
  Bag()->GetItem("TKey");
  OpenLevel(3);
  EXPECT_TRUE(Bag()->m_BusyItems.empty());
  // The line shows the level's goal while nothing is selected; its text id is the level name "T3"
  // followed by "Target".
  EXPECT_EQ(Bag()->m_BagText->GetText(), "T3Target-2");
}

}  // namespace
}  // namespace leveltest
