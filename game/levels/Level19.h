#pragma once
// Level 19: an old man lies on the pavement and a street tough blames the
// hero for it. A wizard card calls up the time wizard, whose magic stopwatch
// records a video of what happened. Recorded from the old man, the video only
// shows his fall and the hero is still blamed; recorded from the hero, it also
// shows him merely walking past, which clears him. The card used on himself
// turns the hero into a child.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Image;
}

namespace game {

#define LEVEL19_SCENE(FIELD, OPTIONAL) \
  FIELD(engine::Image, huangmao)       \
  FIELD(engine::Image, comfort)        \
  FIELD(engine::Image, timeWizard)     \
  FIELD(engine::Image, smoke)          \
  FIELD(engine::Node, role)            \
  FIELD(engine::Node, smallRole)       \
  FIELD(engine::Node, roleCry)         \
  FIELD(engine::Node, roleWalk)        \
  FIELD(engine::Node, roleSurprise)    \
  FIELD(engine::Node, roleScare)       \
  FIELD(engine::Node, roleThink)       \
  FIELD(engine::Node, scene2)          \
  FIELD(engine::Node, oldManStand)     \
  FIELD(engine::Node, oldManDown)      \
  FIELD(engine::Node, chat)

class Level19 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;

  // --- operations ---
  void SetL20TimeWizard();
  void GetL20MagicStopWatch();
  void SetTimeWizard();
  void SetL20IncompleteVideo();
  void SetL20CompleteVideo();

  // --- set in the template ---
  SCENE_FIELDS(Level19, LEVEL19_SCENE)

 private:
  // On seq at 0: the replay comes up over the street and the tough's line goes.
  void StartReplay(const engine::Sequence& seq);
  // On seq from `at`: the old man topples over, the hero startles, then takes fright.
  void PlayFall(const engine::Sequence& seq, double at);

  engine::Sequence mainSeq;  // the opening line
};

}  // namespace game
