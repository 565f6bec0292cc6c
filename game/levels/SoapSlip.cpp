/*
 * Adds the shared opening to a sequence the caller owns, at fixed times counted from the start of
 * that sequence. The scene is copied into the callbacks, so the caller's struct need not outlive
 * the call.
 */
#include "game/levels/SoapSlip.h"

#include "engine/tween/Tweens.h"
#include "game/level/SceneVerbs.h"

namespace game {

void PlaySoapSlip(const engine::Sequence& seq, const ShowerScene& scene, std::function<void()> landed) {
  using engine::Ease;
  seq.InsertCallback(1.5, [scene] {
    SceneVerbs::Show(scene.takeAShower, false);
    SceneVerbs::Show(scene.role, true);
  });
  seq.InsertCallback(2, [scene] {
    SceneVerbs::Show(scene.soapJump, true);
    SceneVerbs::Show(scene.soap, false);
    SceneVerbs::Show(scene.roleScare, true);
    SceneVerbs::Show(scene.role, false);
    SceneVerbs::PlayEffect(SoundName::effect_slipaway);
  });
  seq.Insert(2, engine::DoLocalJump(scene.soapJump.Get(), {20, -400}, 300, 1, 1).SetEase(Ease::Linear));
  seq.Insert(2, engine::DoLocalRotateBy(scene.soapJump.Get(), {0, 0, 810}, 1).SetEase(Ease::Linear));
  // The level's own step runs before the thud. It is called unconditionally, so landed must hold a
  // function.
  seq.InsertCallback(3, [landed = std::move(landed)] {
    landed();
    SceneVerbs::PlayEffect(SoundName::effect_fallintocement);
  });
  seq.InsertCallback(4, [] { SceneVerbs::PlayEffect(SoundName::effect_xiadao); });
}

}  // namespace game
