/*
 * Packs small zips in memory and checks how a Bundle indexes, loads and shares what is in them.
 * Opening only builds the index, so a broken template or a corrupt entry shows up at its own load,
 * while a damaged zip fails to open at all. Failures come back as null results, and a LogCapture
 * placed around the calls counts the error lines they leave. The last test opens bundles from disk
 * through BundleRequest and polls until both requests are done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleRequest.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "tests/engine/assets/ZipFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace testing_assets;
using testsupport::LogCapture;

namespace {

// Shared by most tests here, so a new entry can change the expected name lists. Broken.json is cut
// off but still gets indexed, Dot has a pivot sidecar and Plain has none, and the readme lies
// outside the asset folders.
const Files kGoodFiles = {
    {"text/GameData_Items.json", R"({"Datas":[{"Data":["A","a.png","0"]}]})"},
    {"templates/Panel.json", R"({"name":"Panel","children":[{"name":"Child"}]})"},
    {"templates/Broken.json", R"({"name":"Broken","children":[)"},
    {"sprites/Dot.png", TinyPng()},
    {"sprites/Dot.pivot", R"({"pivot":[0.25,1]})"},
    {"sprites/Plain.png", TinyPng()},
    {"fonts/Face.ttf", "font bytes"},
    {"notes/readme.md", "not an asset"},
};

// The stream is a temporary that closes at the end of its statement, so the file is complete
// before the path is returned. A repeated name replaces the earlier file whole, even when the new
// bytes are fewer.
std::filesystem::path WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

}  // namespace

TEST(Bundle, IndexesAssetsByTypeAndName) {
  auto bundle = Bundle::FromMemory("sample", MakeZip(kGoodFiles));
  ASSERT_TRUE(bundle);
  // Panel was packed before Broken, so this order shows that names come back sorted. Broken is
  // listed because indexing does not parse it.
  EXPECT_EQ(bundle->Names(AssetType::Template), (std::vector<std::string>{"Broken", "Panel"}));
  EXPECT_EQ(bundle->Names(AssetType::Sprite), (std::vector<std::string>{"Dot", "Plain"}));
  EXPECT_TRUE(bundle->Contains(AssetType::Text, "GameData_Items"));
  EXPECT_FALSE(bundle->Contains(AssetType::Sprite, "GameData_Items"));  // the type is part of the key
  // A type with no entries gives an empty list.
  EXPECT_TRUE(bundle->Names(AssetType::AudioClip).empty());
}

TEST(Bundle, LoadsEachTypeAndKeepsWhatItLoaded) {
  LogCapture log;
  auto bundle = Bundle::FromMemory("sample", MakeZip(kGoodFiles));
  ASSERT_TRUE(bundle);
  auto text = bundle->LoadText("GameData_Items");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, R"({"Datas":[{"Data":["A","a.png","0"]}]})");
  // Compares pointers: the second load returns the same object, not an equal copy.
  EXPECT_EQ(bundle->LoadText("GameData_Items"), text);

  auto panel = bundle->Load<Template>("Panel");
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->Root().children.size(), 1u);
  EXPECT_EQ(panel->Root().children[0].name, "Child");

  auto dot = bundle->LoadSprite("Dot");
  ASSERT_TRUE(dot);
  // The size is known although the picture is not decoded yet, as checked below.
  EXPECT_EQ(dot->Size(), Vec2(2, 1));
  EXPECT_EQ(dot->Pivot(), Vec2(0.25f, 1));
  EXPECT_FALSE(dot->IsDecoded());  // decoding waits for the first draw
  // Without a sidecar the pivot is the centre.
  EXPECT_EQ(bundle->LoadSprite("Plain")->Pivot(), Vec2(0.5f, 0.5f));

  auto font = bundle->Load<FontAsset>("Face");
  ASSERT_TRUE(font);
  EXPECT_EQ(std::string(font->bytes.begin(), font->bytes.end()), "font bytes");
  EXPECT_TRUE(log.errors.empty());
}

TEST(Bundle, APictureIsSharedWhileHeldAndReleasedWhenNoOneHoldsIt) {
  auto bundle = Bundle::FromMemory("sample", MakeZip(kGoodFiles));
  ASSERT_TRUE(bundle);
  auto dot = bundle->LoadSprite("Dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(bundle->LoadSprite("Dot"), dot);
  // A weak pointer does not count as a holder, so it expires on the reset below only if the bundle
  // keeps no strong pointer of its own.
  std::weak_ptr<Sprite> released = dot;
  dot.reset();
  EXPECT_TRUE(released.expired()) << "the bundle does not keep a picture alive";
  auto again = bundle->LoadSprite("Dot");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Pivot(), Vec2(0.25f, 1)) << "read again whole, sidecar included";
}

TEST(Bundle, MissingAssetIsQuietAndBrokenAssetLogsOnce) {
  auto bundle = Bundle::FromMemory("sample", MakeZip(kGoodFiles));
  ASSERT_TRUE(bundle);
  LogCapture log;
  // A name that is not in the index gives null without a log line, so callers may probe for
  // optional assets.
  EXPECT_FALSE(bundle->LoadTemplate("Nowhere"));
  EXPECT_TRUE(log.errors.empty());
  EXPECT_FALSE(bundle->LoadTemplate("Broken"));
  EXPECT_EQ(log.errors.size(), 1u);
  // LoadAll skips what does not load, and logs it again.
  auto all = bundle->LoadAll<Template>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->Root().name, "Panel");
  // The count goes from 1 to 2 because a failed load is not remembered: LoadAll tries Broken again
  // and it fails again.
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(Bundle, DamagedFilesOpenEmptyWithOneLogLine) {
  const std::vector<uint8_t> good = MakeZip(kGoodFiles);
  std::vector<uint8_t> random(4096);
  uint32_t state = 12345;
  // A linear congruential generator with a fixed seed, so each run tests the same bytes. The top
  // byte is taken because the low bits of such a generator repeat after a short period. Unsigned
  // overflow wraps, which the generator relies on.
  for (auto& b : random) b = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  std::vector<uint8_t> badDirectory = good;
  // XOR with a non-zero mask changes the byte whatever it held.
  badDirectory[badDirectory.size() - 10] ^= 0x5a;  // entry count / directory offset of the end record
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"truncated to half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"truncated end record", std::vector<uint8_t>(good.begin(), good.end() - 5)},
      {"random bytes", random},
      {"damaged directory", badDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_FALSE(Bundle::FromMemory("damaged", c.bytes));
    EXPECT_FALSE(Bundle::Open(WriteTemp("damaged.bundle", c.bytes)));
    // One line from each way of opening: memory and disk.
    EXPECT_EQ(log.errors.size(), 2u);
  }
}

TEST(Bundle, CorruptEntryFailsOnLoadNotOnOpen) {
  // MakeZip stores entries uncompressed, so the 200 letters appear as they are and can be found by
  // a plain search.
  std::vector<uint8_t> zip = MakeZip({{"text/A.txt", std::string(200, 'x')}});
  // Flip a byte of the stored data: the CRC check on read must catch it.
  const std::string marker(200, 'x');
  auto at = std::search(zip.begin(), zip.end(), marker.begin(), marker.end());
  // Must stop the test here, since the next line writes through the iterator.
  ASSERT_NE(at, zip.end());
  *at = 'y';
  auto bundle = Bundle::FromMemory("corrupt", zip);
  // Opening succeeds because entry data is not checked until it is read.
  ASSERT_TRUE(bundle);
  LogCapture log;
  EXPECT_FALSE(bundle->LoadText("A"));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(BundleRequest, OpensOnAWorkerAndReportsDoneByPolling) {
  const auto good = WriteTemp("request-good.bundle", MakeZip(kGoodFiles));
  const auto missing = std::filesystem::temp_directory_path() / "request-missing.bundle";
  // A file left under this name would turn the failing request into a different case.
  std::filesystem::remove(missing);
  LogCapture log;
  // Both requests run before either is polled, and their results are read only once both report
  // done.
  auto ok = BundleRequest::Start(good);
  auto bad = BundleRequest::Start(missing);
  while (!ok->IsDone() || !bad->IsDone()) std::this_thread::yield();
  ASSERT_TRUE(ok->Result());
  // The bundle takes its name from the file name without the extension.
  EXPECT_EQ(ok->Result()->Name(), "request-good");
  EXPECT_EQ(ok->Progress(), 1.0f);
  EXPECT_FALSE(bad->Result());
  Log::DeliverPending();  // the worker's line reaches listeners on the main thread
  EXPECT_EQ(log.errors.size(), 1u);
}
