#include "tests/game/ads/AdTestFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdServices.h"
#include "engine/render/Display.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/ads/DeploymentSettings.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/AppConst.h"
#include "game/boot/BootNode.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UiFrameworkTypes.h"
#include "game/ui/WindowManager.h"

namespace adstest {
namespace {

// A window that is only opened and closed.
class PlainWindow : public game::WindowBase {
 public:
  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo& t =
        engine::TypeRegistry::Define<PlainWindow>("AdTestPlainWindow", &game::WindowBase::StaticType()).Build();
    return t;
  }
  const engine::TypeInfo* Type() const override { return &StaticType(); }
};

// The confirm window's two notices, as the ad manager reaches them by name.
class NoticeWindow : public game::WindowBase {
 public:
  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo& t =
        engine::TypeRegistry::Define<NoticeWindow>("AdTestNoticeWindow", &game::WindowBase::StaticType())
            .Handler("ShowLackNet", &NoticeWindow::ShowLackNet)
            .Handler("ShowLackAD", &NoticeWindow::ShowLackAD)
            .Build();
    return t;
  }
  const engine::TypeInfo* Type() const override { return &StaticType(); }
  void ShowLackNet() { notices.push_back("ShowLackNet"); }
  void ShowLackAD() { notices.push_back("ShowLackAD"); }
  std::vector<std::string> notices;
};

std::string ReadUIRootTemplate() {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content/shared/templates/UIRoot.json";
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WindowTemplate(const char* name, const char* type) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": ")" + type + R"(", "fields": {"m_Depth": 2}}]})";
}

}  // namespace

void AdManagerTest::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  game::RegisterUiFrameworkTypes();
  PlainWindow::StaticType();
  NoticeWindow::StaticType();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::InstallRendering();
  engine::Input::Reset();
  Start();
}

void AdManagerTest::Start(const std::string& systemLanguage, bool simulated) {
  UsePlatform(systemLanguage);
  Restart();
  game::DeploymentSettings::Reload();
  engine::RunOptions options;
  options.headless = true;
  engine::Display::Open(options);
  gametest::TestContent content = gametest::TestContent::Default();
  content.prefabs.push_back({"templates/UIRoot.json", ReadUIRootTemplate()});
  content.prefabs.push_back({"templates/Window_Pause.json", WindowTemplate("Window_Pause", "AdTestPlainWindow")});
  content.prefabs.push_back({"templates/Window_Result.json", WindowTemplate("Window_Result", "AdTestPlainWindow")});
  content.prefabs.push_back({"templates/Window_CW.json", WindowTemplate("Window_CW", "AdTestNoticeWindow")});
  WriteBundles(content);
  game::AssetBundleManager* bundles = game::AssetBundleManager::Instance();
  bundles->Init();
  bundles->LoadAssetBundle(game::AssetBundleNames::gamedatas);
  bundles->LoadAssetBundle(game::AssetBundleNames::prefabs);
  bundles->LoadAssetBundle(game::AssetBundleNames::sounds);
  game::GameDataManager::Init();
  game::LanguageManager::Instance().Init();
  ASSERT_TRUE(game::CreateUIRoot());
  game::SoundManager::Instance()->Init();

  adLog = {};
  mobile = nullptr;
  video = nullptr;
  bridge = nullptr;
  if (simulated) {
    engine::RunOptions sim;
    sim.ads = "sim";
    engine::InstallAdServices(sim, game::BootNode()->Name());
    ads = game::AdManager::Instance();
    ads->Init();
    return;
  }
  auto fakeMobile = std::make_unique<FakeMobileAds>(adLog);
  auto fakeVideo = std::make_unique<FakeVideoAds>(adLog);
  mobile = fakeMobile.get();
  video = fakeVideo.get();
  engine::AdServices::Install(std::move(fakeMobile), std::move(fakeVideo));
  auto recording = std::make_unique<engine::RecordingBridge>();
  bridge = recording.get();
  engine::NativeBridge::SetCurrent(std::move(recording));
  ads = game::AdManager::Instance();
  ads->Init();
}

void AdManagerTest::TearDown() {
  engine::Platform::Instance().SetInBackground(false);
  engine::Platform::Instance().SetForcedOffline(false);
  Restart();  // the ad manager goes before its services
  engine::ShutdownAdServices();
  engine::AdServices::Install(nullptr, nullptr);
  engine::NativeBridge::SetCurrent(nullptr);
  engine::TweenManager::Instance().KillAll();
  engine::Display::Close();
  GameFixture::TearDown();
}

void AdManagerTest::RunUntil(double realSeconds) {
  while (RealNow() + 1e-9 < realSeconds) Frames(1);
}

double AdManagerTest::RealNow() { return engine::Clock::Instance().UnscaledTime(); }

bool AdManagerTest::IsOpen(game::WindowName name) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  return window && window->GetNode()->ActiveSelf();
}

void AdManagerTest::Close(game::WindowName name) { game::WindowManager::Instance()->CloseWindow(name); }

bool AdManagerTest::Muted() const {
  const auto channels = game::BootNode()->GetComponents<engine::AudioSource>();
  EXPECT_FALSE(channels.empty());
  for (const engine::AudioSource* channel : channels)
    if (!channel->Mute()) return false;
  return !channels.empty();
}

float AdManagerTest::TimeScale() const { return engine::Clock::Instance().TimeScale(); }

std::vector<std::string> AdManagerTest::Notices() const {
  auto* window = game::WindowManager::Instance()->GetWindow<NoticeWindow>(game::WindowName::Window_CW);
  return window ? window->notices : std::vector<std::string>{};
}

void AdManagerTest::SetLevelNow(int level) {
  game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, game::AppConst::KeyLevelNow,
                                          std::to_string(level));
}

}  // namespace adstest
