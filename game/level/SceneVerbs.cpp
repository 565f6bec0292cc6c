/*
 * Stateless helpers for scene parts and sounds. Show and SetTouchable look their handle up on
 * every call, so a part that has been destroyed is passed over.
 */
#include "game/level/SceneVerbs.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/assets/AssetBundleManager.h"
#include "game/services/SoundManager.h"

namespace game {

void SceneVerbs::PlayEffect(SoundName sound) { SoundManager::Instance()->PlayEffect(sound, 1, false); }

void SceneVerbs::Show(const engine::Handle<engine::Node>& node, bool shown) {
  if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// An empty handle counts as hidden.
bool SceneVerbs::IsShown(const engine::Handle<engine::Node>& node) { return node && node->ActiveSelf(); }

void SceneVerbs::SetTouchable(const engine::Handle<engine::Image>& image, bool touchable) {
  if (engine::Image* i = image.Get()) i->SetRaycastTarget(touchable);
}

void SceneVerbs::TakePicture(engine::Image* image, std::string_view pictureName) {
  if (!image) return;
  // A picture that fails to load leaves the old one in place.
  if (auto sprite = AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, pictureName))
    image->SetSprite(sprite);
}

// With at = 2 and the default duration the bubble reaches its scale at 2.2 s; a scale of 0 makes
// it vanish.
void SceneVerbs::Bubble(const engine::Sequence& seq, double at, const engine::Handle<engine::Node>& bubble, float scale,
                        float seconds) {
  seq.Insert(at, engine::DoScale(bubble.Get(), scale, seconds));
}

}  // namespace game
