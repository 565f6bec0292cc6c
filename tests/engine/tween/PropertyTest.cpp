/*
 * Creates tweens on nodes and on a recording graphic, advances the shared tween manager by fixed
 * frames of 1/60 s, and reads back what was written. Frame counts are often spelled 1 + n because
 * the first step after creation only starts a tween and n steps of time follow. Mid-way values are
 * compared with a tolerance and most end values exactly, since a tween has to land on its target
 * without rounding residue. The shake tests treat a shake as an offset on top of a base value that
 * other tweens or direct writes may change meanwhile.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

using PropertyTest = TweenTest;

TEST_F(PropertyTest, TheLaterStartedTweenWinsAnOverlapAndTheEarlierOneDoesNotSnapOverIt) {
  // The ad: a move from 0 to 0.2 s overlapped by another from 0.15 s.
  Node* ad = NewNode();
  Sequence seq = NewSequence()
                     .Insert(0, DoLocalMoveX(ad, 100, 0.2f).SetEase(Ease::Linear))
                     .Insert(0.15, DoLocalMoveX(ad, -300, 1).SetEase(Ease::Linear));
  Frames(1 + 12);  // 0.2 s: the first one ends while the second runs
  // The second move starts from where the first one stands at 0.15 s, which is 75. By 0.2 s it has
  // run 0.05 of its 1 s, giving 75 - 375 * 0.05 = 56.25; a final write by the first move would
  // show 100 instead.
  const float x015 = 100 * 0.75f;
  EXPECT_NEAR(ad->LocalPosition().x, x015 + (-300 - x015) * 0.05f, 1e-3f);
  // Two top-level tweens: the one made later wins.
  Node* n = NewNode();
  // This one is still running at 0.1 s, when the later tween ends, so the exact -50 below shows
  // that its writes do not come out on top.
  DoLocalMoveY(n, 100, 0.5f);
  DoLocalMoveY(n, -50, 0.1f).SetEase(Ease::Linear);
  Frames(1 + 6);
  EXPECT_EQ(n->LocalPosition().y, -50);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(PropertyTest, SingleAxisMovesWithDifferentEasingsWriteOnlyTheirOwnAxis) {
  Node* ad = NewNode();
  // No tween here targets z, so the 7 must survive both moves.
  ad->SetLocalPosition({0, 0, 7});
  DoLocalMoveX(ad, 100, 0.5f).SetEase(Ease::Linear);
  DoLocalMoveY(ad, -435, 0.5f).SetEase(Ease::InCubic);
  Frames(1 + 15);
  EXPECT_NEAR(ad->LocalPosition().x, 50, 1e-3f);
  // InCubic at half time is 0.5 cubed, or 0.125, while the linear x move is already half way.
  EXPECT_NEAR(ad->LocalPosition().y, -435 * 0.125f, 1e-3f);
  Frames(15);
  EXPECT_EQ(ad->LocalPosition(), Vec3(100, -435, 7));
}

// One rotation with the z angle expected at half time and at the end. When by is set, the test
// calls DoLocalRotateBy, which is not given the mode, so mode has no effect in that row.
struct RotationCase {
  const char* what;
  Vec3 from, target;
  RotateMode mode;
  bool by;
  float zAtHalf, zAtEnd;
};

TEST_F(PropertyTest, RotationModes) {
  // Angles are expected unwrapped: the short way from 350 to 10 is +20 and ends at 370, not 10. In
  // Fast mode -1440 is four whole turns and so no movement, while the relative row adds all of
  // 1080 to 30.
  const RotationCase cases[] = {
      {"to 180 turns +180", {0, 0, 0}, {0, 0, 180}, RotateMode::Fast, false, 90, 180},
      {"to, shortest way across 0", {0, 0, 350}, {0, 0, 10}, RotateMode::Fast, false, 360, 370},
      {"to -1440 the shortest way is no turn", {0, 0, 0}, {0, 0, -1440}, RotateMode::Fast, false, 0, 0},
      {"full turn passes every angle", {0, 0, 0}, {0, 0, -360}, RotateMode::FullTurn, false, -180, -360},
      {"by adds to the current angle", {0, 0, 30}, {0, 0, 1080}, RotateMode::Fast, true, 570, 1110},
  };
  for (const RotationCase& c : cases) {
    Node* n = NewNode(c.what);
    n->SetLocalEuler(c.from);
    Tweener t = c.by ? DoLocalRotateBy(n, c.target, 1) : DoLocalRotate(n, c.target, 1, c.mode);
    // Linear easing makes the value at half time the midpoint of the turn, which zAtHalf relies
    // on.
    t.SetEase(Ease::Linear);
    Frames(1 + 30);
    EXPECT_NEAR(n->LocalEuler().z, c.zAtHalf, 1e-3f) << c.what;
    Frames(30);
    EXPECT_EQ(n->LocalEuler().z, c.zAtEnd) << c.what;
  }
}

TEST_F(PropertyTest, RotateByKeepsItsEndFromTheFirstStartForEveryRestartLoop) {
  Node* leg = NewNode();
  leg->SetLocalEuler({0, 0, 10});
  std::vector<float> ends;
  // Each pass runs from 10 to 10 - 360 = -350. Reading the angle afresh at every restart would
  // give -350, -710 and -1070 instead.
  DoLocalRotateBy(leg, {0, 0, -360}, 0.5f).SetLoops(3).OnStepComplete([&] { ends.push_back(leg->LocalEuler().z); });
  Frames(1 + 90);
  EXPECT_EQ(ends, (std::vector<float>{-350, -350, -350}));
}

TEST_F(PropertyTest, GraphicTweensWriteExactEndsAndFadeKeepsTheColour) {
  Node* n = NewNode();
  auto* image = n->AddComponent<tweentest::TestGraphic>();
  const Color half = Color::FromBytes(217, 149, 64);
  DoFade(image, 120 / 255.0f, 0.5f);
  Frames(1 + 15);
  // Half way through the fade, red, green and blue must still equal the graphic's initial values
  // exactly, because a fade may change alpha only.
  EXPECT_EQ(image->color.r, 0.2f);
  EXPECT_EQ(image->color.g, 0.4f);
  EXPECT_EQ(image->color.b, 0.6f);
  Frames(15);
  EXPECT_EQ(image->color.a, 120 / 255.0f);
  DoColor(image, half, 1).SetEase(Ease::InOutBack);
  // 0.46 s is 27.6 frames, so the end falls between two steps and the fill must still stop at
  // exactly 1. The colour's InOutBack curve overshoots on the way and must settle exactly as well.
  DoFillAmount(image, 1, 0.46f).SetEase(Ease::InBounce);
  Frames(1 + 60);
  EXPECT_EQ(image->color, half);
  EXPECT_EQ(image->fill, 1);
}

TEST_F(PropertyTest, WorldMoveEndsAtTheWorldPointFixedWhenItStarts) {
  Node* parent = NewNode("parent");
  // With this offset and scale, the world point (300, -20) is local ((300 - 100) / 2, (-20 - 50) /
  // 2) = (100, -35). Writing the world point as a local position would miss it.
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalScale({2, 2, 1});
  Node* picture = Node::Create("picture", parent);
  DoMove(picture, {300, -20, 0}, 0.5f);
  Frames(1 + 30);
  EXPECT_NEAR(picture->WorldPosition().x, 300, 1e-3f);
  EXPECT_NEAR(picture->WorldPosition().y, -20, 1e-3f);
}

TEST_F(PropertyTest, AJumpArchesToItsHeightAndLandsExactly) {
  Node* box = NewNode();
  box->SetLocalPosition({100, 0, 0});
  DoLocalJump(box, {350, -310}, 200, 1, 0.8f).SetEase(Ease::Linear);
  Frames(1 + 24);  // halfway: the top of the arch
  // x is midway between 100 and 350. y is midway between 0 and -310, raised by the full jump
  // height of 200, so 45.
  EXPECT_NEAR(box->LocalPosition().x, 225, 1e-3f);
  EXPECT_NEAR(box->LocalPosition().y, -155 + 200, 1e-3f);
  Frames(24);
  EXPECT_EQ(box->LocalPosition(), Vec3(350, -310, 0));
}

TEST_F(PropertyTest, TextIsTypedLetterByLetterWithTagsWholeAndClosed) {
  Node* n = NewNode();
  auto* label = n->AddComponent<tweentest::TestGraphic>();
  label->text = "old";
  const std::string text = "Hé <color=#f00>lo</color>!";  // six letters
  // Each letter takes 0.15 s, or 9 frames, so typing needs 54 frames after the start step and the
  // loop of 56 leaves one spare. Auto-kill is off so that the handle can still be rewound after
  // the end.
  Tweener typing = DoText(label, text, 6 * 0.15f).SetEase(Ease::Linear).SetAutoKill(false);
  std::vector<std::string> seen;
  for (int i = 0; i < 56; ++i) {
    Frames(1);
    // Only changes are kept, so seen lists the distinct texts in order however many frames each
    // one lasted.
    if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
  }
  const std::vector<std::string> expected = {
      "", "H", "Hé", "Hé ", "Hé <color=#f00>l</color>", "Hé <color=#f00>lo</color>", text};
  EXPECT_EQ(seen, expected);
  // One write clears the old text and six add a letter each. The initial "old" was assigned to the
  // field directly and is not counted.
  EXPECT_EQ(label->textWrites, 7);  // written only when it changes
  typing.Rewind();
  EXPECT_EQ(label->text, "old");
}

class ShakeTest : public TweenTest {};

TEST_F(ShakeTest, EveryShakeKindReturnsExactlyToItsBaseValue) {
  Node* n = NewNode();
  n->SetLocalPosition({12.5f, -7.25f, 0});
  n->SetLocalEuler({0, 0, 33});
  n->SetLocalScale({1.5f, 0.5f, 1});
  bool moved = false;
  // Two passes of 1.5 s make this the longest shake at 3 s. The 184 frames of time stepped in this
  // test go just past that.
  DoShakePosition(n, 1.5f, 20, 20, 90, true).SetLoops(2, LoopType::Yoyo);
  DoShakeRotation(n, 0.1f, 60, 1, 90, true);  // vibrato 1 over 0.1 s still shakes once
  DoShakeScale(n, 2, 0.2f, 10, 90, true).SetEase(Ease::InCubic);
  DoShakeAnchorPos(n, 30, 50, 0, 55, true).SetEase(Ease::Linear).Complete();  // vibrato 0
  // The rotation shake lasts only 6 frames, so its movement has to be caught in these first few.
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    moved = moved || n->LocalEuler().z != 33;
  }
  EXPECT_TRUE(moved);
  EXPECT_NE(n->LocalPosition().XY(), Vec2(12.5f, -7.25f));
  Frames(60 * 3 + 1);
  EXPECT_EQ(n->LocalPosition(), Vec3(12.5f, -7.25f, 0));
  EXPECT_EQ(n->LocalEuler(), Vec3(0, 0, 33));
  EXPECT_EQ(n->LocalScale(), Vec3(1.5f, 0.5f, 1));
}

TEST_F(ShakeTest, AShakeRidesOnAMoveOfTheSamePropertyWhicheverStartedFirst) {
  // The tree: shakes for 2 s while it moves to local x = -750; the balloon: drops while it shakes.
  for (bool shakeFirst : {true, false}) {
    Node* tree = NewNode();
    if (shakeFirst) DoShakePosition(tree, 2, 15, 10, 90, true);
    DoLocalMoveX(tree, -750, 2).SetEase(Ease::Linear);
    if (!shakeFirst) DoShakePosition(tree, 2, 15, 10, 90, true);
    Frames(1 + 60);
    // At 1 s the move is half way, at -375, and the shake may displace it by its strength of 15 at
    // most. The extra 0.01 absorbs rounding.
    EXPECT_NEAR(tree->LocalPosition().x, -375, 15.01f) << shakeFirst;
    EXPECT_NEAR(tree->LocalPosition().y, 0, 15.01f) << shakeFirst;
    Frames(60);
    EXPECT_EQ(tree->LocalPosition(), Vec3(-750, 0, 0)) << shakeFirst;
  }
}

TEST_F(ShakeTest, TheSecondBackAndForthPassReplaysThePathBackwards) {
  Node* camera = NewNode("camera");
  DoShakePosition(camera, 1.5f, 20, 20, 90, true).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  std::vector<Vec2> forward;
  Frames(1);
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    forward.push_back(camera->AnchoredPosition());
  }
  // forward[89] is the turning point at 1.5 s, so the first frame of the way back must match
  // forward[88], and the last one forward[0].
  for (int i = 88; i >= 0; --i) {
    Frames(1);
    EXPECT_NEAR(camera->AnchoredPosition().x, forward[i].x, 1e-3f) << i;
    EXPECT_NEAR(camera->AnchoredPosition().y, forward[i].y, 1e-3f) << i;
  }
}

TEST_F(ShakeTest, KillingTakesTheOffsetAwayAndAValueWrittenMeanwhileBecomesTheBase) {
  Node* n = NewNode();
  Tween shake = DoShakePosition(n, 5, 10, 30, 90, false);
  Frames(10);
  ASSERT_NE(n->AnchoredPosition(), Vec2());
  shake.Kill();
  EXPECT_EQ(n->AnchoredPosition(), Vec2());

  DoShakeRotation(n, 5, 30, 30, 90, false);
  Frames(10);
  // The shake began on a base of 0. This write must replace that base, so once the 5 s shake is
  // over the angle is exactly 90.
  n->SetLocalEuler({0, 0, 90});  // a script turns it while it shakes
  Frames(400);
  EXPECT_EQ(n->LocalEuler().z, 90);
}

}  // namespace
