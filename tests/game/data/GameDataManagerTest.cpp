// The key/value store over the save file, and the data tables.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/Base64.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SerializationDictionary.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

const std::string kGlobal = AppConst::GameGlobalFile;
// The UTF-8 byte order mark; it stands raw before the base64 text and is not encoded with it.
const std::string kMark = "\xEF\xBB\xBF";

class GameDataManagerTest : public gametest::GameFixture {
 protected:
  // No test stores the word "default", so getting it back means that the key is absent.
  std::string Get(const std::string& key) { return GameDataManager::GetSerializeData(kGlobal, key, "default"); }
  // Plants a file behind the store's back; the store sees it only at the next InitSerializeData.
  void WriteSave(const std::string& json) { WriteBytes(kGlobal, kMark + EncodeBase64(json)); }
};

TEST_F(GameDataManagerTest, FirstStartReadsDefaultsAndTheFirstWriteCreatesTheFile) {
  GameDataManager::InitSerializeData(kGlobal);
  EXPECT_EQ(Get(AppConst::KeyLevelNow), "default");
  EXPECT_FALSE(std::filesystem::exists(DataFile(kGlobal)));
  GameDataManager::SetSerializeData(kGlobal, "LevelNow", "3");
  GameDataManager::SetSerializeData(kGlobal, "Language", "2");
  // LevelNow was set first, yet Language comes first: keys are written in sorted order, and each
  // value has the same index as its key. No frame has run, so here each change is written at once.
  EXPECT_EQ(ReadBytes(kGlobal), kMark + EncodeBase64(R"({"keys":["Language","LevelNow"],"values":["2","3"]})"));
}

TEST_F(GameDataManagerTest, ValuesSurviveARestart) {
  GameDataManager::InitSerializeData(kGlobal);
  GameDataManager::SetSerializeData(kGlobal, "L4A1", "True");
  GameDataManager::SetSerializeData(kGlobal, "Name", "Zoë \"quoted\" 名前");
  // Forgets what is in memory, so the values below can only come from the file. The quotes and
  // non-ASCII letters also have to survive the JSON escaping.
  Restart();
  GameDataManager::InitSerializeData(kGlobal);
  EXPECT_EQ(Get("L4A1"), "True");
  EXPECT_EQ(Get("Name"), "Zoë \"quoted\" 名前");
}

TEST_F(GameDataManagerTest, FileThatWasNeverInitialisedIsNeitherKeptNorWritten) {
  // Without InitSerializeData the store doesn't know the file, so both calls change nothing in
  // memory or on disk.
  GameDataManager::SetSerializeData(kGlobal, "LevelNow", "3");
  GameDataManager::RemoveSerializeData(kGlobal, "LevelNow");
  EXPECT_EQ(Get("LevelNow"), "default");
  EXPECT_TRUE(DataFolderNames().empty());
}

TEST_F(GameDataManagerTest, RemovingAMissingKeyStillRewritesTheFile) {
  GameDataManager::InitSerializeData(kGlobal);
  GameDataManager::SetSerializeData(kGlobal, "Shake", "False");
  const std::string bytes = ReadBytes(kGlobal);
  // With the file gone, its return proves that the removal wrote even though no entry changed.
  std::filesystem::remove(DataFile(kGlobal));
  GameDataManager::RemoveSerializeData(kGlobal, "NoSuchKey");
  EXPECT_EQ(ReadBytes(kGlobal), bytes);
  GameDataManager::RemoveSerializeData(kGlobal, "Shake");
  EXPECT_EQ(Get("Shake"), "default");
  // Removing the last key leaves a valid save with two empty lists, not an empty file.
  EXPECT_EQ(FileManager::ReadFile(kGlobal), R"({"keys":[],"values":[]})");
}

