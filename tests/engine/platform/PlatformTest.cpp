/*
 * Drives the shared Platform object through headless runs, covering background notices, run
 * options, data folders, orientation and links, and separately checks the lookup of the user's
 * pictures folder. Each Platform test calls Init with its own options, and the fixture afterwards
 * returns the shared object to a plain headless state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

RunOptions Headless() {
  RunOptions options;
  options.headless = true;
  return options;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  // Platform is a singleton, so options such as a forced language would carry over into later
  // tests without this restart. Logging stays quiet until the restart is done.
  void TearDown() override {
    Platform::Instance().Shutdown();
    Platform::Instance().Init(Headless());
    Log::SetQuiet(false);
  }
  Platform& platform = Platform::Instance();
};

TEST_F(PlatformTest, BackgroundListenersHearEachChangeOnce) {
  platform.Init(Headless());
  std::vector<bool> heard;
  const int id = platform.AddPauseListener([&](bool paused) { heard.push_back(paused); });
  // Only changes are reported: the five calls give true, false, true, and the call after the loop
  // adds the final false.
  for (bool background : {true, true, false, false, true}) platform.SetInBackground(background);
  platform.SetInBackground(false);
  // The listener holds a reference to the local vector, so it must be gone before the test
  // returns. The next change to true must therefore leave the list at four entries.
  platform.RemovePauseListener(id);
  platform.SetInBackground(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
  platform.SetInBackground(false);
}

TEST_F(PlatformTest, RunOptionsOverrideLanguageNetworkAndFolders) {
  const fs::path scratch = MakeTempFolder("closecall-platform-test-");
  RunOptions options = Headless();
  options.language = "zh_TW";
  options.offline = true;
  // Neither level of this path exists yet, so Init has to create both.
  options.dataDir = (scratch / "save" / "here").string();
  // The trailing slash is deliberate: ContentPath must return the folder without it.
  options.contentDir = (scratch / "content/").string();
  platform.Init(options);
  EXPECT_EQ(platform.SystemLanguage(), "zh-Hant");
  EXPECT_FALSE(platform.IsNetworkReachable());
  platform.SetForcedOffline(false);
  EXPECT_TRUE(platform.IsNetworkReachable());  // headless runs are online unless told otherwise
  EXPECT_EQ(platform.PersistentDataPath(), options.dataDir);
  EXPECT_TRUE(fs::is_directory(options.dataDir));
  EXPECT_EQ(platform.ContentPath(), (scratch / "content").string());
  fs::remove_all(scratch);
}

TEST_F(PlatformTest, HeadlessRunWithoutDataFolderGetsATemporaryOneRemovedAtShutdown) {
  // Ends any earlier run first, so the folder checked below belongs to the Init that follows.
  platform.Shutdown();
  platform.Init(Headless());
  const fs::path data = platform.PersistentDataPath();
  ASSERT_TRUE(fs::is_directory(data));
  platform.Shutdown();
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(PlatformTest, OrientationAndLinksHeadless) {
  platform.Init(Headless());
  platform.SetScreen({1280, 720, 160});
  EXPECT_EQ(platform.Orientation(), ScreenOrientation::LandscapeLeft);
  platform.SetScreen({720, 1280, 160});
  EXPECT_EQ(platform.Orientation(), ScreenOrientation::Portrait);
  platform.OpenURL("https://example.org/more");
  EXPECT_EQ(platform.LastOpenedURL(), "https://example.org/more");
}

TEST(FoldersTest, PicturesFolderComesFromTheUserDirsFile) {
  const fs::path home = MakeTempFolder("closecall-home-");
  fs::create_directories(home / ".config");
  { std::ofstream(home / ".config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"; }
  const char* savedHome = std::getenv("HOME");
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate pointers that getenv returned.
  const std::string oldHome = savedHome ? savedHome : "";
  const std::string oldConfig = savedConfig ? savedConfig : "";
  setenv("HOME", home.c_str(), 1);
  // With this variable unset, the lookup falls back to .config under the temporary home.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserPicturesFolder(), home / "Bilder");
  // Without the file, the folder falls back to Pictures under the home folder.
  fs::remove(home / ".config" / "user-dirs.dirs");
  EXPECT_EQ(UserPicturesFolder(), home / "Pictures");
  setenv("HOME", oldHome.c_str(), 1);
  if (savedConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  fs::remove_all(home);
}

}  // namespace
}  // namespace engine
