/*
 * Runs the packer on small content trees and checks what lands on disk, what the engine's readers
 * make of it and how much work a repeated run does. Each test has its own folder, writes content
 * below it and packs into a sibling folder, so input and output never mix. The repack tests depend
 * on order: a first run fills the output, one source is changed, and the next run's report shows
 * what that change cost.
 */
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/DataTable.h"
#include "engine/assets/Sha256.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "tests/tools/PackFixture.h"
#include "tools/pack/FileIo.h"
#include "tools/pack/Packer.h"

using namespace testing_pack;
namespace fs = std::filesystem;

namespace {

// The five bundles and the manifest, which is called "Linux" whatever the output folder is called:
// the determinism test finds it in folders "a" and "b".
const char* kOutFiles[] = {"gamedatas.bundle", "textures.bundle", "prefabs.bundle",
                           "sounds.bundle",    "others.bundle",   "Linux"};

}  // namespace

TEST(Pack, RoundTripThroughTheEngineBundleReader) {
  const fs::path root = TempFolder("roundtrip");
  WriteTree(root / "content", BaseContent());
  const fs::path out = root / "AssetBundles/Linux";
  PackRun run = RunPack(root / "content", out);
  ASSERT_TRUE(run.ok) << run.diagnostics.Text();

  auto gamedatas = engine::Bundle::Open(out / "gamedatas.bundle");
  ASSERT_TRUE(gamedatas);
  auto language = gamedatas->LoadText("GameData_Language");
  ASSERT_TRUE(language);
  const auto rows = engine::ParseDataTable(language->text, "GameData_Language");
  // The count must hold before rows[0] and rows[7] are read, hence ASSERT and not EXPECT.
  ASSERT_EQ(rows.size(), 8u);  // the shared row first, then the level's rows in file order
  EXPECT_EQ(rows[0], (engine::TableRow{"101", "确定", "OK", "OK", "확인", "Aceptar", "OK", "OK"}));
  EXPECT_EQ(rows[7][0], "L0Cup");
  // The shared table has only its "#" line, so the level's single row is all that remains.
  EXPECT_EQ(engine::ParseDataTable(gamedatas->LoadText("GameData_Items")->text, "Items"),
            (std::vector<engine::TableRow>{{"L0Cup", "L0Cup", "0"}}));

  auto prefabs = engine::Bundle::Open(out / "prefabs.bundle");
  ASSERT_TRUE(prefabs);
  // The vectors are compared in order, so this also fixes the order of the names: L0 before
  // Window_Test.
  EXPECT_EQ(prefabs->Names(engine::AssetType::Template), (std::vector<std::string>{"L0", "Window_Test"}));

  auto textures = engine::Bundle::Open(out / "textures.bundle");
  ASSERT_TRUE(textures);
  // Button from the shared folder plus the six pictures of level L0.
  EXPECT_EQ(textures->Names(engine::AssetType::Sprite).size(), 7u);
  auto table = textures->LoadSprite("L0Table");
  ASSERT_TRUE(table);
  // The size is that of the SVG, 40 by 30, and the pivot below comes from the separate
  // L0Table.pivot file.
  EXPECT_EQ(table->Size(), engine::Vec2(40, 30));
  EXPECT_EQ(table->Pivot(), engine::Vec2(0.5f, 0));

  auto sounds = engine::Bundle::Open(out / "sounds.bundle");
  ASSERT_TRUE(sounds);
  auto click = sounds->LoadAudioClip("click");
  ASSERT_TRUE(click);
  EXPECT_GT(click->Bytes().size(), 44u);

  auto others = engine::Bundle::Open(out / "others.bundle");
  ASSERT_TRUE(others);
  ASSERT_TRUE(others->LoadFont("Face"));

  auto manifest = engine::BundleManifest::Open(out / "Linux");
  ASSERT_TRUE(manifest);
  // One entry for each bundle; the manifest does not list itself.
  ASSERT_EQ(manifest->entries.size(), 5u);
  for (const auto& entry : manifest->entries) {
    SCOPED_TRACE(entry.name);
    // Size and digest are worked out again from the file on disk, so an entry that describes other
    // bytes than those written fails here.
    const auto bytes = Read(out / entry.file);
    EXPECT_EQ(entry.size, bytes.size());
    EXPECT_EQ(entry.sha256, engine::Sha256::Hex(bytes));
  }
}

