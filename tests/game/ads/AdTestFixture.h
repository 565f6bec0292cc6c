#pragma once
// A headless run with what the ad manager works with: the real UI root and
// window manager, stand-in pause, result and confirm windows (the confirm
// window publishes its two notices by name and records them), the sound
// channels, fake ad services and a recording native bridge. The ad manager
// is initialised at real time 0.
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "tests/game/ads/FakeAdServices.h"
#include "tests/game/support/UiGameFixture.h"

namespace adstest {

class AdManagerTest : public gametest::UiGameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the UI and the ad manager; SetUp calls it with English. Simulated:
  // the desktop simulators (--ads=sim) instead of the fakes.
  void Start(const std::string& systemLanguage = "en", bool simulated = false);

  // Open by the window's own active flag.
  bool IsOpen(game::WindowName name) const;
  void Close(game::WindowName name);
  // Every sound channel is muted (and there are some).
  bool Muted() const;
  // The confirm window's notices shown so far ("ShowLackNet", "ShowLackAD").
  std::vector<std::string> Notices() const;
  void SetLevelNow(int level);

  game::AdManager* ads = nullptr;
  FakeAdLog adLog;
  FakeMobileAds* mobile = nullptr;            // null when simulated
  FakeVideoAds* video = nullptr;              // null when simulated
  engine::RecordingBridge* bridge = nullptr;  // null when simulated
};

}  // namespace adstest
