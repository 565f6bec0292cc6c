/*
 * Two kinds of state decide what a tap does. The flags withPaper and withCane record the props
 * handed to the hero and settle the first passenger's answer. The second passenger's handlers look
 * instead at which images are showing: his own poses, the cane in the scene and the hero's current
 * pose. Showing or hiding an image in one handler can therefore change the branch another one
 * takes.
 */
#include "game/levels/Level3.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

using engine::Ease;
using engine::Handle;
using engine::Image;
using engine::Node;

namespace {

// Pose i of a person, or none when the template has fewer.
Handle<Image> Pose(const std::vector<Handle<Image>>& poses, size_t i) { return i < poses.size() ? poses[i] : nullptr; }

}  // namespace

const engine::TypeInfo& Level3::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level3>("Level3", &LevelBase::StaticType())
                                         .With(&Level3::AddSceneFields<>)
                                         .Field("person1", &Level3::person1)
                                         .Field("person2", &Level3::person2)
                                         .Handler("GetL6Cane", &Level3::GetL6Cane)
                                         .Handler("SetL6Paper", &Level3::SetL6Paper)
                                         .Handler("SetL6Cane", &Level3::SetL6Cane)
                                         .Handler("ClickPerson1", &Level3::ClickPerson1)
                                         .Handler("ClickPerson2", &Level3::ClickPerson2)
                                         .Build();
  return t;
}

void Level3::Init() {
  LevelBase::Init();
  // Linear easing keeps the street passing at an even speed for the whole 30 s.
  engine::DoLocalMoveX(street.Get(), kStreetX, kStreetSeconds).SetEase(Ease::Linear);
}

bool Level3::CaneInScene() const { return IsShown(NodeOf(cane)); }

void Level3::GiveProp(bool other, const Handle<Node>& poseWithThis, const Handle<Node>& poseWithOther) {
  // If the seated passenger takes no taps yet, the first prop of either kind makes him tappable.
  if (Image* seated = Pose(person1, 0).Get(); seated && !seated->RaycastTarget()) seated->SetRaycastTarget(true);
  // Paper first, then cane: the first call shows roleWithPaper and hides roleStand; the second
  // gets `other` true, shows roleWithBoth and hides roleWithPaper. The reverse order works alike.
  if (other) {
    Show(roleWithBoth, true);
    Show(poseWithOther, false);
  } else {
    Show(poseWithThis, true);
    Show(roleStand, false);
  }
}

void Level3::SetL6Paper() {
  withPaper = true;
  GiveProp(withCane, roleWithPaper, roleWithCane);
}

void Level3::SetL6Cane() {
  withCane = true;
  GiveProp(withPaper, roleWithCane, roleWithPaper);
}

void Level3::ClickPerson1() {
  // One prop is not enough: both flags must be set, in whichever order they came.
  if (!(withCane && withPaper)) {
    GetAchieve(2);
    Failed(0, 0, 1);
    Show(Pose(person1, 1), true);
    Show(Pose(person1, 0), false);
    return;
  }
  Success(1, 1, 4.5f);
  // The passenger's leaving pose is complete at 1 s and gone at 2.5 s, and only then does the hero
  // fade from standing to sitting, so the two never share the seat.
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoFade(Pose(person1, 0).Get(), 0, 1));
  seq.Insert(0, engine::DoFade(Pose(person1, 2).Get(), 1, 1));
  seq.Insert(1.5, engine::DoFade(Pose(person1, 2).Get(), 0, 1));
  seq.InsertCallback(2.5, [this] {
    GetAchieve(0);
    Show(cane, true);
  });
  seq.Insert(2.5, engine::DoFade(cane.Get(), 1, 1));
  seq.Insert(2.5, engine::DoFade(roleWithBoth.Get(), 0, 1));
  seq.Insert(2.5, engine::DoFade(roleSit.Get(), 1, 1));
}

void Level3::FlareUp() {
  // Taps are switched off so that a second flare-up can't start during this one. The calming step
  // in ClickPerson2 switches them on again.
  SetTouchable(Pose(person2, 0), false);
  Show(Pose(person2, 0), false);
  Show(Pose(person2, 1), true);
  Show(Pose(person2, 3), true);
}

void Level3::RaiseCane() {
  Show(caneInHands, true);
  engine::DoLocalRotate(caneInHands.Get(), {0, 0, 90}, 0.3f);
}

void Level3::ClickPerson2() {
  PlayEffect(SoundName::effect_angry);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { FlareUp(); });
  // With the cane still in its place the tap is harmless; once it is gone, the same tap loses the
  // level.
  if (CaneInScene()) {
    // Only a flare-up; he calms down unless the cane has gone meanwhile.
    seq.InsertCallback(1, [this] {
      // Tested again because GetL6Cane may have run within this second; without the test the calm
      // pose would return beside the striking one.
      if (!CaneInScene()) return;
      Show(Pose(person2, 0), true);
      Show(Pose(person2, 1), false);
      Show(Pose(person2, 3), false);
      SetTouchable(Pose(person2, 0), true);
    });
    return;
  }
  Failed(0, 0, 2.5f);
  seq.InsertCallback(1, [this] {
    GetAchieve(1);
    Show(Pose(person2, 1), false);
    Show(Pose(person2, 3), false);
    Show(Pose(person2, 2), true);
  });
  seq.InsertCallback(1.5, [this] {
    PlayEffect(SoundName::effect_xiadao);
    // The visible pose picks the startled one to replace it, so the props in his hands stay the
    // same. The cane is raised only in the two cases where he holds it.
    if (IsShown(roleWithCane)) {
      Show(roleWithCane, false);
      Show(roleScare, true);
      RaiseCane();
    } else if (IsShown(roleWithPaper)) {
      Show(roleWithPaper, false);
      Show(roleScareWithPaper, true);
    } else if (!IsShown(NodeOf(roleWithBoth))) {
      // Neither prop is in his hands, for instance when the cane has left the scene but has not
      // been handed to him yet.
      Show(roleStand, false);
      Show(roleScare, true);
    } else {
      Show(roleWithBoth, false);
      Show(roleScareWithPaper, true);
      RaiseCane();
    }
  });
}

void Level3::GetL6Cane() {
  // Taking the cane is punished only while the angry pose shows, about a second after a tap on its
  // owner. At other times this does nothing.
  if (!IsShown(NodeOf(Pose(person2, 1)))) return;
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    GetAchieve(1);
    Failed(0, 0, 2);
    Show(Pose(person2, 2), true);
    Show(Pose(person2, 1), false);
    Show(Pose(person2, 3), false);
  });
  seq.InsertCallback(0.5, [this] {
    PlayEffect(SoundName::effect_xiadao);
    // No pose with the cane is considered, as he has only just taken it: he holds the paper or
    // stands empty-handed.
    if (IsShown(roleWithPaper)) {
      Show(roleWithPaper, false);
      Show(roleScareWithPaper, true);
    } else {
      Show(roleStand, false);
      Show(roleScare, true);
    }
  });
}

}  // namespace game
