/*
 * Brings a headless game up to its main screen and drives it with taps, levels and results, on top
 * of the base fixture's folders and frames. StartGame chains the steps: stage, bundles, data and
 * language, sound, UI root, game window. A test may also take the steps singly, in the same order.
 * Windows are looked up in the window manager at each call, so the fixture keeps no window pointer
 * that could go stale. PlayLevel and EndLevel need the game window to be open.
 */
#include "tests/game/support/UiGameFixture.h"

#include <memory>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/windows/Window_Game.h"

namespace gametest {

void UiGameFixture::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::InstallRendering();
  engine::Input::Reset();
  engine::TweenManager::Instance().KillAll();
}

void UiGameFixture::TearDown() {
  // Undone before the base TearDown: tweens and input first, then the stage and any bridge a test
  // put in place.
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  engine::Display::Close();
  engine::NativeBridge::SetCurrent(nullptr);
  GameFixture::TearDown();
}

void UiGameFixture::OpenStage(int width, int height) {
  engine::RunOptions options;
  options.headless = true;
  options.windowWidth = width;
  options.windowHeight = height;
  engine::Display::Open(options);
}

void UiGameFixture::OpenBundles(const TestContent& content, std::span<const game::AssetBundleNames> names) {
  // The bundles must be on disk before the manager starts and loads them.
  WriteBundles(content);
  game::AssetBundleManager* bundles = game::AssetBundleManager::Instance();
  bundles->Init();
  for (game::AssetBundleNames bundle : names) bundles->LoadAssetBundle(bundle);
}

void UiGameFixture::LoadData(const std::map<std::string, std::string>& saved) {
  game::GameDataManager::Init();
  // The keys go in between the two Init calls, so the language manager starts with them already
  // stored.
  for (const auto& [key, value] : saved)
    game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, key, value);
  game::LanguageManager::Instance().Init();
}

game::Window_Game* UiGameFixture::StartGame(const std::map<std::string, std::string>& saved) {
  OpenStage();
  OpenBundles(m_Content);
  LoadData(saved);
  game::SoundManager::Instance()->Init();
  EXPECT_NE(game::CreateUIRoot(), nullptr);
  game::Window_Game* game =
      game::WindowManager::Instance()->OpenWindow<game::Window_Game>(game::WindowName::Window_Game);
  // EXPECT notes the failure but carries on, so a caller can still be handed null.
  EXPECT_NE(game, nullptr);
  RealSeconds(1);  // the fly-in lands
  return game;
}

engine::RecordingBridge* UiGameFixture::UseRecordingBridge() {
  auto bridge = std::make_unique<engine::RecordingBridge>();
  // Taken before the move, because ownership then passes to NativeBridge; the pointer must not be
  // used after TearDown.
  engine::RecordingBridge* recording = bridge.get();
  engine::NativeBridge::SetCurrent(std::move(bridge));
  return recording;
}

game::Window_Game* UiGameFixture::Game() const { return Window<game::Window_Game>(game::WindowName::Window_Game); }
game::Window_Bag* UiGameFixture::Bag() const { return Window<game::Window_Bag>(game::WindowName::Window_Bag); }
game::LevelBase* UiGameFixture::Level() const { return Game()->LevelNow(); }

bool UiGameFixture::IsOpen(game::WindowName name) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  // A window that exists but is hidden, by itself or through a parent, counts as closed.
  return window && window->GetNode()->ActiveInHierarchy();
}

engine::Vec2 UiGameFixture::ScreenPoint(const engine::Node* node) {
  return engine::WorldToScreen(node->WorldPosition());
}

void UiGameFixture::Tap(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  // Running a frame is handed in as a callback, so the gesture itself can let frames pass.
  engine::TapGesture(ScreenPoint(node), [this] { Frames(1); });
}

game::LevelBase* UiGameFixture::PlayLevel(int levelIndex) {
  game::LevelBase* level = Game()->OpenLevel(levelIndex);
  EXPECT_NE(level, nullptr);
  Frames(2);  // past the closing level's clean-up of the scheduler
  return level;
}

void UiGameFixture::EndLevel(bool won, bool settle) {
  ASSERT_NE(Level(), nullptr);
  if (won)
    Level()->Success(1, 1, 0);
  else
    Level()->Failed(0, 0, 0);
  // Stops at the first frame that shows the result window and gives up after ten. A failed ASSERT
  // leaves only this helper, not the calling test.
  for (int frame = 0; frame < 10 && !IsOpen(game::WindowName::Window_Result); ++frame) Frames(1);
  ASSERT_TRUE(IsOpen(game::WindowName::Window_Result));
  if (settle) RealSeconds(0.2);  // the panel has popped open
}

}  // namespace gametest
