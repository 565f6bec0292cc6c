#pragma once
// Where sprites come from by name: the assets module points this at the
// textures bundle; tests set their own.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class Sprite;

class SpriteProvider {
 public:
  using Lookup = std::function<std::shared_ptr<Sprite>(std::string_view name)>;
  static void Set(Lookup lookup);
  // nullptr when there is no provider or no such sprite.
  static std::shared_ptr<Sprite> Find(std::string_view name);
};

}  // namespace engine
