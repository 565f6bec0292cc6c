/*
 * Parses each pose file among the sprites against the character kit and reports what the parser
 * rejects; the kit is loaded at the first pose file, so content without poses needs none.
 */
#include "tools/pack/LintPoses.h"

#include "tools/pack/FileIo.h"
#include "tools/pack/art/CharacterKit.h"

namespace pack {

bool IsPoseFile(const std::filesystem::path& file) { return file.filename().string().ends_with(".pose.json"); }

void LintPoses(const std::filesystem::path& contentFolder, const ContentFiles& files, Diagnostics& diagnostics) {
  std::shared_ptr<const CharacterKit> kit;
  std::string error;
  for (const auto& sprite : files.sprites) {
    if (!IsPoseFile(sprite.file)) continue;
    if (!kit) {
      kit = LoadCharacterKit(contentFolder, error);
      // One report is enough: without the kit no further pose file could be checked.
      if (!kit) return diagnostics.Error(sprite.file, 0, "cannot be drawn: " + error);
    }
    std::string text;
    Pose pose;
    if (!ReadTextFile(sprite.file, text)) {
      diagnostics.Error(sprite.file, 0, "cannot be read");
    } else if (!ParsePose(text, *kit, pose, error)) {
      diagnostics.Error(sprite.file, 0, error);
    }
  }
}

}  // namespace pack
