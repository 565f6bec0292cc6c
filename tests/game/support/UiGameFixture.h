#pragma once
// A headless game with its UI on a stage: the game's types, tweens, the real
// touch path and rendering installed, and the steps of the boot a test takes
// one by one (stage, bundles, data and language, the main screen), with real
// taps and the windows and level they lead to.
#include <map>
#include <span>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/RecordingBridge.h"
#include "game/assets/AssetBundleNames.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowName.h"
#include "tests/game/support/GameFixture.h"

namespace game {
class LevelBase;
class Window_Bag;
class Window_Game;
}  // namespace game

namespace gametest {

// The bundles a run of the UI framework alone opens (not textures, not others).
inline constexpr game::AssetBundleNames kUiBundles[] = {
    game::AssetBundleNames::gamedatas, game::AssetBundleNames::prefabs, game::AssetBundleNames::sounds};

class UiGameFixture : public GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A headless stage of this screen size.
  void OpenStage(int width = 720, int height = 1280);
  // Writes the content's bundles and opens these.
  void OpenBundles(const TestContent& content,
                   std::span<const game::AssetBundleNames> names = game::kAllAssetBundleNames);
  // Loads the tables, stores these keys in the global data, loads the language.
  void LoadData(const std::map<std::string, std::string>& saved = {});
  // The boot's path to the main screen on m_Content: stage, bundles, data
  // with these saved keys, language, sound, the UI root and the game window,
  // then a second for its fly-in to land.
  game::Window_Game* StartGame(const std::map<std::string, std::string>& saved = {});
  // A recording native bridge in place of the desktop one until TearDown.
  engine::RecordingBridge* UseRecordingBridge();

  template <class T>
  T* Window(game::WindowName name) const {
    return game::WindowManager::Instance()->GetWindow<T>(name);
  }
  game::Window_Game* Game() const;
  game::Window_Bag* Bag() const;
  game::LevelBase* Level() const;  // the running level
  bool IsOpen(game::WindowName name) const;

  // The screen point of the node's pivot, and a real tap there.
  static engine::Vec2 ScreenPoint(const engine::Node* node);
  void Tap(const engine::Node* node);
  // Opens a level as the buttons do and lets it run a moment.
  game::LevelBase* PlayLevel(int levelIndex);
  // Ends the running level as won or lost and runs until the result window
  // opens; with settle, until its panel has popped open and takes taps.
  void EndLevel(bool won = true, bool settle = true);

  TestContent m_Content = TestContent::Default();
};

}  // namespace gametest
