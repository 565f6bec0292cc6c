// The shared UI kit and the shared sounds are sources the packer turns into
// bundles; every one of them must build.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/ClipDuration.h"
#include "tools/pack/art/SpriteRaster.h"
#include "tools/pack/sound/SoundSynth.h"

namespace pack {
namespace {

const std::filesystem::path kShared = std::filesystem::path(CLOSECALL_CONTENT_DIR) / "shared";

// Every source the packer packs, in subfolders too; names starting with "_" or
// "." are layer parts of other pictures and are not packed on their own.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const char first = entry.path().filename().string()[0];
    if (entry.is_regular_file() && first != '_' && first != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SharedContent, EveryUiPictureRasterises) {
  const auto files = FilesIn(kShared / "ui");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(RasteriseSprite(file, png, error)) << error;
  }
}

TEST(SharedContent, EverySoundSynthesisesAtAUsableLength) {
  const auto files = FilesIn(kShared / "sounds");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    std::vector<uint8_t> sound;
    std::string error;
    ASSERT_TRUE(SynthesiseSound(file, sound, error)) << error;
    const double seconds = engine::EncodedDuration(sound);
    const bool music = file.filename().string().starts_with("bgm_");
    // A tune heard all through a level must not repeat itself every few seconds.
    EXPECT_GE(seconds, music ? 30.0 : 0.03) << file;
    EXPECT_LT(seconds, music ? 60.0 : 10.0) << file;
  }
}

}  // namespace
}  // namespace pack