TEST_F(GameDataManagerTest, ReadingToleratesUnevenListsRepeatedKeysAndMissingLists) {
  // Entries are paired by index up to the shorter list, and a missing list counts as empty. For a
  // repeated key the last value wins: a, b, a with 1, 2, 3 gives a = 3 and b = 2.
  const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> cases[] = {
      {R"({"keys":["a","b","c"],"values":["1","2"]})", {{"a", "1"}, {"b", "2"}}},
      {R"({"keys":["a"],"values":["1","2","3"]})", {{"a", "1"}}},
      {R"({"keys":["a","b","a"],"values":["1","2","3"]})", {{"a", "3"}, {"b", "2"}}},
      {R"({"values":["1"]})", {}},
      {R"({})", {}},
  };
  for (const auto& [json, expected] : cases) {
    SCOPED_TRACE(json);
    Restart();
    WriteSave(json);
    GameDataManager::InitSerializeData(kGlobal);
    for (const auto& [key, value] : expected) EXPECT_EQ(Get(key), value);
    // Only the first case names "c", as a third key beside two values, so it has no partner and is
    // dropped.
    EXPECT_EQ(Get("c"), "default");
    GameDataManager::SetSerializeData(kGlobal, "z", "9");  // the paired entries are what is written back
    EXPECT_EQ(FileManager::ReadFile(kGlobal).find("\"c\""), std::string::npos);
  }
  // Uneven or missing lists are not treated as damage: nothing is logged as an error.
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameDataManagerTest, UndecodableFileIsMovedAsideAndItsProgressIsNotOverwritten) {
  // Each entry fails at a different stage of decoding. In the last, \xC3 opens a two-byte UTF-8
  // sequence but \x28 cannot continue it.
  const std::string damaged[] = {
      kMark + "%%%%",                                                        // not base64
      kMark + EncodeBase64("{\"keys\":[\"LevelNow\"],\"val"),                // JSON cut short
      kMark + EncodeBase64("[\"LevelNow\",\"7\"]"),                          // JSON of another shape
      kMark + EncodeBase64(R"({"keys":[1],"values":["7"]})"),                // a key that is not text
      kMark + EncodeBase64("{\"keys\":[\"\xC3\x28\"],\"values\":[\"7\"]}"),  // not UTF-8
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    Restart();
    // An empty folder makes every case use the plain .corrupt name; a leftover from the case
    // before would push this one to .corrupt.1.
    std::filesystem::remove_all(m_data);
    std::filesystem::create_directories(m_data);
    errors.clear();
    WriteBytes(kGlobal, bytes);
    GameDataManager::InitSerializeData(kGlobal);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Get("LevelNow"), "default");
    GameDataManager::SetSerializeData(kGlobal, "L0H0", "True");
    // The damaged bytes are kept exactly, while the new save starts from nothing and holds only
    // the key set after the failure.
    EXPECT_EQ(ReadBytes("GameGlobal.corrupt"), bytes);
    EXPECT_EQ(FileManager::ReadFile(kGlobal), R"({"keys":["L0H0"],"values":["True"]})");
  }
}

TEST_F(GameDataManagerTest, NegativeLevelNowReadsAsZeroWithOneWarningAndStaysStored) {
  WriteSave(R"({"keys":["LevelNow"],"values":["-5"]})");
  GameDataManager::InitSerializeData(kGlobal);
  EXPECT_EQ(GameDataManager::GetLevelNow(), 0);
  // Read twice on purpose: the warning must come once, not once per read.
  EXPECT_EQ(GameDataManager::GetLevelNow(), 0);
  EXPECT_EQ(CountLogs("LevelNow \"-5\" is below 0"), 1u);
  // The clamp to 0 applies only to what GetLevelNow returns; the stored text stays as it was.
  EXPECT_EQ(Get("LevelNow"), "-5");
  GameDataManager::SetSerializeData(kGlobal, "LevelNow", "1");  // the next real write replaces it
  EXPECT_EQ(GameDataManager::GetLevelNow(), 1);
  EXPECT_TRUE(errors.empty());
}

// Once per frame: the changes of a frame reach the disk together at its end,
// and the file is then exactly what one write per change would have left.
TEST_F(GameDataManagerTest, ChangesOfOneFrameAreWrittenOnceAtItsEnd) {
  // The first half records the reference bytes with one write per change; the second half repeats
  // the same changes with one write per frame and compares.
  GameDataManager::InitSerializeData(kGlobal);
  GameDataManager::SetSerializeData(kGlobal, "Shake", "True");
  const std::string oneByOne = ReadBytes(kGlobal);
  GameDataManager::SetSerializeData(kGlobal, "LevelNow", "2");
  GameDataManager::RemoveSerializeData(kGlobal, "Shake");
  GameDataManager::SetSerializeData(kGlobal, "L0A1", "True");
  const std::string expected = ReadBytes(kGlobal);

  Restart();
  // Both halves have to start without a save, or the old keys would end up in the second result.
  std::filesystem::remove(DataFile(kGlobal));
  GameDataManager::InitSerializeData(kGlobal);
  GameDataManager::SetWriteOncePerFrame(true);
  const uint64_t writes = FileManager::WritesDone();
  GameDataManager::SetSerializeData(kGlobal, "Shake", "True");
  Frames(1);
  // The end of the frame only hands the write to the background writer, so the bytes can be
  // compared only after waiting for it.
  FileManager::FinishWrites();
  EXPECT_EQ(ReadBytes(kGlobal), oneByOne);
  GameDataManager::SetSerializeData(kGlobal, "LevelNow", "2");
  GameDataManager::RemoveSerializeData(kGlobal, "Shake");
  GameDataManager::SetSerializeData(kGlobal, "L0A1", "True");
  // Shows that nothing was handed over at all, rather than that a write was still under way.
  FileManager::FinishWrites();
  EXPECT_EQ(ReadBytes(kGlobal), oneByOne) << "nothing is handed over before the frame ends";
  Frames(1);
  FileManager::FinishWrites();
  EXPECT_EQ(ReadBytes(kGlobal), expected);
  Frames(3);
  // One write for the first frame and one for the three changes of the second; the three idle
  // frames add none.
  EXPECT_EQ(FileManager::WritesDone() - writes, 2u);
}

