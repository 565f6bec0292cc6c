#include "tests/game/popwindows/PopWindowsFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/AppConst.h"
#include "game/boot/BootNode.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace popwindowstest {

namespace {

std::string ReadContent(const std::string& relative) {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content" / relative;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string LevelTemplate(int index, int stepMax) {
  const std::string n = std::to_string(index);
  return R"({"name": "L)" + n + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "LevelBase", "fields": {"m_LevelName": "L)" +
         n + R"(", "m_StepMax": )" + std::to_string(stepMax) + "}}]}";
}

// A small opaque PNG, standing in for a level's hint or achievement picture.
std::string SolidPng() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 160, 220, 255));
  std::string bytes(1 << 12, '\0');
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  IMG_SavePNG_RW(surface, rw, 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return bytes;
}

void AddText(gametest::TestContent& content, const std::string& id) {
  std::vector<std::string> row{id};
  for (int language = 1; language <= 7; ++language) row.push_back(id + "-" + std::to_string(language));
  content.language.push_back(std::move(row));
}

const char* const kPictureKeys[] = {"L0H0", "L0H1", "L0H2", "L0H3", "L1H0", "L0A0", "L0A1", "L0A2"};

}  // namespace

void PopWindowsTest::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  engine::InstallUi();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::Input::Reset();
  engine::TweenManager::Instance().KillAll();
  auto bridge = std::make_unique<engine::RecordingBridge>();
  m_bridge = bridge.get();
  engine::NativeBridge::SetCurrent(std::move(bridge));

  m_Content = gametest::TestContent::Default();
  for (const char* id : {"L0Target", "L1Target"}) AddText(m_Content, id);
  for (const char* key : kPictureKeys) AddText(m_Content, key);
  for (const char* clip : {"effect_foothit", "effect_gameclick", "effect_failed", "effect_success"})
    m_Content.sounds.push_back({std::string("audio/") + clip + ".wav", gametest::SilentWav(0.05)});
  for (const char* name : {"UIRoot", "Window_Game", "Window_Result", "Window_Bag", "Window_Hint", "Window_Pause",
                           "Window_Setting", "Window_CW", "Window_Achievement"})
    m_Content.prefabs.push_back(
        {std::string("templates/") + name + ".json", ReadContent(std::string("shared/templates/") + name + ".json")});
  m_Content.prefabs.push_back({"templates/L0.json", LevelTemplate(0, 4)});
  m_Content.prefabs.push_back({"templates/L1.json", LevelTemplate(1, 1)});
}

void PopWindowsTest::TearDown() {
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  engine::Clock::Instance().SetTimeScale(1);
  engine::Display::Close();
  engine::NativeBridge::SetCurrent(nullptr);
  GameFixture::TearDown();
}

game::Window_Game* PopWindowsTest::StartGame(const std::map<std::string, std::string>& saved) {
  engine::RunOptions options;
  options.headless = true;
  options.windowWidth = 720;
  options.windowHeight = 1280;
  engine::Display::Open(options);
  WriteBundles(m_Content);
  std::vector<std::pair<std::string, std::string>> pictures;
  const std::string png = SolidPng();
  for (const char* key : kPictureKeys) pictures.push_back({std::string("sprites/") + key + ".png", png});
  WriteBundle("textures", pictures);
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
  Seconds(1);  // the main screen's fly-in lands
  return game;
}

game::Window_Game* PopWindowsTest::Game() const { return Window<game::Window_Game>(game::WindowName::Window_Game); }

bool PopWindowsTest::IsOpen(game::WindowName name) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  return window && window->GetNode()->ActiveInHierarchy();
}

engine::Node* PopWindowsTest::Find(game::WindowName name, const std::string& path) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  engine::Node* node = window ? window->GetNode()->FindPath(path) : nullptr;
  EXPECT_NE(node, nullptr) << game::WindowNameText(name) << " has no " << path;
  return node;
}

void PopWindowsTest::Tap(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Vec2 at = engine::WorldToScreen(node->WorldPosition());
  engine::Input::Press(at);
  Frames(1);
  engine::Input::Release(at);
  Frames(1);
  Seconds(0.2);  // a window it opened has popped in and takes taps
}

void PopWindowsTest::Seconds(double s) {
  const double end = engine::Clock::Instance().UnscaledTime() + s - 1e-6;
  do Frames(1);
  while (engine::Clock::Instance().UnscaledTime() < end);
}

game::LevelBase* PopWindowsTest::PlayLevel(int levelIndex) {
  game::LevelBase* level = Game()->OpenLevel(levelIndex);
  EXPECT_NE(level, nullptr);
  Frames(2);
  return level;
}

void PopWindowsTest::EndLevel() {
  ASSERT_NE(Game()->LevelNow(), nullptr);
  Game()->LevelNow()->Success(1, 1, 0);
  for (int frame = 0; frame < 10 && !IsOpen(game::WindowName::Window_Result); ++frame) Frames(1);
  ASSERT_TRUE(IsOpen(game::WindowName::Window_Result));
  Seconds(0.2);
}

bool PopWindowsTest::Muted() const {
  for (const engine::AudioSource* channel : game::BootNode()->GetComponents<engine::AudioSource>())
    if (channel->Mute()) return true;
  return false;
}

float PopWindowsTest::TimeScale() const { return engine::Clock::Instance().TimeScale(); }

int PopWindowsTest::Played(const std::string& clip) const {
  int count = 0;
  for (const auto& call : m_audio->Calls())
    if (call.kind == engine::NullAudioBackend::Call::Kind::Play && call.clip == clip) ++count;
  return count;
}

std::string PopWindowsTest::Global(const std::string& key) const {
  return game::GameDataManager::GetSerializeData(game::AppConst::GameGlobalFile, key, "<absent>");
}

}  // namespace popwindowstest
