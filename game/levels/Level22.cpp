/*
 * Runs the hospital scene around two long-lived animations started in Init: the looping heart
 * trace in ECGSeq and the slow filling of rightLine2. That fill is the shared gauge of how far the
 * blood has climbed, and the endings copy it into whichever line picture they bring up. ClickShelf
 * sets isRotateShelf, which turns the call button from a failure into the success and selects the
 * tube shown when the needle is pulled. Pulling the needle or running out of time leads to
 * FlatLine, which replaces the looping trace with one last sweep.
 */
#include "game/levels/Level22.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Image;
using engine::Node;

namespace {
// Both tints are white and differ only in alpha, so setting them shows or hides a picture at once
// without touching its node's active state.
constexpr engine::Color kOpaque{1, 1, 1, 1};
constexpr engine::Color kClear{1, 1, 1, 0};
// Where the nurse's reaching picture stands at the right line, and mirrored at the left one.
constexpr engine::Vec3 kReachRight{57, 131, 0};
constexpr engine::Vec3 kReachLeft{-57, 131.5f, 0};
}  // namespace

const engine::TypeInfo& Level22::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level22>("Level22", &LevelBase::StaticType())
                                         .With(&Level22::AddSceneFields<>)
                                         .Handler("ClickShelf", &Level22::ClickShelf)
                                         .Handler("ClickButton", &Level22::ClickButton)
                                         .Handler("RemoveNeedle", &Level22::RemoveNeedle)
                                         .Build();
  return t;
}

void Level22::Init() {
  LevelBase::Init();
  Node* m1 = mask1.Get();
  Node* m2 = mask2.Get();
  ECGSeq = NewTimeline();
  ECGSeq.InsertCallback(0, [this] {
    Show(mask1, true);
    Show(mask2, true);
  });
  ECGSeq.Insert(0, engine::DoLocalMoveX(m1, 87, 1).SetEase(Ease::Linear));
  ECGSeq.Insert(0, engine::DoLocalMoveX(m2, 87, 1).SetEase(Ease::Linear));
  // The masks jump back to x = -87 while hidden, so the return is not seen and the next pass
  // starts from the left again.
  ECGSeq.InsertCallback(1, [this, m1, m2] {
    Show(mask1, false);
    Show(mask2, false);
    for (Node* m : {m1, m2}) {
      const engine::Vec3 p = m->LocalPosition();
      m->SetLocalPosition({-87, p.y, p.z});
    }
  });
  // The appended second gives the pause between sweeps. Thirty passes of 2 s keep the trace going
  // for 60 s, after which ECGSeq ends by itself.
  ECGSeq.AppendInterval(1);  // a sweep takes 1 s of the 2 s pass
  ECGSeq.SetLoops(30, engine::LoopType::Restart);

  Node* reach = NodeOf(nurseHandsDown);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { PauseCountdown(); });
  seq.Insert(1, engine::DoFade(nurseStand.Get(), 0, 1));
  seq.Insert(1, engine::DoFade(nurseHandsDown.Get(), 1, 1));
  seq.Insert(2, engine::DoFade(rightLine1.Get(), 1, 1));
  seq.Insert(3, engine::DoFade(nurseHandsDown.Get(), 0, 0.5f));
  // The reaching picture serves both sides. It is moved and mirrored at 3.5 s, exactly when it has
  // faded out, so the jump does not show.
  seq.InsertCallback(3.5, [reach] {
    reach->SetLocalPosition(kReachLeft);
    reach->SetLocalEuler({0, 180, 0});
  });
  seq.Insert(3.5, engine::DoFade(nurseHandsDown.Get(), 1, 0.5f));
  seq.Insert(4, engine::DoFade(leftLine1.Get(), 1, 1));
  // Puts the picture back at the right line once it is invisible; ClickButton fades it in without
  // placing it first and relies on this.
  seq.Insert(5, engine::DoFade(nurseHandsDown.Get(), 0, 1).OnComplete([reach] {
    reach->SetLocalEuler({0, 0, 0});
    reach->SetLocalPosition(kReachRight);
  }));
  seq.Insert(5, engine::DoFade(nurseStand.Get(), 1, 1));
  // The countdown stands still for the 6 s of the opening, and the cat, the button and the needle
  // take touches only from here.
  seq.InsertCallback(6, [this] {
    ResumeCountdown();
    SetTouchable(cat.Get(), true);
    SetTouchable(button.Get(), true);
    SetTouchable(removeNeedle.Get(), true);
  });
  // Fills evenly over 30 s, starting at 6 s. If it starts empty, it is half full at 21 s and full
  // at 36 s.
  seq.Insert(6, engine::DoFillAmount(rightLine2.Get(), 1, 30).SetEase(Ease::Linear));
}

void Level22::ClickShelf() {
  // Set before the 1 s turn has finished, so a press on the button during the turn already counts
  // as the stand being turned.
  isRotateShelf = true;
  engine::DoLocalRotateBy(shelf.Get(), {0, 180, 0}, 1);
  engine::DoScale(NodeOf(rightLine1), 1, 1);
  engine::DoScale(NodeOf(leftLine1), 1, 1);
}

