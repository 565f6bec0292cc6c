#pragma once
// A scratch run of the game for tests: a temp folder with small bundles under
// AssetBundles/Linux/ and a data folder, the headless platform pointed at
// both, a fresh world, the recording audio backend, and every static piece of
// the game forgotten between tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "game/boot/Boot.h"
#include "tests/game/support/TestContent.h"

namespace gametest {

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
  // Frames for s seconds of game time, or of real time (game time may stand
  // still meanwhile); at least one frame.
  void Seconds(double s);
  void RealSeconds(double s);
  // Runs frames until t seconds of real time have passed since the start.
  void RunUntil(double t);
  static double Now();      // game time
  static double RealNow();  // real time
  static float TimeScale();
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
  // How often the clip was started on the recording audio backend.
  int Played(const std::string& clip) const;
  // A key of the game's global save data ("<absent>" when missing).
  std::string Global(const std::string& key) const;
  std::filesystem::path m_root, m_content, m_data;
  engine::NullAudioBackend* m_audio = nullptr;

 private:
  void ForgetGame();
  void RunFor(double s, double (*now)());
  std::unique_ptr<engine::World> m_world;
  int m_logId = 0;
};

}  // namespace gametest