TEST(Pack, PackingTwiceGivesIdenticalBytes) {
  const fs::path root = TempFolder("deterministic");
  WriteTree(root / "content", BaseContent());
  ASSERT_TRUE(RunPack(root / "content", root / "a").ok);
  ASSERT_TRUE(RunPack(root / "content", root / "b").ok);
  for (const char* file : kOutFiles) {
    SCOPED_TRACE(file);
    const auto a = Read(root / "a" / file);
    // Without this check two unreadable files could both come back empty and pass as equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Read(root / "b" / file));
  }
}

TEST(Pack, RepackRebuildsOnlyWhatChanged) {
  const fs::path root = TempFolder("incremental");
  ContentTree tree = BaseContent();
  WriteTree(root / "content", tree);
  const fs::path out = root / "out";
  ASSERT_TRUE(RunPack(root / "content", out).ok);

  PackRun again = RunPack(root / "content", out);
  ASSERT_TRUE(again.ok);
  // With no source touched, nothing is made again and no output is rewritten, not even the
  // manifest.
  EXPECT_EQ(again.report.productsMade, 0);
  EXPECT_TRUE(again.report.written.empty());

  const auto texturesBefore = Read(out / "textures.bundle");
  // Only the fill colour differs, and the stream is closed by the end of the statement, before the
  // next run reads the file.
  std::ofstream(root / "content/levels/L0/L0Cup.svg") << Svg("#ff006e");
  PackRun changed = RunPack(root / "content", out);
  ASSERT_TRUE(changed.ok) << changed.diagnostics.Text();
  EXPECT_EQ(changed.report.productsMade, 1);
  // The manifest is rewritten along with the bundle because it holds the size and SHA-256 of
  // textures.bundle; the other four bundles stay as they were.
  EXPECT_EQ(changed.report.written, (std::vector<std::string>{"textures.bundle", "Linux"}));
  EXPECT_NE(Read(out / "textures.bundle"), texturesBefore);
}

// A picture made of others is re-made when one it includes changes, though
// its own file stays the same.
TEST(Pack, APictureIsRemadeWhenAPictureItIncludesChanges) {
  const fs::path root = TempFolder("included");
  ContentTree tree = BaseContent();
  // The layer names the cup by its bare file name, as both files lie in levels/L0.
  tree["levels/L0/L0CupHint.sprite.json"] = R"({"size": [40, 30], "layers": [{"file": "L0Cup.svg"}]})";
  WriteTree(root / "content", tree);
  const fs::path out = root / "out";
  // This first run has to succeed, or the second would count products that had simply never been
  // made.
  ASSERT_TRUE(RunPack(root / "content", out).ok);
  std::ofstream(root / "content/levels/L0/L0Cup.svg") << Svg("#ff006e");
  PackRun changed = RunPack(root / "content", out);
  ASSERT_TRUE(changed.ok) << changed.diagnostics.Text();
  EXPECT_EQ(changed.report.productsMade, 2) << "the cup and the hint that shows it";
}

TEST(Pack, NothingIsWrittenWhenTheLinterFails) {
  const fs::path root = TempFolder("lint-blocks");
  ContentTree tree = BaseContent();
  // The row now names a sprite for which the tree has no picture, while everything else stays
  // valid.
  tree["levels/L0/Items.tsv"] = "L0Cup\tL0Nowhere\t0\n";
  WriteTree(root / "content", tree);
  PackRun run = RunPack(root / "content", root / "out");
  EXPECT_FALSE(run.ok);
  // The output folder itself must be absent, which means something only because TempFolder starts
  // out empty.
  EXPECT_FALSE(fs::exists(root / "out"));
}
