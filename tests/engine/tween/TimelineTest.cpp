/*
 * Builds sequences from tweens, intervals and callbacks, steps them, and compares both node
 * positions and the order of events. Callbacks append their label to a log in the fixture, so a
 * single comparison checks which events fired, how often and in what order. Some tests go frame by
 * frame and others cross a whole timeline in one step; the events must come in time order either
 * way.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

class TimelineTest : public TweenTest {
 protected:
  std::vector<std::string> log;
  // The callback holds a pointer to the fixture and its own copy of the label. The base TearDown
  // kills all tweens while the log still exists.
  TweenCallback Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

// State expected after the given frame. events is the whole log so far, not just that frame's
// entries, because the log is never cleared.
struct TimelineRow {
  int frame;
  float ax, bx, by;
  std::vector<std::string> events;
};

TEST_F(TimelineTest, InsertAppendJoinIntervalAndCallbacksFrameByFrame) {
  Node* a = NewNode("a");
  Node* b = NewNode("b");
  // The interval counts from the end of the joined move at 1.0, not from the shorter one at 0.75.
  // Callbacks inserted inside the timeline do not lengthen it, and the appended one sits at 1.25.
  Sequence seq = NewSequence()
                     .Insert(0, DoLocalMoveX(a, 100, 0.5f).SetEase(Ease::Linear))
                     .Append(DoLocalMoveX(b, 60, 0.25f).SetEase(Ease::Linear))  // at 0.5
                     .Join(DoLocalMoveY(b, 30, 0.5f).SetEase(Ease::Linear))     // also at 0.5
                     .AppendInterval(0.25)                                      // the end moves to 1.25
                     .InsertCallback(0.25, Note("at 0.25"))
                     .InsertCallback(1.0, Note("at 1.0"))
                     .AppendCallback(Note("at the end"))
                     .OnComplete(Note("complete"));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.25);

  const TimelineRow rows[] = {
      {0, 0, 0, 0, {}},
      {14, 100 * 14 / 30.0f, 0, 0, {}},
      {15, 50, 0, 0, {"at 0.25"}},
      {30, 100, 0, 0, {"at 0.25"}},
      {45, 100, 60, 15, {"at 0.25"}},
      {59, 100, 60, 30 * 29 / 30.0f, {"at 0.25"}},
      {60, 100, 60, 30, {"at 0.25", "at 1.0"}},
      {74, 100, 60, 30, {"at 0.25", "at 1.0"}},
      {75, 100, 60, 30, {"at 0.25", "at 1.0", "at the end", "complete"}},
  };
  // Starting at -1 makes the first row take one step, the start step at time 0. From then on frame
  // n stands for n / 60 s.
  int frame = -1;
  for (const TimelineRow& row : rows) {
    Frames(row.frame - frame);
    frame = row.frame;
    EXPECT_NEAR(a->LocalPosition().x, row.ax, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(b->LocalPosition().x, row.bx, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(b->LocalPosition().y, row.by, 1e-3f) << "frame " << frame;
    EXPECT_EQ(log, row.events) << "frame " << frame;
  }
  EXPECT_FALSE(seq.IsActive());  // auto-killed after completing
}

TEST_F(TimelineTest, OneLongFrameFiresEveryCrossedEventInTimeOrder) {
  Node* n = NewNode();
  // Offset 0.15 inside a sequence inserted at 0.2 comes to 0.35 on the outer timeline, ahead of
  // the callback at 0.4.
  Sequence inner = NewSequence().InsertCallback(0.15, Note("inner 0.35"));
  NewSequence()
      .Insert(0, DoLocalMoveX(n, 10, 0.5f).OnComplete(Note("move done 0.5")))
      .InsertCallback(0.5, Note("0.5 first"))
      .InsertCallback(0.4, Note("0.4"))
      .InsertCallback(0.5, Note("0.5 second"))
      .Insert(0.2, inner)
      .Insert(0.6, DoLocalMoveY(n, 5, 0.1f).SetLoops(3).OnStepComplete(Note("pass")))
      .InsertCallback(0.75, Note("0.75"))
      .OnComplete(Note("complete"));
  Frames(1);  // start step
  EXPECT_TRUE(log.empty());
  // The timeline is 0.9 s long, so this one step crosses all of it. The looped move ends its
  // passes at 0.7, 0.8 and 0.9, which puts the callback at 0.75 between the first two. At 0.5 the
  // move's completion comes first, then the callbacks in the order they were inserted.
  Frames(1, 2.0f);
  const std::vector<std::string> expected = {"inner 0.35", "0.4",  "move done 0.5", "0.5 first", "0.5 second",
                                             "pass",       "0.75", "pass",          "pass",      "complete"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(n->LocalPosition().x, 10);
  EXPECT_EQ(n->LocalPosition().y, 5);
}

TEST_F(TimelineTest, LoopEndHooksComeBeforeTheNextLoopsOffsetZeroCallbacks) {
  NewSequence()
      .InsertCallback(0, Note("start"))
      .AppendInterval(1)
      .SetLoops(2)
      .OnStepComplete(Note("pass"))
      .OnComplete(Note("complete"));
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  // Five seconds cover both passes of 1 s. The final pass end is followed by completion, not by
  // another "start".
  Frames(1, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "pass", "start", "pass", "complete"}));
}

TEST_F(TimelineTest, ADurationEndsExactlyThatLongAfterCreationAtSixtyFramesASecond) {
  Node* n = NewNode();
  bool done = false;
  DoLocalMoveX(n, 10, 1).OnComplete([&] { done = true; });
  Frames(60);  // the start step and 59 frames of time
  EXPECT_FALSE(done);
  // The sixtieth step of time must finish the tween even though 1/60 is not exact in floating
  // point; rounding may not cost an extra frame.
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(n->LocalPosition().x, 10);
}

TEST_F(TimelineTest, SequenceRefusesChangesOnceStartedAndNestingOfStartedTweens) {
  Node* n = NewNode();
  Sequence seq = NewSequence().Insert(0, DoLocalMoveX(n, 10, 1));
  Tweener started = DoLocalMoveY(n, 5, 1);
  Frames(1);
  seq.Insert(0.5, DoScale(n, 2, 1));  // refused: the scale plays on its own
  seq.Insert(0.1, started);           // refused: already started
  // Accepting the scale at 0.5 would have stretched the duration to 1.5.
  EXPECT_DOUBLE_EQ(seq.Duration(), 1);
  Frames(61);  // the scale was created after the first step
  EXPECT_EQ(n->LocalScale().x, 2);
  EXPECT_EQ(n->LocalPosition().y, 5);
}

}  // namespace
