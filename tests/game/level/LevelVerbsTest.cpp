// The verbs a level script uses: the countdown, the input veil, operations
// used, the main camera and the level's timelines.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

class LevelVerbsTest : public LevelTest {};

// Level 3 of the fixture counts down 4 s.
TEST_F(LevelVerbsTest, ThePausedCountdownLosesNoTimeEvenUnderTheGamePause) {
  // Each pause starts at 1 s, so the expected end is the 4 s of the countdown plus the length of
  // the pause: 4 + 3 = 7.
  struct Case {
    const char* name;
    double pausedFor;   // the countdown is paused from 1 s for this long
    bool gamePaused;    // the game's clock stands still while the countdown is resumed
    double timeOverAt;  // seconds since the level opened
  };
  const Case cases[] = {
      {"never paused", 0, false, 4}, {"paused 3 s", 3, false, 7}, {"resumed in a game pause", 3, true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case boots the game without a level. Later cases find it running and only open the
    // level anew.
    if (!Game()) StartLevel(-1);
    // A case ends with the failure panel up, so the next one has to clear that window before it
    // opens its level.
    game::WindowManager::Instance()->CloseWindow(game::WindowName::Window_Result);
    // The wait for the bag is skipped because it would use up part of the 4 s, and the times in
    // the table count from the opening.
    TestLevel* level = OpenLevel(3, false);
    // The sound counter runs on across the cases, so each case compares with the count it started
    // from.
    const int timeOvers = Played("effect_timeOver");
    Seconds(1);
    if (c.pausedFor > 0) {
      level->PauseCountdown();
      level->PauseCountdown();  // twice is once
      Seconds(c.pausedFor);
      if (c.gamePaused) engine::Clock::Instance().SetTimeScale(0);
      level->ResumeCountdown();
      if (c.gamePaused) {
        // With the time scale at 0 these frames add no game time, so they don't appear in the sum
        // for the remaining wait.
        Frames(600);
        EXPECT_EQ(Played("effect_timeOver"), timeOvers) << "resuming does not beat the game pause";
        engine::Clock::Instance().SetTimeScale(1);
      }
    }
    // Stops 0.1 s short of the expected end. For the 3 s pause that is 7 - 1 - 3 - 0.1 = 2.9,
    // which puts the check at 6.9 s; the next 0.2 s carry it to 7.1 s, past the end.
    Seconds(c.timeOverAt - 1 - c.pausedFor - 0.1);
    EXPECT_EQ(Played("effect_timeOver"), timeOvers);
    Seconds(0.2);
    EXPECT_EQ(Played("effect_timeOver"), timeOvers + 1);
    // The result does not appear together with the sound, so time is given for the failure panel
    // to open.
    Seconds(1.5);
    Frames(2);
    EXPECT_EQ(ResultPanel(), 0);
  }
}

TEST_F(LevelVerbsTest, AStoppedCountdownNeverRunsOutAndAnEndedOneStaysStopped) {
  TestLevel* level = StartLevel(3);
  level->StopCountdown();
  // Resuming must not revive a countdown that was stopped rather than paused; the 10 s that follow
  // are well over its 4 s.
  level->ResumeCountdown();
  Seconds(10);
  EXPECT_EQ(Played("effect_timeOver"), 0);
  EXPECT_FALSE(ResultOpen());

  level = OpenLevel(3);
  level->PauseCountdown();
  level->Failed(0, 0, 20);
  // The angle of the hand is taken after the failure and before the resume, so a countdown that
  // started again would show as a moved hand even before it ran out.
  const float hand = Game()->m_PointerTrans->LocalEuler().z;
  level->ResumeCountdown();
  Seconds(5);
  EXPECT_EQ(Played("effect_timeOver"), 0) << "an ended level has no countdown to resume";
  EXPECT_FLOAT_EQ(Game()->m_PointerTrans->LocalEuler().z, hand);
}

TEST_F(LevelVerbsTest, ReleasingInputAfterTheEndOfTheLevelLeavesItBlocked) {
  TestLevel* level = StartLevel(0);
  engine::Image* veil = game::UIRoot::Instance()->m_LoadingBG.Get();
  level->BlockInput();
  EXPECT_TRUE(veil->RaycastTarget());
  level->ReleaseInput();
  EXPECT_FALSE(veil->RaycastTarget());
  // The veil has to be up when the level ends. The release that follows is the same call that
  // lowered it a moment ago, so only the end of the level can account for the different result.
  level->BlockInput();
  level->Success(1, 1, 3);
  level->ReleaseInput();
  EXPECT_TRUE(veil->RaycastTarget()) << "a scene ending after the level must not let taps through";
  // One more frame shows that the release was not merely put off until the next update.
  Frames(1);
  EXPECT_TRUE(veil->RaycastTarget());
}

// Operations are remembered by the part before the underscore: "Plain_x" is known as "Plain", and
// asking for the whole string finds nothing.
TEST_F(LevelVerbsTest, UsedKnowsTheOperationsOfThisPlayOnly) {
  TestLevel* level = StartLevel(0);
  level->Operation("Plain_x");
  level->Operation("Nobody");
  EXPECT_TRUE(level->Used("Plain"));
  EXPECT_TRUE(level->Used("Nobody")) << "used even without a handler";
  EXPECT_FALSE(level->Used("Plain_x"));
  EXPECT_FALSE(level->Used("NoArg"));
  EXPECT_FALSE(OpenLevel(0)->Used("Plain")) << "a new play starts with none";
}

TEST_F(LevelVerbsTest, ALevelTimelineOutlivesTheOpeningAndDiesWithTheLevel) {
  TestLevel* level = StartLevel(1);
  EXPECT_EQ(level->MainCamera(), engine::Camera::Main()->GetNode());
  engine::Node* prop = level->GetNode()->FindChild("Prop");
  // The move lasts 10 s, so after 1 s it must still be on its way. Had completing the level node's
  // tweens caught it, the prop would already stand at 300.
  const engine::Sequence timeline = level->NewTimeline().Insert(0, engine::DoLocalMoveX(prop, 300, 10));
  engine::CompleteTweensOf(level->GetNode());  // what the game window does to the level node at open
  Seconds(1);
  EXPECT_TRUE(timeline.IsPlaying());
  EXPECT_LT(prop->LocalPosition().x, 300);
  Game()->CloseLevelNow();
  EXPECT_FALSE(timeline.IsActive());
}

// The quake starts 0.5 s into the timeline and takes 1.5 s each way, 3.5 s in all. The checks fall
// at 0.4 s, before it starts, at 0.7 s, while it moves, and at 3.6 s, when it is over and the
// camera must be exactly where it began.
TEST_F(LevelVerbsTest, TheCameraQuakeGoesThereAndBackAndEndsAtRest) {
  TestLevel* level = StartLevel(1);
  engine::Node* camera = level->MainCamera();
  const engine::Vec3 rest = camera->LocalPosition();
  const engine::Sequence quake = level->NewTimeline();
  level->ShakeCamera(quake, 0.5);
  EXPECT_DOUBLE_EQ(quake.Duration(), 3.5);  // 1.5 s there, 1.5 s back
  Seconds(0.4);
  EXPECT_EQ(camera->LocalPosition(), rest);
  Seconds(0.3);
  EXPECT_NE(camera->LocalPosition(), rest);
  Seconds(2.9);
  EXPECT_FALSE(quake.IsActive());
  EXPECT_EQ(camera->LocalPosition(), rest);
}

}  // namespace
}  // namespace leveltest
