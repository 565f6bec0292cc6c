/*
 * Keeps one process-wide lookup function and passes name queries to it; an empty name or unset
 * lookup gives nullptr.
 */
#include "engine/render/SpriteProvider.h"

namespace engine {
namespace {
SpriteProvider::Lookup& Current() {
  static SpriteProvider::Lookup lookup;
  return lookup;
}
}  // namespace

void SpriteProvider::Set(Lookup lookup) { Current() = std::move(lookup); }

std::shared_ptr<Sprite> SpriteProvider::Find(std::string_view name) {
  return Current() && !name.empty() ? Current()(name) : nullptr;
}

}  // namespace engine
