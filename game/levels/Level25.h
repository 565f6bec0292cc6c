#pragma once
// Level 25, the finale: an old man lies on the road and the hero is handed a
// phone. The emergency numbers bring the police; 618 has a stereo delivered,
// and dancing to it lands the hero in prison; the witch in the address book
// brings magic water, which makes the hero a little monk when poured on him
// and wakes the old man, rich and grateful, when poured on him. The three
// long endings type their story out on a black screen, offer a share and
// wait for a tap on the ending screen.
#include <initializer_list>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelBase.h"
#include "game/level/SceneFields.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

#define LEVEL25_SCENE(FIELD, OPTIONAL)    \
  FIELD(engine::Node, roleWalk)           \
  FIELD(engine::Node, roleScare)          \
  FIELD(engine::Node, roleSurprise)       \
  FIELD(engine::Node, roleThink)          \
  FIELD(engine::Node, roleCall)           \
  FIELD(engine::Node, roleDance)          \
  FIELD(engine::Node, roleDance1)         \
  FIELD(engine::Node, roleDance2)         \
  FIELD(engine::Image, roleWasArrested)   \
  FIELD(engine::Image, littleRole)        \
  FIELD(engine::Node, soul)               \
  FIELD(engine::Image, oldManDown)        \
  FIELD(engine::Node, oldManOpenEyes)     \
  FIELD(engine::Node, car1)               \
  FIELD(engine::Image, stereo)            \
  FIELD(engine::Node, witch)              \
  FIELD(engine::Node, witchWithWater)     \
  FIELD(engine::Node, water)              \
  FIELD(engine::Node, waterLight)         \
  FIELD(engine::Image, templeBG)          \
  FIELD(engine::Node, body)               \
  FIELD(engine::Node, beHitted)           \
  FIELD(engine::Image, monk)              \
  FIELD(engine::Node, monkOpenEyes)       \
  FIELD(engine::Node, headLight)          \
  FIELD(engine::Node, eyesLight)          \
  FIELD(engine::Node, arm)                \
  FIELD(engine::Node, brokenStick)        \
  FIELD(engine::Node, armWithBrokenStick) \
  FIELD(engine::Image, successBG)         \
  FIELD(engine::Node, car3)               \
  FIELD(engine::Node, car2)               \
  FIELD(engine::Image, bodyguard1)        \
  FIELD(engine::Image, bodyguard2)        \
  FIELD(engine::Image, prisonBG)          \
  FIELD(engine::Image, police)            \
  FIELD(engine::Node, chat1)              \
  FIELD(engine::Node, chat2)              \
  FIELD(engine::Node, chat3)              \
  FIELD(engine::Node, chat4)              \
  FIELD(engine::Node, chat5)              \
  FIELD(engine::Image, blackBG)           \
  FIELD(engine::Button, btn_Share)

class Level25 : public LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void TimeFinish() override;

  // --- calls made on the phone (L25Phone) ---
  void Call110();   // the police
  void Call120();   // a call that helps nothing
  void Call618();   // the delivery, then only a line
  void Click618();  // the witch from the address book

  // --- operations ---
  void GetL25Water();
  void ClickStereo();
  void RoleUseWater();
  void OldManUseWater();

  // --- the ending screens and the share button ---
  void ClickFailed();
  void ClickSuccess();
  void OnButtonShareClick();

  // --- set in the template ---
  SCENE_FIELDS(Level25, LEVEL25_SCENE)
  std::vector<engine::Handle<engine::Image>> gray;       // greys the scene while the witch is there
  std::vector<engine::Handle<engine::Text>> finalTexts;  // the ending's lines on the black screen

  static constexpr float kTypeSecondsPerLetter = 0.15f;
  static constexpr float kLinePause = 1;
  static constexpr size_t kGreyedBeforeDelivery = 4;

 private:
  void PlayOpening();
  void TakePhone() const;
  void GivePhoneBack(engine::Vec3 from) const;
  engine::Vec3 RoleCallPosition() const;
  void SetCalling(bool calling) const;
  // The stereo has faded in (not merely started to).
  bool StereoDelivered() const;
  // The game's top bar and the bag leave the screen for the black screen.
  void MovePanelsAway() const;
  // Types the ending's lines one after another, runs beforeFade, fades the
  // black screen and the lines away, then runs last.
  void PlayEndingTexts(std::initializer_list<const char*> ids, Callback beforeFade, Callback last);
  void PlayWoodenFish();
};

}  // namespace game
