#include "tests/game/ui/UiTestFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UiFrameworkTypes.h"

namespace uitest {

namespace {

std::string ReadUIRootTemplate() {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content/shared/templates/UIRoot.json";
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void UiTest::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  game::RegisterUiFrameworkTypes();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::InstallRendering();
  engine::Input::Reset();
  engine::TweenManager::Instance().KillAll();
}

void UiTest::TearDown() {
  engine::TweenManager::Instance().KillAll();
  m_templates.clear();
  engine::Display::Close();
  GameFixture::TearDown();
}

gametest::TestContent UiTest::DefaultContent() {
  gametest::TestContent content = gametest::TestContent::Default();
  content.prefabs.push_back({"templates/UIRoot.json", ReadUIRootTemplate()});
  return content;
}

game::UIRoot* UiTest::StartUi(int width, int height, gametest::TestContent content) {
  engine::RunOptions options;
  options.headless = true;
  options.windowWidth = width;
  options.windowHeight = height;
  engine::Display::Open(options);
  WriteBundles(content);
  game::AssetBundleManager* bundles = game::AssetBundleManager::Instance();
  bundles->Init();
  bundles->LoadAssetBundle(game::AssetBundleNames::gamedatas);
  bundles->LoadAssetBundle(game::AssetBundleNames::prefabs);
  bundles->LoadAssetBundle(game::AssetBundleNames::sounds);
  game::GameDataManager::Init();
  game::LanguageManager::Instance().Init();
  return game::CreateUIRoot();
}

engine::Node* UiTest::Make(const std::string& json, engine::Node* parent) {
  auto parsed = engine::Template::Parse(json, "test template");
  EXPECT_TRUE(parsed) << json;
  if (!parsed) return nullptr;
  m_templates.push_back(parsed);
  return parsed->Instantiate(parent);
}

void UiTest::RunUntil(double t) {
  while (RealNow() + 1e-9 < t) Frames(1);
}

double UiTest::Now() { return engine::Clock::Instance().Time(); }
double UiTest::RealNow() { return engine::Clock::Instance().UnscaledTime(); }

}  // namespace uitest
