#pragma once
// Level 1: the hero sleeps while footballs from outside hit his window. The
// bed and the desk pushed against the window hold off the second ball; an
// opened window, the bed alone or doing nothing each end badly.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"

namespace engine {
class Image;
}

namespace game {

class Level1 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;
  void OnDisable() override;

  // --- operations ---
  void SetBed();
  void SetDesk();
  void MoveGlass();

  // --- set in the template ---
  engine::Handle<engine::Image> windowTrigger;
  engine::Handle<engine::Image> getL1Bed;
  engine::Handle<engine::Node> footBall;
  engine::Handle<engine::Node> pan;
  engine::Handle<engine::Node> windowGlass;
  engine::Handle<engine::Node> bang;
  engine::Handle<engine::Node> img_BrokenNo;
  engine::Handle<engine::Node> img_BrokenEffect;
  engine::Handle<engine::Node> img_BrokenWindow1;
  engine::Handle<engine::Node> img_BrokenWindow2;
  engine::Handle<engine::Node> img_BedUp;
  engine::Handle<engine::Node> img_BedDown;
  engine::Handle<engine::Node> roleSleep;
  engine::Handle<engine::Node> roleWake;
  engine::Handle<engine::Node> roleStand;
  engine::Handle<engine::Node> roleDown;

 private:
  void BuildMainSequence();
  // The second ball arrives (12 s into the opening).
  void SecondBallArrives();
  // Bed or desk placed: the second of the two wins.
  void Barricade(const char* otherOperation);
  void PassSuccess();
  void BedDownFail();
  void FlyBallIn(float at);  // a ball from far outside to the pane, starting at offset `at` of mainSeq
  void PauseCountdown() const;
  void ResumeCountdown() const;
  void BlockInput() const;
  bool Used(const char* operation) const { return m_OperationDic.count(operation) > 0; }

  bool animing = false;           // the second ball is in the air
  bool m_GlassAfterMain = false;  // the glass ending waits for the 12 s step
  engine::Sequence mainSeq;
  engine::Sequence m_GlassSeq;
};

}  // namespace game
