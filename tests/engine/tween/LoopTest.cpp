#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

using LoopTest = TweenTest;

TEST_F(LoopTest, BackAndForthCountsEachDirectionAsOneLoop) {
  // The icon flip: "three times back and forth (in, out, in)" ends "in".
  Node* icon = NewNode();
  std::vector<float> passEnds;
  DoScale(icon, Vec3{0, 1, 1}, 0.1f).From().SetLoops(3, LoopType::Yoyo).OnStepComplete([&] {
    passEnds.push_back(icon->LocalScale().x);
  });
  EXPECT_EQ(icon->LocalScale().x, 0);  // the from value is applied at creation
  Frames(30);
  EXPECT_EQ(passEnds, (std::vector<float>{1, 0, 1}));
  EXPECT_EQ(icon->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(LoopTest, RosinPassesRunTheirHookAtEveryPassEndAndEndWhereTheyBegan) {
  Node* rosin = NewNode();
  float alpha = 0;
  int completions = 0;
  DoLocalMoveX(rosin, 250, 0.5f)
      .SetEase(Ease::InOutCubic)
      .SetLoops(4, LoopType::Yoyo)
      .OnStepComplete([&] { alpha += 0.25f; })
      .OnComplete([&] { completions += alpha == 1.0f; });
  Frames(121);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rosin->LocalPosition().x, 0);  // four passes: there, back, there, back
}

TEST_F(LoopTest, TheBackwardPassIsTheForwardPassTimeReversed) {
  Node* n = NewNode();
  DoLocalMoveX(n, 100, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Frames(16);  // 0.25 s
  EXPECT_NEAR(n->LocalPosition().x, 6.25f, 1e-3f);
  Frames(60);  // 1.25 s: a quarter into the way back shows the curve at 0.75
  EXPECT_NEAR(n->LocalPosition().x, 56.25f, 1e-3f);
}

TEST_F(LoopTest, RestartLoopsReplayFromTheCapturedStart) {
  Node* n = NewNode();
  n->SetLocalPosition({4, 0, 0});
  std::vector<float> starts;
  Tween t = DoLocalMoveX(n, 10, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
    starts.push_back(n->LocalPosition().x);
  });
  Frames(91);  // 1.5 s
  EXPECT_NEAR(n->LocalPosition().x, 7, 1e-4f);
  EXPECT_EQ(t.CompletedLoops(), 1);
  Frames(90);
  EXPECT_EQ(starts, (std::vector<float>{10, 10, 10}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(LoopTest, AHookAttachedWhilePlayingStopsTheLoopAtTheEndOfItsCurrentPass) {
  Node* car = NewNode();
  Sequence traffic = NewSequence().AppendInterval(0.5).Append(DoLocalMoveX(car, -750, 1).SetEase(Ease::Linear));
  traffic.SetLoops(15);
  bool completed = false, killed = false;
  traffic.OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  Frames(1 + 60 * 2);  // 2 s: in the second pass
  traffic.OnStepComplete([traffic] { traffic.Kill(); });
  Frames(60);  // the second pass ends at 3 s
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
  EXPECT_EQ(traffic.CompletedLoops(), 0);  // dead handle reads nothing
  EXPECT_EQ(car->LocalPosition().x, -750);
  Frames(60);
  EXPECT_EQ(car->LocalPosition().x, -750);  // no third pass
}

TEST_F(LoopTest, AnEndlessLoopInsideATimelineRepeatsUntilTheTimelineIsRestarted) {
  // The headline: a drop (A) then a ripple (B) that loops without end.
  Node* letter = NewNode();
  Sequence ripple = NewSequence()
                        .Insert(0, DoAnchorPosY(letter, 30, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
                        .AppendInterval(1)
                        .SetLoops(-1);
  bool completed = false;
  Sequence headline =
      NewSequence().Insert(0, DoAnchorPosY(letter, 500, 0.5f).From()).Append(ripple).SetAutoKill(false).OnComplete([&] {
        completed = true;
      });
  EXPECT_EQ(headline.Duration(), TweenCore::kInfinity);
  Frames(1 + 30 + 8);  // drop done, ripple 8 frames up
  EXPECT_NEAR(letter->AnchoredPosition().y, 30 * 8 / 15.0f, 1e-3f);
  Frames(60 * 30);  // thirty seconds on, it still ripples
  EXPECT_TRUE(headline.IsPlaying());
  EXPECT_FALSE(completed);
  headline.Restart();
  EXPECT_EQ(letter->AnchoredPosition().y, 500);  // back to the drop-in start
  Frames(1 + 30 + 8);
  EXPECT_NEAR(letter->AnchoredPosition().y, 30 * 8 / 15.0f, 1e-3f);
}

TEST_F(LoopTest, ZeroLengthTweensAndLoopsNeverHangTheStep) {
  Node* n = NewNode();
  int passes = 0;
  bool done = false;
  DoLocalMoveX(n, 5, 0).OnComplete([&] { done = true; });
  DoLocalMoveY(n, 3, 0).SetLoops(-1).OnStepComplete([&] { ++passes; });
  Sequence empty = NewSequence().InsertCallback(0, [&] { ++passes; });
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->LocalPosition(), Vec3(5, 3, 0));
  EXPECT_FALSE(empty.IsActive());  // a timeline of one callback at 0 is over in its start step
  Frames(3);
  EXPECT_EQ(passes, 1 + 4);  // the endless zero-length loop turns once per step
}

}  // namespace
