#pragma once
// A scratch run of the game for tests: a temp folder with small bundles under
// AssetBundles/Linux/ and a data folder, the headless platform pointed at
// both, a fresh world, the recording audio backend, and every static piece of
// the game forgotten between tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "game/boot/Boot.h"

namespace gametest {

using Files = std::vector<std::pair<std::string, std::string>>;  // entry name, bytes
using Rows = std::vector<std::vector<std::string>>;

// The text of a data table in the game's format.
std::string TableText(const Rows& rows);
// A silent WAV of the given length, as the packer writes them.
std::string SilentWav(double seconds);

// The content every fixture starts from: a language table with the fixed ids
// in eight columns ("<id>-<language>"), an item table, and the clips bgm_main,
// bgm_guiyi and effect_uiclick (effect_fart is deliberately missing).
struct TestContent {
  Rows language;
  Rows items;
  Files sounds;
  Files prefabs;
  static TestContent Default();
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the five bundles and the manifest.
  void WriteBundles(const TestContent& content);
  void WriteBundle(const std::string& name, const Files& files);
  // Points the platform at the scratch folders with this system language.
  void UsePlatform(const std::string& systemLanguage = "en");
  // Creates the boot node and runs frames until the boot has finished.
  void BootGame() {
    game::Boot();
    RunUntilBooted();
  }
  // Runs frames until the boot component is running (at most maxFrames).
  void RunUntilBooted(int maxFrames = 2000);
  void Frames(int n);
  // Throws away the world and every static piece of the game: the next boot
  // is a new start of the game on the same data folder.
  void Restart();

  std::filesystem::path DataFile(const std::string& name) const { return m_data / name; }
  std::string ReadBytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::string& bytes) const;
  // Names in the data folder, sorted.
  std::vector<std::string> DataFolderNames() const;

  // Lines logged since SetUp: errors only, and every line.
  std::vector<std::string> errors;
  std::vector<std::string> logs;
  size_t CountLogs(const std::string& text) const;
  std::filesystem::path m_root, m_content, m_data;
  engine::NullAudioBackend* m_audio = nullptr;

 private:
  void ForgetGame();
  std::unique_ptr<engine::World> m_world;
  int m_logId = 0;
};

}  // namespace gametest
