#include "tests/game/windows/WindowsFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace windowstest {

namespace {

std::string ReadContent(const std::string& relative) {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content" / relative;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Level index as a plain level: name "T<index>", one button opening pop-up PopA.
std::string LevelTemplate(int index) {
  const std::string n = std::to_string(index);
  return R"({"name": "L)" + n + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "LevelBase", "fields": {"m_LevelName": "T)" + n + R"(", "m_StepMax": 2}}],
    "children": [{"name": "OpenA", "rect": {"pos": [-200, -200], "size": [120, 120]},
      "components": [{"type": "Image"}, {"type": "Button", "fields": {"m_OnClick": [
        {"m_Target": {"$ref": "", "$component": "LevelBase"}, "m_Handler": "Btn_OpenPop", "m_String": "PopA"}]}}]}]})";
}

std::string PopTemplate(const std::string& name) {
  return R"({"name": ")" + name + R"(", "rect": {"pos": [0, 250], "size": [300, 200]},
    "components": [{"type": "Image"}, {"type": "PopBase", "fields": {"m_PopName": ")" + name + R"("}}]})";
}

// A window that only records that it opened; the later windows replace these.
std::string StandInWindow(const std::string& name) {
  return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "WindowBase", "fields": {"m_Depth": 2}}]})";
}

}  // namespace

void WindowsTest::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  engine::InstallUi();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::Input::Reset();
  engine::TweenManager::Instance().KillAll();

  m_Content = gametest::TestContent::Default();
  // The card's title pattern, so that the level number shows.
  for (auto& row : m_Content.language)
    if (row[0] == "306")
      for (size_t language = 1; language < row.size(); ++language) row[language] = "Level [num]";
  for (int index : {0, 1, 2, 25}) {
    std::vector<std::string> row{"T" + std::to_string(index) + "Target"};
    for (int language = 1; language <= 7; ++language) row.push_back(row[0]);
    m_Content.language.push_back(std::move(row));
  }
  for (const char* clip : {"effect_gameclick", "effect_defen", "effect_failed", "effect_success"})
    m_Content.sounds.push_back({std::string("audio/") + clip + ".wav", gametest::SilentWav(0.05)});
  m_Content.prefabs = {
      {"templates/UIRoot.json", ReadContent("shared/templates/UIRoot.json")},
      {"templates/Window_Game.json", ReadContent("shared/templates/Window_Game.json")},
      {"templates/Window_Result.json", ReadContent("shared/templates/Window_Result.json")},
      {"templates/Window_Bag.json", ReadContent("shared/templates/Window_Bag.json")},
      {"templates/Window_Achievement.json", ReadContent("shared/templates/Window_Achievement.json")},
      {"templates/Window_Hint.json", StandInWindow("Window_Hint")},
      {"templates/Window_Setting.json", StandInWindow("Window_Setting")},
      {"templates/PopA.json", PopTemplate("PopA")},
      {"templates/PopB.json", PopTemplate("PopB")},
  };
  for (int index : {0, 1, 2, 25})
    m_Content.prefabs.push_back({"templates/L" + std::to_string(index) + ".json", LevelTemplate(index)});
}

void WindowsTest::TearDown() {
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  engine::Clock::Instance().SetTimeScale(1);
  engine::Display::Close();
  GameFixture::TearDown();
}

game::Window_Game* WindowsTest::StartGame(const std::map<std::string, std::string>& saved) {
  engine::RunOptions options;
  options.headless = true;
  options.windowWidth = 720;
  options.windowHeight = 1280;
  engine::Display::Open(options);
  WriteBundles(m_Content);
  game::AssetBundleManager* bundles = game::AssetBundleManager::Instance();
  bundles->Init();
  for (auto bundle : game::kAllAssetBundleNames) bundles->LoadAssetBundle(bundle);
  game::GameDataManager::Init();
  for (const auto& [key, value] : saved)
    game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, key, value);
  game::LanguageManager::Instance().Init();
  game::SoundManager::Instance()->Init();
  EXPECT_NE(game::CreateUIRoot(), nullptr);
  game::Window_Game* game =
      game::WindowManager::Instance()->OpenWindow<game::Window_Game>(game::WindowName::Window_Game);
  EXPECT_NE(game, nullptr);
  Seconds(1);  // the fly-in lands
  return game;
}

void WindowsTest::Reboot() {
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  Restart();
}

game::Window_Game* WindowsTest::Game() const {
  return game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
}
game::Window_Result* WindowsTest::Result() const {
  return game::WindowManager::Instance()->GetWindow<game::Window_Result>(game::WindowName::Window_Result);
}
game::Window_Bag* WindowsTest::Bag() const {
  return game::WindowManager::Instance()->GetWindow<game::Window_Bag>(game::WindowName::Window_Bag);
}
game::LevelBase* WindowsTest::Level() const { return Game()->LevelNow(); }

bool WindowsTest::IsOpen(game::WindowName name) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  return window && window->GetNode()->ActiveInHierarchy();
}

void WindowsTest::Tap(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Vec2 at = engine::WorldToScreen(node->WorldPosition());
  engine::Input::Press(at);
  Frames(1);
  engine::Input::Release(at);
  Frames(1);
}

void WindowsTest::Seconds(double s) {
  const double end = engine::Clock::Instance().UnscaledTime() + s - 1e-6;
  do Frames(1);
  while (engine::Clock::Instance().UnscaledTime() < end);
}

void WindowsTest::EndLevel(bool won, bool settle) {
  ASSERT_NE(Level(), nullptr);
  if (won)
    Level()->Success(1, 1, 0);
  else
    Level()->Failed(0, 0, 0);
  for (int frame = 0; frame < 10 && !IsOpen(game::WindowName::Window_Result); ++frame) Frames(1);
  ASSERT_TRUE(IsOpen(game::WindowName::Window_Result));
  if (settle) Seconds(0.2);  // the panel has popped open
}

game::LevelBase* WindowsTest::PlayLevel(int levelIndex) {
  game::LevelBase* level = Game()->OpenLevel(levelIndex);
  EXPECT_NE(level, nullptr);
  Frames(2);  // past the closing level's clean-up of the scheduler
  return level;
}

int WindowsTest::Played(const std::string& clip) const {
  int count = 0;
  for (const auto& call : m_audio->Calls())
    if (call.kind == engine::NullAudioBackend::Call::Kind::Play && call.clip == clip) ++count;
  return count;
}

std::string WindowsTest::Global(const std::string& key) const {
  return game::GameDataManager::GetSerializeData(game::AppConst::GameGlobalFile, key, "<absent>");
}

std::string WindowsTest::CardTitle() const { return Game()->m_LevelNameText->GetText(); }

std::string WindowsTest::Headline(int textType) const {
  // Rows are made in textType order, after the template's own children.
  const engine::Node* window = Result()->GetNode();
  const size_t firstRow = window->ChildCount() - 3;
  const engine::Node* row = window->Child(firstRow + textType);
  std::string text;
  for (size_t i = 0; row && i < row->ChildCount(); ++i) text += row->Child(i)->GetComponent<engine::Text>()->GetText();
  return text;
}

}  // namespace windowstest
