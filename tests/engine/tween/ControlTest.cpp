#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

class ControlTest : public TweenTest {
 protected:
  std::vector<std::string> log;
  TweenCallback Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(ControlTest, ToTweensTakeTheirStartWhenTheyStartNotWhenMade) {
  // The second ball: it scales and moves on from where the first tween left it.
  Node* ball = NewNode();
  Sequence seq = NewSequence()
                     .Insert(0, DoLocalMove(ball, {10, -70}, 1))
                     .Insert(1, DoLocalMove(ball, {-225, 150}, 1).SetEase(Ease::Linear));
  Frames(1 + 60 + 30);
  EXPECT_NEAR(ball->LocalPosition().x, (10 - 225) / 2.0f, 1e-3f);
  EXPECT_NEAR(ball->LocalPosition().y, (-70 + 150) / 2.0f, 1e-3f);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(ControlTest, FromTweensApplyAtCreationEvenWhenHeldPausedAndRewindToTheirFromValue) {
  Node* row = NewNode();
  row->SetLocalPosition({0, 40, 0});
  Sequence open = NewSequence().Insert(0.15, DoLocalMoveY(row, -1500, 0.5f).From().SetEase(Ease::OutBack));
  open.SetAutoKill(false).Pause();
  EXPECT_EQ(row->LocalPosition().y, -1500);
  Frames(5);
  EXPECT_EQ(row->LocalPosition().y, -1500);  // held
  open.Play();
  Frames(1 + 45);
  EXPECT_EQ(row->LocalPosition().y, 40);  // ends at the place it had when made
  open.Rewind();
  EXPECT_EQ(row->LocalPosition().y, -1500);
  EXPECT_FALSE(open.IsPlaying());
}

TEST_F(ControlTest, RestartReplaysKeptTweensFromTheirCapturedStartWithDelayAndOffsetZeroCallbacks) {
  // The pop-open "to (1, 1, 1)" replays from scale 0 every time.
  Node* window = NewNode();
  window->SetLocalScale({0, 0, 0});
  Sequence pop = NewSequence()
                     .InsertCallback(0, Note("opened"))
                     .Insert(0, DoScale(window, 1, 0.15f).SetEase(Ease::OutBack))
                     .SetAutoKill(false)
                     .SetUpdate(true);
  Frames(1 + 9);
  EXPECT_EQ(window->LocalScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(pop.IsComplete() && pop.IsActive());
  pop.SetDelay(0.5f);  // refused after the start: delay is fixed once started
  pop.Restart();
  EXPECT_EQ(window->LocalScale(), Vec3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "opened"}));
  Frames(9);
  EXPECT_EQ(window->LocalScale(), Vec3(1, 1, 1));

  Tweener delayed = DoLocalMoveX(window, 10, 0.5f).SetDelay(0.5f).SetAutoKill(false);
  Frames(1 + 60);
  EXPECT_EQ(window->LocalPosition().x, 10);
  delayed.Restart();
  Frames(1 + 29);
  EXPECT_EQ(window->LocalPosition().x, 0);  // waits out its delay again
}

TEST_F(ControlTest, RestartMidwayReturnsEveryStartedChildToItsStartInReverseStartOrder) {
  // The float text: restarted while rising, it comes back at its template place, opaque.
  Node* text = NewNode();
  auto* graphic = text->AddComponent<tweentest::TestGraphic>();
  text->SetAnchoredPosition({0, 50});
  Sequence floatText =
      NewSequence().Insert(2, DoAnchorPosY(text, 200, 1)).Insert(2, DoFade(graphic, 0, 1)).SetAutoKill(false);
  Frames(1 + 150);
  EXPECT_GT(text->AnchoredPosition().y, 60);
  EXPECT_LT(graphic->color.a, 1);
  floatText.Restart();
  EXPECT_EQ(text->AnchoredPosition().y, 50);
  EXPECT_EQ(graphic->color.a, 1);

  // The pause items: a rise, then a jump from where the rise ended; the earliest start wins.
  Node* item = NewNode();
  item->SetLocalPosition({5, -100, 0});
  Sequence items = NewSequence()
                       .Insert(0, DoLocalMoveY(item, 500, 0.3f))
                       .Insert(0.3, DoLocalJump(item, {200, 200}, 300, 1, 0.7f))
                       .SetLoops(-1);
  Frames(1 + 50);
  items.Rewind();
  EXPECT_EQ(item->LocalPosition(), Vec3(5, -100, 0));
  EXPECT_TRUE(log.empty());  // a rewind fires nothing
}

TEST_F(ControlTest, CompleteJumpsToTheEndAndRunsOnlyTheTweensOwnHooks) {
  Node* bar = NewNode();
  Sequence top = NewSequence()
                     .Insert(0, DoAnchorPosY(bar, 1000, 0.5f).From())
                     .InsertCallback(0.25, Note("midway"))
                     .SetAutoKill(false)
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
  top.Restart();
  top.Complete();  // "restart it and complete it at once": the bar snaps into place
  EXPECT_EQ(bar->AnchoredPosition().y, 0);
  EXPECT_EQ(log, std::vector<std::string>{"complete"});  // kept, so not killed

  Node* flip = NewNode();
  Tweener yoyo =
      DoLocalMoveX(flip, 10, 1).SetLoops(4, LoopType::Yoyo).OnComplete(Note("yoyo complete")).OnKill(Note("yoyo kill"));
  Frames(1 + 10);
  yoyo.Complete();
  EXPECT_EQ(flip->LocalPosition().x, 0);  // the state after the fourth pass
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "yoyo complete", "yoyo kill"}));
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(ControlTest, KillStopsWhereItIsAndDeadHandlesIgnoreEverything) {
  Node* hand = NewNode();
  Tweener spin = DoLocalRotate(hand, {0, 0, -360}, 45, RotateMode::FullTurn)
                     .SetEase(Ease::Linear)
                     .OnComplete(Note("time up"))
                     .OnKill(Note("stopped"));
  Frames(1 + 60 * 9);
  spin.Kill();
  const float angle = hand->LocalEuler().z;
  EXPECT_NEAR(angle, -72, 1e-3f);  // "it keeps its current angle"
  spin.Play();
  spin.Restart();
  spin.Complete();
  spin.Rewind();
  spin.Kill();
  spin.OnComplete(Note("late hook"));
  Frames(600);
  EXPECT_EQ(hand->LocalEuler().z, angle);
  EXPECT_EQ(log, std::vector<std::string>{"stopped"});
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(spin.IsPlaying());
  EXPECT_EQ(spin.Serial(), 0u);
}