void Level22::ClickButton() {
  Node* reach = NodeOf(nurseHandsDown);
  const engine::Sequence seq = NewTimeline();
  // The turned stand gives the success: the nurse redoes the right line, then the left one,
  // following the same fade, move and mirror steps as the opening.
  if (isRotateShelf) {
    Success(1, 1, 5);
    seq.Insert(0, engine::DoFade(nurseStand.Get(), 0, 1));
    seq.Insert(0, engine::DoFade(nurseHandsDown.Get(), 1, 1));
    seq.InsertCallback(1, [this] {
      Show(rightLine1, false);
      NodeOf(rightLine1)->SetLocalScale({1.4f, 1, 1});
    });
    seq.InsertCallback(1.5, [this] {
      Show(rightLine1, true);
      Show(rightLine2, false);
    });
    seq.Insert(2, engine::DoFade(nurseHandsDown.Get(), 0, 0.5f));
    seq.InsertCallback(2.5, [reach] {
      reach->SetLocalPosition(kReachLeft);
      reach->SetLocalEuler({0, 180, 0});
    });
    seq.Insert(2.5, engine::DoFade(nurseHandsDown.Get(), 1, 0.5f));
    seq.InsertCallback(3, [this] {
      Show(leftLine1, false);
      NodeOf(leftLine1)->SetLocalScale({1.3f, 0.83f, 1});
    });
    seq.InsertCallback(3.5, [this] {
      Show(leftLine1, true);
      // The left tube takes over the level reached in the right one, so a fill of 0.4 stays 0.4
      // when the line is swapped. Hiding rightLine2 at 1.5 s does not stop its value from being
      // read.
      leftLine2->SetFillAmount(rightLine2->GetFillAmount());
      GetAchieve(0);
    });
    seq.Insert(4, engine::DoFade(nurseHandsDown.Get(), 0, 1));
    seq.Insert(4, engine::DoFade(nurseStand.Get(), 1, 1));
    return;
  }
  Failed(0, 0, 3);
  seq.Insert(0, engine::DoFade(nurseStand.Get(), 0, 1));
  seq.Insert(0, engine::DoFade(nurseHandsDown.Get(), 1, 1).OnComplete([this] {
    if (Image* img = nurseHandsDown.Get()) img->SetColor(kClear);
  }));
  // The nurse's hands go up for half a second, from 1 to 1.5 s, by swapping the tints of the two
  // pictures. The replacement tube gets the current blood level before it is shown.
  seq.InsertCallback(1, [this] {
    nurseHandsUp->SetColor(kOpaque);
    rightLine8->SetFillAmount(rightLine2->GetFillAmount());
    Show(rightLine1, false);
    Show(rightLine7, true);
  });
  seq.InsertCallback(1.5, [this] {
    nurseHandsDown->SetColor(kOpaque);
    nurseHandsUp->SetColor(kClear);
    Show(actionEffect, true);
    NodeOf(rightLine7)->SetLocalScale({1.4f, 1, 1});
    Show(roleScare, true);
    GetAchieve(2);
  });
}

void Level22::RemoveNeedle() {
  GetAchieve(1);
  Failed(0, 0, 3);
  Show(roleRemoveNeedle, true);
  Show(role, false);
  Show(rightLine1, false);
  // The level is read once and given to the tube that matches the stand's position: rightLine6
  // inside the turned set, rightLine4 otherwise.
  const float filled = rightLine2->GetFillAmount();
  if (isRotateShelf) {
    rightLine6->SetFillAmount(filled);
    Show(rightLine5, true);
  } else {
    rightLine4->SetFillAmount(filled);
    Show(rightLine3, true);
  }
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(1, [this] {
    Show(roleSoaringBlood, true);
    Show(roleRemoveNeedle, false);
    FlatLine();
  });
}

void Level22::TimeFinish() {
  // The trace runs out at the end of the sweep it is drawing.
  if (ECGSeq.IsActive()) ECGSeq.OnStepComplete([this] { FlatLine(); });
  PlayEffect(SoundName::effect_timeOver);
  Failed(0, 0, 3);
  Show(roleSoaringBlood, true);
  Show(role, false);
}

void Level22::FlatLine() {
  // The loop must die first, or its callback at 1 s would hide mask2 and throw it back to the left
  // during the last sweep. Over that same second rightECG1 empties while rightECG2 fills.
  ECGSeq.Kill();
  PlayEffect(SoundName::effect_ecg);
  Show(mask2, true);
  engine::DoLocalMoveX(mask2.Get(), 87, 1).SetEase(Ease::Linear);
  engine::DoFillAmount(rightECG1.Get(), 0, 1).SetEase(Ease::Linear);
  engine::DoFillAmount(rightECG2.Get(), 1, 1).SetEase(Ease::Linear);
}

}  // namespace game