// An orderly end waits for the writer: what the last frame handed over, and
// what changed after it, is on disk when the run ends or the game goes to
// the background (the system may end it there without a word).
TEST_F(GameDataManagerTest, OrderlyEndLeavesTheLastChangesOnDisk) {
  auto onDisk = [&] {
    // Reads the raw bytes because FileManager::ReadFile would itself wait for pending writes and
    // so hide an ending that failed to wait. A file that doesn't decode counts as an empty
    // dictionary.
    std::string bytes = ReadBytes(kGlobal), whyNot;
    if (bytes.starts_with(kMark)) bytes.erase(0, kMark.size());
    auto read = FromJson(DecodeBase64(bytes).value_or(""), whyNot);
    return read ? read->ToDictionary() : StringDictionary{};
  };
  // The boot in each round needs the bundles.
  WriteBundles(gametest::TestContent::Default());
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"the run ends", [&] { Restart(); }},
      {"the game goes to the background", [] { engine::Platform::Instance().SetInBackground(true); }},
  };
  for (const auto& [end, act] : ends) {
    SCOPED_TRACE(end);
    Restart();
    std::filesystem::remove(DataFile(kGlobal));
    BootGame();
    GameDataManager::SetSerializeData(kGlobal, "LevelNow", "4");
    Frames(1);                                                   // handed over
    GameDataManager::SetSerializeData(kGlobal, "L3A0", "True");  // not yet
    act();
    const StringDictionary saved = onDisk();
    EXPECT_EQ(saved.contains("LevelNow") ? saved.at("LevelNow") : "", "4");
    EXPECT_EQ(saved.contains("L3A0") ? saved.at("L3A0") : "", "True");
    // Brings the game back to the foreground so that the flag doesn't carry over into the next
    // round or test.
    engine::Platform::Instance().SetInBackground(false);
  }
}

TEST_F(GameDataManagerTest, TableRowsByKeyAndEmptyRowsOtherwise) {
  gametest::TestContent content = gametest::TestContent::Default();
  content.items.push_back({"L0Ball", "9", "second ball"});  // a repeated key: the first row stays
  WriteBundles(content);
  // The order matters: the tables come out of the gamedatas bundle, so it has to be loaded before
  // GameDataManager::Init.
  AssetBundleManager::Instance()->Init();
  AssetBundleManager::Instance()->LoadAssetBundle(AssetBundleNames::gamedatas);
  GameDataManager::Init();
  EXPECT_EQ(GameDataManager::GetData(DataFile::Items, "L0Rope"), (std::vector<std::string>{"L0Rope", "1", "rope"}));
  // Column 1 tells the two L0Ball rows apart: "0" is the first, "9" the one added above.
  EXPECT_EQ(GameDataManager::GetData(DataFile::Items, "L0Ball")[1], "0");
  EXPECT_TRUE(GameDataManager::GetData(DataFile::Items, "L9Nothing").empty());
  EXPECT_TRUE(errors.empty());
  // A repeated key is logged, but not as an error.
  EXPECT_EQ(CountLogs("repeats the key \"L0Ball\""), 1u);
}

TEST_F(GameDataManagerTest, MissingTableReadsAsEmptyWithOneLine) {
  // The bundle exists but is empty, so it is the table that is missing and not the bundle.
  WriteBundle("gamedatas", {});
  AssetBundleManager::Instance()->Init();
  AssetBundleManager::Instance()->LoadAssetBundle(AssetBundleNames::gamedatas);
  GameDataManager::Init();
  EXPECT_TRUE(GameDataManager::GetData(DataFile::Items, "L0Ball").empty());
  EXPECT_EQ(CountLogs("GameData_Items is missing"), 1u);
}

}  // namespace
}  // namespace game