TEST_F(ControlTest, ATweenOnADestroyedNodeDiesQuietly) {
  Node* level = NewNode("level");
  Node* prop = Node::Create("prop", level);
  Tween move = DoLocalMoveX(prop, 100, 1).OnComplete(Note("complete")).OnKill(Note("killed"));
  Sequence held = NewSequence().Insert(0, DoScale(prop, 2, 1)).OnKill(Note("held killed")).Pause();
  Tween linked = NewSequence().InsertCallback(5, Note("linked callback")).SetTarget(level);
  Frames(10);
  level->Destroy();
  Frames(600);
  EXPECT_EQ(log, (std::vector<std::string>{"killed", "held killed"}));
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(held.IsActive());
  EXPECT_FALSE(linked.IsActive());
  move.Complete();  // harmless
  EXPECT_EQ(Manager().AliveCount(), 0u);
}

TEST_F(ControlTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
  Node* game = NewNode();
  Node* ui = NewNode();
  DoLocalMoveX(game, 10, 1).SetEase(Ease::Linear);
  DoLocalMoveX(ui, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  Frames(1 + 30, 0.0f, tweentest::kFrame);  // scaled delta 0: the game is stopped
  EXPECT_EQ(game->LocalPosition().x, 0);
  EXPECT_NEAR(ui->LocalPosition().x, 5, 1e-4f);
}

TEST_F(ControlTest, PlayingListKeepsCreationOrderAndTheLevelMarkerStopsOnlyWhatCameAfter) {
  Node* n = NewNode();
  Tween before = DoLocalMoveX(n, 1, 100);
  Tween kept = DoScale(n, 2, 1).SetAutoKill(false).Pause();
  const uint64_t marker = Manager().NextSerial();  // the level's node is created
  Tween levelA = DoLocalMoveY(n, 1, 100);
  Tween levelB = NewSequence().AppendInterval(100);
  Tween levelPaused = DoFillAmount(n->AddComponent<tweentest::TestGraphic>(), 1, 100).Pause();
  kept.Restart();  // restarted during the level, but it is older than the level
  Frames(2);
  const std::vector<Tween> playing = Manager().PlayingTweens();
  ASSERT_EQ(playing.size(), 4u);
  EXPECT_EQ(playing[0], before);
  EXPECT_EQ(playing[1], kept);
  EXPECT_EQ(playing[2], levelA);
  EXPECT_EQ(playing[3], levelB);
  levelA.OnKill([&] { levelB.Kill(); });  // stopping stays safe while kill hooks run
  EXPECT_EQ(Manager().KillPlayingCreatedSince(marker), 1);
  EXPECT_TRUE(before.IsPlaying());
  EXPECT_TRUE(kept.IsPlaying());
  EXPECT_FALSE(levelA.IsActive());
  EXPECT_FALSE(levelB.IsActive());
  EXPECT_TRUE(levelPaused.IsActive());  // paused: not in the playing list
}

TEST_F(ControlTest, TargetOperationsReachTopLevelTweensOfTheNodeOrItsGraphicsOnly) {
  Node* hand = NewNode("hand");
  Node* other = NewNode("other");
  auto* image = hand->AddComponent<tweentest::TestGraphic>();
  Tween turn = DoLocalRotate(hand, {0, 0, -360}, 10, RotateMode::FullTurn);
  Tween fade = DoFade(image, 0, 10);
  Tween elsewhere = DoLocalMoveX(other, 5, 10);
  Sequence timeline = NewSequence().Insert(0, DoScale(hand, 3, 10));
  Frames(1);
  EXPECT_EQ(PauseTweensOf(hand), 2);
  EXPECT_FALSE(turn.IsPlaying());
  EXPECT_FALSE(fade.IsPlaying());
  EXPECT_TRUE(elsewhere.IsPlaying());
  EXPECT_TRUE(timeline.IsPlaying());  // a nested tween belongs to its timeline
  EXPECT_EQ(PauseTweensOf(image), 1);
  EXPECT_EQ(PlayTweensOf(hand), 2);
  EXPECT_TRUE(turn.IsPlaying());
  EXPECT_EQ(CompleteTweensOf(hand), 2);
  EXPECT_EQ(hand->LocalEuler().z, -360);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(KillTweensOf(other), 1);
  EXPECT_FALSE(elsewhere.IsActive());
}

TEST_F(ControlTest, LevelZeroSlowMotionLandsTheBrickExactlyAtTwenty) {
  // 0.1 s of fall at normal speed, 0.3 s during 3 s at a tenth, the last 0.6 s normal.
  Node* brick = NewNode("brick");
  brick->SetLocalPosition({0, 400, 0});
  Tweener brickTween;
  int frame = 0, landedFrame = -1, hitFrame = -1;
  Sequence mainSeq = NewSequence();
  mainSeq.InsertCallback(16.3, [&] {
    brickTween = DoLocalMoveY(brick, -15, 1).SetEase(Ease::Linear).OnComplete([&] { landedFrame = frame; });
  });
  mainSeq.InsertCallback(16.4, [&] { brickTween.SetTimeScale(0.1f); });
  mainSeq.InsertCallback(19.4, [&] { brickTween.SetTimeScale(1); });
  mainSeq.InsertCallback(20.0, [&] {
    hitFrame = frame;
    mainSeq.Kill();
  });
  for (frame = 0; frame <= 1210; ++frame) Frames(1);
  EXPECT_EQ(hitFrame, 1200);
  EXPECT_EQ(landedFrame, 1200);
  EXPECT_EQ(brick->LocalPosition().y, -15);
}

// Cases that broke other tween libraries: a callback kills its own sequence,
// a sibling, or a tween made after it; a loop is killed from its per-loop hook.
TEST_F(ControlTest, KillingFromInsideCallbacksIsSafeAndSkipsExactlyWhatFollows) {
  Node* n = NewNode();
  Tween sibling = DoLocalMoveY(n, 100, 10).SetEase(Ease::Linear).OnKill(Note("sibling killed"));
  Sequence self = NewSequence();
  Tween successor;
  self.InsertCallback(0.5,
                      [&] {
                        log.push_back("kills");
                        self.Kill();
                        sibling.Kill();
                        successor.Kill();
                      })
      .InsertCallback(0.5, Note("same offset, after the kill"))
      .InsertCallback(0.6, Note("later"))
      .OnKill(Note("self killed"))
      .OnComplete(Note("self complete"));
  successor = DoLocalMoveX(n, 100, 10).OnKill(Note("successor killed"));
  Frames(1 + 15);
  const float y = n->LocalPosition().y;
  const float x = n->LocalPosition().x;
  Frames(1, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"kills", "self killed", "sibling killed", "successor killed"}));
  EXPECT_NEAR(n->LocalPosition().y, y + 10, 1e-3f);  // the older sibling had stepped this frame already
  EXPECT_EQ(n->LocalPosition().x, x);                // the successor did not move in the frame it was killed
  const Vec3 killedAt = n->LocalPosition();
  Frames(60);
  EXPECT_EQ(n->LocalPosition(), killedAt);
  EXPECT_EQ(Manager().AliveCount(), 0u);

  log.clear();
  int passes = 0;
  Tween flicker = DoLocalMoveX(n, 0, 0.5f).SetLoops(80, LoopType::Yoyo).OnComplete(Note("flicker complete"));
  flicker.OnStepComplete([&] {
    if (++passes == 3) flicker.Kill();
  });
  Frames(1, 0);
  Frames(1, 10.0f);  // one long frame crosses twenty pass ends
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(ControlTest, RestartingCompletingOrCreatingFromOwnCallbacksRunsNothingTwice) {
  Node* n = NewNode();
  int starts = 0;
  Sequence again = NewSequence().SetAutoKill(false);
  again.InsertCallback(0, [&] {
    if (++starts < 10) again.Restart();  // restarting from its own start step waits a frame
  });
  again.AppendInterval(1);
  Frames(3);
  EXPECT_EQ(starts, 3);

  Sequence finisher = NewSequence();
  finisher.Insert(0, DoLocalMoveX(n, 50, 1))
      .InsertCallback(0.2, [&] { finisher.Complete(); })
      .InsertCallback(0.5, Note("skipped by the completion"))
      .OnComplete(Note("finisher complete"));
  Frames(1 + 20);
  EXPECT_EQ(n->LocalPosition().x, 50);
  EXPECT_EQ(log, std::vector<std::string>{"finisher complete"});

  // A tween made in a callback starts in the same step, on the value left there.
  Node* m = NewNode();
  Tween chained;
  DoLocalMoveX(m, 10, 0.5f).OnComplete([&] { chained = DoLocalMoveX(m, 20, 0.5f).SetEase(Ease::Linear); });
  Frames(1 + 30);
  EXPECT_TRUE(chained.IsPlaying());
  EXPECT_EQ(m->LocalPosition().x, 10);
  Frames(15);
  EXPECT_NEAR(m->LocalPosition().x, 15, 1e-4f);
}

}  // namespace

namespace {

TEST_F(ControlTest, InstalledTheManagerStepsInTheFrameLoopOnGameAndRealTime) {
  TweenManager::Install();
  TweenManager::Install();  // once only
  Node* game = NewNode();
  Node* ui = NewNode();
  DoLocalMoveX(game, 10, 1).SetEase(Ease::Linear);
  DoLocalMoveX(ui, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  Clock::Instance().SetTimeScale(0.5f);
  for (int i = 0; i < 31; ++i) FrameLoop::Instance().RunFrame(1.0 / 60);
  Clock::Instance().SetTimeScale(1);
  EXPECT_NEAR(game->LocalPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(ui->LocalPosition().x, 5, 1e-3f);
}

}  // namespace
