#pragma once
// The small verbs every level script uses on its scene: show and hide parts,
// make pictures touchable, swap pictures, play effects. Each does nothing for
// a reference the template left empty.
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/services/SoundName.h"

namespace engine {
class Image;
}

namespace game::script {

// Plays an effect at full volume, over whatever sounds.
void PlayEffect(SoundName sound);

void Show(const engine::Handle<engine::Node>& node, bool shown);
// Shows or hides the node a component sits on.
template <class C>
void Show(const engine::Handle<C>& component, bool shown) {
  if (C* c = component.Get()) c->GetNode()->SetActive(shown);
}
bool IsShown(const engine::Handle<engine::Node>& node);

template <class C>
engine::Node* NodeOf(const engine::Handle<C>& component) {
  return component ? component->GetNode() : nullptr;
}

void SetTouchable(const engine::Handle<engine::Image>& image, bool touchable);
// Gives the image the picture of that name from bundle textures.
void TakePicture(engine::Image* image, std::string_view pictureName);

}  // namespace game::script
