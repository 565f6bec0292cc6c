#pragma once
// Decodes a level's pictures ahead on worker threads, from the moment its
// card shows or it starts, so its first frame only uploads them. The pictures
// are found in the level's template: every text of a component field that
// names a picture, also inside the pop-up templates the level names, and every
// picture named after the level (its code shows some of them by name).
// Only the level being prepared is kept: a level's pictures (and textures)
// are released once it has closed and another is prepared. The first call
// also decodes the pictures of the UI root and the windows, kept for the game.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class PictureDecoder;
class Template;
}  // namespace engine

namespace game {

class LevelPictures {
 public:
  // Starts decoding the pictures of level levelIndex; nothing when it is the
  // level already prepared.
  static void Prepare(int levelIndex);
  // Waits for the decoders and lets the pictures go (end of the game).
  static void Release();
  // The pictures decoded ahead for level levelIndex, sorted, each once.
  static std::vector<std::string> PictureNamesOf(int levelIndex);
  // The pictures of the UI root and of every window, kept for the whole game.
  static std::vector<std::string> WindowPictureNames();
  // The picture names a template uses, sorted, each once.
  static std::vector<std::string> PictureNames(const engine::Template& levelTemplate);
};

}  // namespace game
