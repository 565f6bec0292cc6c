/*
 * Each helper that takes a handle or pointer acts only if it leads to an object, so a level script
 * can call it on optional parts without checking first.
 */
#include "game/level/LevelScript.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/assets/AssetBundleManager.h"
#include "game/services/SoundManager.h"

namespace game::script {

void PlayEffect(SoundName sound) { SoundManager::Instance()->PlayEffect(sound, 1, false); }

void Show(const engine::Handle<engine::Node>& node, bool shown) {
  if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// An empty handle counts as not shown.
bool IsShown(const engine::Handle<engine::Node>& node) { return node && node->ActiveSelf(); }

void SetTouchable(const engine::Handle<engine::Image>& image, bool touchable) {
  if (engine::Image* i = image.Get()) i->SetRaycastTarget(touchable);
}

void TakePicture(engine::Image* image, std::string_view pictureName) {
  if (!image) return;
  // If the bundle yields no such sprite, the image keeps the picture it has.
  if (auto sprite = AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, pictureName))
    image->SetSprite(sprite);
}

}  // namespace game::script
