/*
 * Plays a shower-room level that keeps its state in the scene itself: the y scale of iceGround
 * says whether the floor is frozen, and the visibility of water whether the shower runs.
 * SetL10IceRod2 grows the ice, and PickUpTheSoap later reads it to choose between Success and
 * Failed. MenLook and MenCloseIn are the shared reactions of the two bystanders.
 */
#include "game/levels/Level8.h"

#include <cstddef>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/levels/SoapSlip.h"

namespace game {

const engine::TypeInfo& Level8::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level8>("Level8", &LevelBase::StaticType())
                                         .With(&Level8::AddSceneFields<>)
                                         .Field("ice", &Level8::ice)
                                         .Handler("PickUpTheSoap", &Level8::PickUpTheSoap)
                                         .Handler("SetL10Potion", &Level8::SetL10Potion)
                                         .Handler("ClickTimo", &Level8::ClickTimo)
                                         .Handler("SetL10IceRod1", &Level8::SetL10IceRod1)
                                         .Handler("SetL10IceRod2", &Level8::SetL10IceRod2)
                                         .Build();
  return t;
}

void Level8::Init() {
  // The opening is the level's own although it starts before the base Init:
  // the level owns every animation made since its node was.
  const engine::Sequence seq = NewTimeline();
  // The four tap areas are enabled by the callback handed to the opening, not by Init itself.
  PlaySoapSlip(seq, {takeAShower, role, roleScare, soap, soapJump}, [this] {
    for (const engine::Handle<engine::Image>* tappable : {&closeWater, &pickUpTheSoap, &getL8Potion1, &getL8Potion2})
      SetTouchable(*tappable, true);
  });
  LevelBase::Init();
}

// A missing floor counts as not frozen, and so does a half-grown one, say at scale 0.5.
bool Level8::IsFrozen() const {
  const engine::Node* floor = iceGround.Get();
  return floor && floor->LocalScale().y == 1;  // exact: only a completed freeze sets it
}

void Level8::MenLook(const char* person1Picture, const char* person2Picture) const {
  TakePicture(img_person1.Get(), person1Picture);
  TakePicture(img_person2.Get(), person2Picture);
}

// The targets are absolute, so a second call leaves men who have already arrived in place.
void Level8::MenCloseIn(const engine::Sequence& seq, double at) const {
  seq.Insert(at, engine::DoLocalMoveX(NodeOf(img_person1), -80, 0.5f));
  seq.Insert(at, engine::DoLocalMoveX(NodeOf(img_person2), 130, 0.5f));
}

void Level8::PickUpTheSoap() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    Show(roleScare, false);
    Show(roleBentDown1, true);
  });
  if (IsFrozen()) {
    SetStepNow(5);
    Success(1, 1, 3);
    seq.InsertCallback(0.5, [this] {
      Show(soapJump, false);
      Show(roleBentDown1, false);
      Show(role, true);
      Show(soap, true);
    });
    seq.InsertCallback(1, [this] {
      Show(role, false);
      Show(takeAShower, true);
      GetAchieve(0);
    });
    return;
  }
  Failed(0, 0, 3);
  MenCloseIn(seq, 0.5);
  seq.InsertCallback(1, [this] {
    PlayEffect(SoundName::effect_surprise);
    MenLook("Person1Smile", "Person2Smile");
    Show(roleBentDown2, true);
    Show(roleBentDown1, false);
    GetAchieve(1);
  });
}

// Picking up is blocked while the ice grows, since PickUpTheSoap would take an unfinished floor
// for an unfrozen one and fail. It comes back only if the water was off.
void Level8::SetL10IceRod2() {
  SetTouchable(pickUpTheSoap, false);
  // Read once and captured, so the steps after the freeze match the outcome declared here even if
  // the water changes meanwhile.
  const bool waterRunning = IsShown(water);
  if (waterRunning) Failed(0, 0, 3);
  engine::DoScale(iceGround.Get(), 1.0f, 1).OnComplete([this, waterRunning] {
    MenLook("Person1Scare", "Person2Scare");
    // With three pieces, running water shows 0, 1 and 2, a dry floor only 1 and 2. An empty list
    // shows none.
    for (size_t i = waterRunning ? 0 : 1; i < ice.size(); ++i) Show(ice[i], true);
    if (!waterRunning) SetTouchable(pickUpTheSoap, true);
  });
}

void Level8::SetL10IceRod1() {
  GetAchieve(2);
  Failed(0, 0, 2);
  if (!ice.empty()) Show(ice[0], true);
  MenLook("Person1Scare", "Person2Scare");
}

// Touchable only after the fade-in, so ClickTimo cannot start its fade-out against it.
void Level8::SetL10Potion() {
  engine::DoFade(img_Timo.Get(), 1, 1).OnComplete([this] { SetTouchable(img_Timo, true); });
}

void Level8::ClickTimo() { engine::DoFade(img_Timo.Get(), 0, 1); }

// The base ending is called at once, while the men are still closing in.
void Level8::TimeFinish() {
  const engine::Sequence seq = NewTimeline();
  MenCloseIn(seq, 0);
  seq.InsertCallback(0.5, [this] { MenLook("Person1Smile", "Person2Smile"); });
  LevelBase::TimeFinish();
}

}  // namespace game
