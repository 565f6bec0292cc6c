/*
 * Checks how the game picks its display language at start-up and how texts are then looked up by
 * id. Each start packs the test content into bundles, loads the data bundle and the global save,
 * and only then initialises the language manager, so a test has to change the content before it
 * calls Start. Languages are numbered 1 to 7, and a default text reads as its id and its language,
 * such as "300-2". A usable stored choice beats the system language, and only a change of language
 * writes one.
 */
#include <gtest/gtest.h>

#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class LanguageManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A row is the id followed by one text for each of the seven languages.
    content.language.push_back({"Broken", "a\\nb", "a\\nb", "a\\nb", "a\\nb", "a\\nb", "a\\nb", "a\\nb"});
  }
  // A start of the game up to the language: bundles, global file, language.
  LanguageManager& Start(const std::string& systemLanguage, const char* storedLanguage = nullptr) {
    WriteBundles(content);
    UsePlatform(systemLanguage);
    AssetBundleManager::Instance()->Init();
    AssetBundleManager::Instance()->LoadAssetBundle(AssetBundleNames::gamedatas);
    GameDataManager::InitSerializeData(AppConst::GameGlobalFile);
    // Without a stored language the save is left as it is, so a choice made before a restart is
    // still there.
    if (storedLanguage)
      GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLanguage, storedLanguage);
    LanguageManager& manager = LanguageManager::Instance();
    manager.Init();
    return manager;
  }
  std::string Stored() {
    // "none" is the default for a missing key, which lets a test tell "never stored" from a stored
    // value.
    return GameDataManager::GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLanguage, "none");
  }

  gametest::TestContent content = gametest::TestContent::Default();
};

TEST_F(LanguageManagerTest, FreshInstallFollowsTheSystemLanguageAndStoresNothing) {
  // Every Chinese variant gives 1, Japanese 3 and Korean 4. Everything else falls to 2, even
  // languages such as French and German.
  const std::pair<const char*, int> cases[] = {
      {"zh-Hans", 1}, {"zh_CN.UTF-8", 1}, {"zh-Hant", 1}, {"zh_TW", 1}, {"zh", 1}, {"ja_JP", 3},
      {"ko", 4},      {"en_GB", 2},       {"fr", 2},      {"de_DE", 2}, {"es", 2}, {"C", 2},
  };
  for (const auto& [system, expected] : cases) {
    SCOPED_TRACE(system);
    // Saved choices survive a restart, so these cases stay independent only because a start stores
    // nothing.
    Restart();
    LanguageManager& manager = Start(system);
    EXPECT_EQ(manager.GetNowLanguage(), expected);
    EXPECT_EQ(manager.LanguageNow(), expected);
    EXPECT_EQ(manager.GetLanguage(LanguageID::GamePause), "300-" + std::to_string(expected));
    EXPECT_EQ(Stored(), "none");
  }
}

TEST_F(LanguageManagerTest, StoredChoiceWinsOverTheSystemLanguage) {
  EXPECT_EQ(Start("ja", "6").LanguageNow(), 6);
  EXPECT_EQ(LanguageManager::Instance().GetLanguage("101"), "101-6");
}

TEST_F(LanguageManagerTest, ChangeLanguageCyclesOneToSevenAndStoresEachChoice) {
  LanguageManager& manager = Start("ja");
  std::vector<int> seen;
  std::vector<std::string> stored;
  // Japanese starts at 3, so eight changes pass the wrap from 7 to 1 and end at 4.
  for (int i = 0; i < 8; ++i) {
    manager.ChangeLanguage();
    seen.push_back(manager.LanguageNow());
    stored.push_back(Stored());
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 7, 1, 2, 3, 4}));
  EXPECT_EQ(stored, (std::vector<std::string>{"4", "5", "6", "7", "1", "2", "3", "4"}));
  EXPECT_EQ(manager.GetLanguage(LanguageID::GameFinish), "312-4");
  Restart();
  EXPECT_EQ(Start("en").LanguageNow(), 4);  // the choice outlives the run
}

// "abc" gives language 0. Column 0 of a row holds its id, so look-ups show "311" instead of a
// text, and the next change goes from 0 to 1.
TEST_F(LanguageManagerTest, StoredValueThatIsNoNumberShowsTheIdsAndTheNextChoiceIsOne) {
  LanguageManager& manager = Start("en", "abc");
  EXPECT_EQ(manager.LanguageNow(), 0);
  EXPECT_EQ(manager.GetLanguage(LanguageID::GameSuccess), "311");
  manager.ChangeLanguage();
  EXPECT_EQ(manager.LanguageNow(), 1);
}

TEST_F(LanguageManagerTest, StoredNumberOutsideTheLanguagesFallsBackToTheSystemLanguage) {
  EXPECT_EQ(Start("ko", "12").LanguageNow(), 4);
  EXPECT_EQ(CountLogs("Stored language \"12\""), 1u);
  EXPECT_EQ(Stored(), "12");  // nothing is stored until the player chooses
}

TEST_F(LanguageManagerTest, MissingIdGivesEmptyTextAndOneErrorPerLookUp) {
  LanguageManager& manager = Start("en");
  EXPECT_EQ(manager.GetLanguage("NoSuchText"), "");
  EXPECT_EQ(manager.GetLanguage("NoSuchText"), "");
  // ContainsKey is a silent test: the two errors expected below come from the two look-ups alone.
  EXPECT_FALSE(manager.ContainsKey("NoSuchText"));
  EXPECT_TRUE(manager.ContainsKey("100"));
  EXPECT_EQ(errors,
            (std::vector<std::string>{"ID = NoSuchText Language Not Found", "ID = NoSuchText Language Not Found"}));
}

TEST_F(LanguageManagerTest, TextsAreReturnedAsStored) {
  EXPECT_EQ(Start("en").GetLanguage("Broken"), "a\\nb");  // backslash and n, not a line break
}

TEST_F(LanguageManagerTest, RowsWithoutTheChosenColumnShowEmptyTextWithOneWarning) {
  // The row ends after language 1, while German selects 2. The id exists, so the look-up gives an
  // empty text without the error for a missing id.
  content.language.push_back({"Short", "only Chinese"});
  LanguageManager& manager = Start("de");
  EXPECT_EQ(manager.GetLanguage("Short"), "");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(CountLogs("1 rows have no text in language 2"), 1u);
}

}  // namespace
}  // namespace game
