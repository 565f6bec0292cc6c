#pragma once
// The small verbs every level script and in-level pop-up uses on its scene:
// show and hide parts, make pictures touchable, swap pictures, play effects,
// pop speech bubbles. Each does nothing for a reference the template left
// empty. Level scripts and pop-ups inherit them, so they read unqualified.
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/services/SoundName.h"

namespace engine {
class Image;
}

namespace game {

class SceneVerbs {
 public:
  static constexpr float kBubbleSeconds = 0.2f;

  // Plays an effect at full volume, over whatever sounds.
  static void PlayEffect(SoundName sound);

  static void Show(const engine::Handle<engine::Node>& node, bool shown);
  // Shows or hides the node a component sits on.
  template <class C>
  static void Show(const engine::Handle<C>& component, bool shown) {
    if (C* c = component.Get()) c->GetNode()->SetActive(shown);
  }
  static bool IsShown(const engine::Handle<engine::Node>& node);

  template <class C>
  static engine::Node* NodeOf(const engine::Handle<C>& component) {
    return component ? component->GetNode() : nullptr;
  }

  static void SetTouchable(const engine::Handle<engine::Image>& image, bool touchable);
  // Gives the image the picture of that name from bundle textures.
  static void TakePicture(engine::Image* image, std::string_view pictureName);

  // On seq at `at`: the speech bubble grows to (or shrinks to) scale over `seconds`.
  static void Bubble(const engine::Sequence& seq, double at, const engine::Handle<engine::Node>& bubble, float scale,
                     float seconds = kBubbleSeconds);
};

}  // namespace game
