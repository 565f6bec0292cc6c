#include "tests/game/ads/AdTestFixture.h"

#include "engine/ads/AdServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "game/ads/DeploymentSettings.h"
#include "game/core/AppConst.h"
#include "game/core/BootNode.h"
#include "game/data/GameDataManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"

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

// The type is given as a string in the template, so it must match the name the window class was
// defined under.
std::string WindowTemplate(const char* name, const char* type) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": ")" + type +
         R"(", "fields": {"m_Depth": 2}}]})";
}

}  // namespace

void AdManagerTest::SetUp() {
  UiGameFixture::SetUp();
  // Called for the side effect: the first call defines the type, which has to happen before a
  // template naming it is turned into a window.
  PlainWindow::StaticType();
  NoticeWindow::StaticType();
  Start();
}

// A test may call this again after SetUp to get another system language or the simulated services,
// as it restarts the game and clears what the earlier run left behind.
void AdManagerTest::Start(const std::string& systemLanguage, bool simulated) {
  UsePlatform(systemLanguage);
  Restart();
  game::DeploymentSettings::Reload();
  const engine::RunOptions desktopWindow;  // the desktop window's default size
  OpenStage(desktopWindow.windowWidth, desktopWindow.windowHeight);
  gametest::TestContent content = gametest::TestContent::Default();
  content.AddShippedTemplate("UIRoot");
  content.AddTemplate("Window_Pause", WindowTemplate("Window_Pause", "AdTestPlainWindow"));
  content.AddTemplate("Window_Result", WindowTemplate("Window_Result", "AdTestPlainWindow"));
  content.AddTemplate("Window_CW", WindowTemplate("Window_CW", "AdTestNoticeWindow"));
  OpenBundles(content, gametest::kUiBundles);
  LoadData();
  // A failed ASSERT returns from Start only, before the manager is set. Within SetUp it also makes
  // gtest skip the test body.
  ASSERT_TRUE(game::CreateUIRoot());
  game::SoundManager::Instance()->Init();

  adLog = {};
  // Cleared first because the simulated branch returns early and would otherwise keep pointers
  // from an earlier run.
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
  // Taken before the moves below hand ownership to the installed services, so these pointers are
  // valid only while those services stay installed.
  mobile = fakeMobile.get();
  video = fakeVideo.get();
  engine::AdServices::Install(std::move(fakeMobile), std::move(fakeVideo));
  bridge = UseRecordingBridge();
  ads = game::AdManager::Instance();
  ads->Init();
}

void AdManagerTest::TearDown() {
  // Both flags live on the shared platform object and would carry over into the next test.
  engine::Platform::Instance().SetInBackground(false);
  engine::Platform::Instance().SetForcedOffline(false);
  Restart();  // the ad manager goes before its services
  engine::ShutdownAdServices();
  engine::AdServices::Install(nullptr, nullptr);
  UiGameFixture::TearDown();
}

bool AdManagerTest::IsOpen(game::WindowName name) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  // A window that was never created gives null, and a closed one may still exist but inactive.
  // Both count as not open.
  return window && window->GetNode()->ActiveSelf();
}

void AdManagerTest::Close(game::WindowName name) { game::WindowManager::Instance()->CloseWindow(name); }

bool AdManagerTest::Muted() const {
  const auto channels = game::BootNode()->GetComponents<engine::AudioSource>();
  EXPECT_FALSE(channels.empty());
  // Muted means every channel on the boot node is muted, so a single audible one is enough for
  // false.
  for (const engine::AudioSource* channel : channels)
    if (!channel->Mute()) return false;
  // Without this check an empty channel list would pass as muted.
  return !channels.empty();
}

std::vector<std::string> AdManagerTest::Notices() const {
  const auto* window = Window<NoticeWindow>(game::WindowName::Window_CW);
  // An absent confirm window gives an empty list, the same as one that has shown no notice.
  return window ? window->notices : std::vector<std::string>{};
}

void AdManagerTest::SetLevelNow(int level) {
  game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, game::AppConst::KeyLevelNow,
                                          std::to_string(level));
}

}  // namespace adstest
