// The boot sequence on small bundles and a scratch data folder.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/GameManager.h"
#include "game/core/AppConst.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SerializationDictionary.h"
#include "game/localisation/LanguageManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

// Each test begins with the default bundles already on disk, since a boot loads them; a test that
// wants them gone deletes them after this.
class BootTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteBundles(gametest::TestContent::Default());
  }
  // The save file as the next start will read it.
  StringDictionary SavedOnDisk() {
    std::string whyNot;
    // Goes through ReadFile, which lets writes handed over earlier finish first, so the result is
    // the file and not what the store holds in memory. Text that doesn't parse fails the test with
    // the reason and yields an empty dictionary.
    auto read = FromJson(FileManager::ReadFile(AppConst::GameGlobalFile), whyNot);
    EXPECT_TRUE(read.has_value()) << whyNot;
    return read ? read->ToDictionary() : StringDictionary{};
  }
  static StringDictionary FirstLevelSteps() {
    StringDictionary steps;
    // Three levels, 0 to 2, with steps H0 to H4 each give 3 x 5 = 15 keys.
    for (const char* key : {"L0H0", "L0H1", "L0H2", "L0H3", "L0H4", "L1H0", "L1H1", "L1H2", "L1H3", "L1H4", "L2H0",
                            "L2H1", "L2H2", "L2H3", "L2H4"})
      steps[key] = "True";
    return steps;
  }
};

TEST_F(BootTest, FreshStartStoresExactlyTheFifteenStepFlagsInOneWrite) {
  const uint64_t writes = FileManager::WritesDone();
  BootGame();
  EXPECT_EQ(SavedOnDisk(), FirstLevelSteps());
  EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal"});
  // WritesDone is a running count, hence the difference. It is taken after SavedOnDisk, whose read
  // has waited for the background write.
  EXPECT_EQ(FileManager::WritesDone() - writes, 1u);
}

TEST_F(BootTest, LaterStartKeepsEveryOtherKey) {
  BootGame();
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLevelNow, "7");
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLanguage, "5");
  // One of the fifteen step flags, so the second boot sets it back to "True"; the two keys above
  // are not and must survive as they are.
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, "L1H2", "False");
  Restart();
  BootGame();
  StringDictionary expected = FirstLevelSteps();
  expected["LevelNow"] = "7";
  expected["Language"] = "5";
  EXPECT_EQ(SavedOnDisk(), expected);
  // The global file was read before the language chose its column.
  EXPECT_EQ(LanguageManager::Instance().LanguageNow(), 5);
}

TEST_F(BootTest, BootRunsInItsOrderOnceTheBundlesAreOpen) {
  game::Boot();
  GameManager* boot = GameManager::Instance();
  ASSERT_NE(boot, nullptr);
  // No frame has run yet, so the bundles are still loading.
  EXPECT_EQ(boot->GetState(), GameManager::State::LoadingBundles);
  EXPECT_TRUE(AssetBundleManager::Instance()->IsLoadAseetBundle());
  EXPECT_EQ(AssetBundleManager::Instance()->GetNode(), boot->GetNode());
  RunUntilBooted();
  EXPECT_FALSE(AssetBundleManager::Instance()->IsLoadAseetBundle());
  EXPECT_EQ(m_audio->SoundingClips(), std::vector<std::string>{"bgm_main"});
  EXPECT_EQ(LanguageManager::Instance().GetLanguage("312"), "312-2");
  // Gives a repeated start of the music or a second ready line time to show up.
  Frames(120);
  EXPECT_EQ(CountLogs("Boot: ready"), 1u);
  EXPECT_EQ(m_audio->Calls().front().clip, "bgm_main");
  EXPECT_EQ(m_audio->Calls().size(), 1u);  // the music was started once and never again
}

TEST_F(BootTest, InitRunsOnlyOnce) {
  BootGame();
  const size_t writes = CountLogs("Boot: ready");
  FileManager::FinishWrites();  // the boot's own write lands before the file goes
  // The missing file is the probe: an Init that ran again would store the step flags and bring it
  // back.
  std::filesystem::remove(DataFile(AppConst::GameGlobalFile));
  GameManager::Instance()->Init();  // a second call changes nothing
  Frames(10);
  EXPECT_EQ(writes, 1u);
  EXPECT_EQ(CountLogs("Boot: ready"), 1u);
  EXPECT_FALSE(std::filesystem::exists(DataFile(AppConst::GameGlobalFile)));
}

TEST_F(BootTest, BootWithoutAnyBundleEndsWithLoggedErrorsAndStillSavesTheSteps) {
  std::filesystem::remove_all(m_content / "AssetBundles");
  BootGame();
  // The step flags don't depend on bundle content, so a boot without bundles saves the same
  // fifteen.
  EXPECT_EQ(SavedOnDisk(), FirstLevelSteps());
  EXPECT_FALSE(errors.empty());
  EXPECT_TRUE(m_audio->SoundingClips().empty());
}

}  // namespace
}  // namespace game
