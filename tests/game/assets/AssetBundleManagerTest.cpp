/*
 * Checks how asset bundles are opened and how assets and scenes are taken from them. The fixture
 * writes a small set of bundles to disk and initialises the manager on it. An asynchronous open
 * has two steps, reading on a worker thread and then opening in the manager's update, so tests
 * that use it must both wait and run frames. Asset and scene operations finish in a later frame
 * and report through IsDown, which also runs their callback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/BootNode.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

// Gives each test freshly written bundles and an initialised manager. No bundle is open yet: a
// test opens the ones it needs, either through OpenAsync or with the blocking LoadAssetBundle.
class AssetBundleManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gametest::TestContent content = gametest::TestContent::Default();
    // Street with its child Car is the scene the level tests load; the child shows that the whole
    // tree was built.
    content.prefabs = {{"templates/Street.json", R"({"name":"Street","children":[{"name":"Car"}]})"}};
    WriteBundles(content);
    manager = AssetBundleManager::Instance();
    // Comes after WriteBundles, since the manifest is expected to be there as soon as Init has
    // run.
    manager->Init();
  }
  // Frames until the bundle is open (it opens on a worker thread).
  void OpenAsync(AssetBundleNames name) {
    // Each round needs both halves: the sleep gives the worker time, and the frame runs the update
    // that opens the bundle. After 2000 rounds it gives up.
    manager->LoadAssetBundleAsync(name);
    for (int i = 0; i < 2000 && manager->IsLoadAseetBundle(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frames(1);
    }
    // A fatal check in a helper leaves only the helper, so the calling test goes on after a
    // failure here.
    ASSERT_FALSE(manager->IsLoadAseetBundle());
  }
  AssetBundleManager* manager = nullptr;
};

TEST_F(AssetBundleManagerTest, BundlesLiveInThePlatformFolderOfTheContentFolder) {
  EXPECT_STREQ(AssetBundleManager::GetPlatformName(), "Linux");
  EXPECT_EQ(manager->LoadingAssetPath(), m_content.string() + "/AssetBundles/Linux/");
  EXPECT_TRUE(manager->Manifest().has_value());
  EXPECT_EQ(manager->GetNode(), BootNode());
  EXPECT_EQ(AssetBundleManager::Instance(), manager);
}

// Follows one bundle through its states: not requested, pending, read but not open, and open. A
// second request while pending returns the same object, so the file is not requested twice.
TEST_F(AssetBundleManagerTest, PendingRequestIsSharedAndAnOpenBundleNeedsNone) {
  EXPECT_FALSE(manager->IsLoadAseetBundle());
  auto first = manager->LoadAssetBundleAsync(AssetBundleNames::sounds);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager->LoadAssetBundleAsync(AssetBundleNames::sounds), first);
  EXPECT_TRUE(manager->IsLoadAseetBundle());
  // Done on its thread is not yet open: that happens in the manager's update.
  while (!first->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(manager->IsLoadAseetBundle());
  // Even with the worker finished, assets cannot be had before the update has run.
  EXPECT_EQ(manager->LoadAsset<engine::AudioClip>(AssetBundleNames::sounds, "bgm_main"), nullptr);
  // One frame is enough here because the worker is already done.
  Frames(1);
  EXPECT_FALSE(manager->IsLoadAseetBundle());
  // Null means there is nothing left to wait for, not that the request failed.
  EXPECT_EQ(manager->LoadAssetBundleAsync(AssetBundleNames::sounds), nullptr);
  EXPECT_NE(manager->LoadAsset<engine::AudioClip>(AssetBundleNames::sounds, "bgm_main"), nullptr);
}

// No frame runs after the request, so gamedatas is still pending, while textures and prefabs were
// never requested. Both states count as not open.
TEST_F(AssetBundleManagerTest, AssetsOfABundleThatIsNotOpenAreNoneWithALine) {
  manager->LoadAssetBundleAsync(AssetBundleNames::gamedatas);
  EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, "GameData_Items"), nullptr);
  EXPECT_FALSE(manager->LoadAllAsset<engine::TextAsset>(AssetBundleNames::textures).has_value());
  manager->LoadLevel(AssetBundleNames::prefabs, "Street", LoadSceneMode::Additive);
  EXPECT_EQ(manager->LoadLevelAsync(AssetBundleNames::prefabs, "Street", LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(manager->LoadAssetAsync<engine::Template>(AssetBundleNames::prefabs, "Street"), nullptr);
  // Five calls leave four lines: gamedatas and textures give one each, and of the three calls on
  // prefabs only two add a line. The texts are compared whole and in call order.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "There is no asset with name \"GameData_Items\" in loadedAssetBundle gamedatas",
                        "There is no asset with name\" in textures",
                        "There is no AssetBundle with name \"prefabs",
                        "There is no AssetBundle with name \"prefabs",
                    }));
}

// An open bundle that lacks the asset is an ordinary answer: the result is null and the error list
// stays empty. Callers must test the pointer, as nothing is logged for them.
TEST_F(AssetBundleManagerTest, MissingOrAbsentAssetsOfAnOpenBundleAreNoneWithoutALine) {
  OpenAsync(AssetBundleNames::gamedatas);
  EXPECT_NE(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, "GameData_Items"), nullptr);
  EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::gamedatas, "GameData_Nothing"), nullptr);
  EXPECT_EQ(manager->LoadAllAsset<engine::TextAsset>(AssetBundleNames::gamedatas)->size(), 2u);
  EXPECT_TRUE(errors.empty());
}

// The file goes before the bundle is opened, so the open itself fails. The request must still end,
// or code that waits on IsLoadAseetBundle would wait for ever.
TEST_F(AssetBundleManagerTest, BundleWhoseFileIsMissingStillFinishesAndGivesNothing) {
  std::filesystem::remove(m_content / "AssetBundles" / "Linux" / "others.bundle");
  OpenAsync(AssetBundleNames::others);
  const LoadedAssetBundle* loaded = nullptr;
  // True means the open has finished, not that it worked; the bundle pointer inside has to be
  // checked separately. The entry remains, so the later LoadAsset finds nothing and adds no error.
  ASSERT_TRUE(manager->GetLoadedAssetBundle(AssetBundleNames::others, loaded));
  EXPECT_EQ(loaded->m_AssetBundle, nullptr);
  EXPECT_EQ(manager->LoadAsset<engine::TextAsset>(AssetBundleNames::others, "Anything"), nullptr);
  EXPECT_EQ(errors.size(), 1u);  // the engine's line about the missing file
}

// The callback belongs to the check, not to the moment of completion: each IsDown that returns
// true runs it again. Code that polls after completion must expect repeated calls.
TEST_F(AssetBundleManagerTest, FinishedAssetOperationCallsBackOnEveryCheck) {
  // The blocking load leaves the bundle open on return, so no frame is needed before the asset
  // request.
  manager->LoadAssetBundle(AssetBundleNames::sounds);
  int calls = 0;
  std::string name;
  auto op = manager->LoadAssetAsync<engine::AudioClip>(AssetBundleNames::sounds, "effect_uiclick",
                                                       [&](const std::shared_ptr<engine::AudioClip>& clip) {
                                                         ++calls;
                                                         name = clip ? clip->Name() : "none";
                                                       });
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDown());
  // True means the operation is still running. Neither this nor the earlier IsDown runs the
  // callback, which is why the count below is exactly 3.
  EXPECT_TRUE(op->MoveNext());
  EXPECT_EQ(op->Current(), 0.0f);
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(op->IsDown());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(name, "effect_uiclick");
  EXPECT_EQ(op->GetPrograss(), 1.0f);
  EXPECT_EQ(op->GetAsset()->Name(), "effect_uiclick");
}

// Additive adds a root beside the others; Single removes every root but the boot node before its
// scene counts. Here Boot, Leftover and the first Street become Boot and the new Street.
TEST_F(AssetBundleManagerTest, ScenesLoadAsWorldRootsAndSingleModeKeepsOnlyTheBootNode) {
  manager->LoadAssetBundle(AssetBundleNames::prefabs);
  engine::Node::Create("Leftover");
  manager->LoadLevel(AssetBundleNames::prefabs, "Street", LoadSceneMode::Additive);
  int callbacks = 0;
  auto op = manager->LoadLevelAsync(AssetBundleNames::prefabs, "Street", LoadSceneMode::Single, [&] { ++callbacks; });
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDown());
  Frames(1);
  EXPECT_TRUE(op->IsDown());
  EXPECT_TRUE(op->IsDown());
  // Two successful checks, so two callbacks; the unfinished one before the frame added none.
  EXPECT_EQ(callbacks, 2);
  Frames(1);  // destroyed roots are freed at the end of the frame
  std::vector<std::string> roots;
  for (const auto& root : engine::World::Current().Roots()) roots.push_back(root->Name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Boot", "Street"}));
  // The new scene is the last root, as the list above has just shown.
  EXPECT_NE(engine::World::Current().Roots().back()->FindChild("Car"), nullptr);
}

}  // namespace
}  // namespace game
