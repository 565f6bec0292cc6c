// The sample ads on screen: a banner is a 300 × 250 point rectangle in the
// middle that takes only the touches on it; a full-screen ad takes every
// touch, stays above roots made after it, closes with its close button
// through the real input path, and counts a rewarded video down in real time
// while the game's time stands still.
#include <gtest/gtest.h>

#include "engine/ads/SampleAdOverlay.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

class SampleAdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInput();
    Input::Reset();
    EventSystem::Instance().Reset();
    Log::SetQuiet(true);
    // The game below: one full-screen button.
    Image* game = scene.AddImage("Game", {0.2f, 0.6f, 0.2f, 1}, {450, 800});
    game->GetNode()->AddComponent<Button>()->AddListener([this] { ++gameTaps; });
  }
  void TearDown() override {
    Clock::Instance().SetTimeScale(1);
    Input::Reset();
    EventSystem::Instance().Reset();
    Log::SetQuiet(false);
  }
  void Frame() { FrameLoop::Instance().RunFrame(Clock::kFixedStep); }
  void Tap(Vec2 screen) {
    Input::Press(screen);
    Frame();
    Input::Release(screen);
    Frame();
  }
  static Vec2 ScreenOf(const Node* node) { return WorldToScreen(node->WorldPosition()); }
  // The node's rectangle in screen pixels.
  static Vec2 ScreenSize(const Node* node) {
    return WorldToScreen(node->LocalToWorldPoint({node->Size().x / 2, node->Size().y / 2, 0})) -
           WorldToScreen(node->LocalToWorldPoint({-node->Size().x / 2, -node->Size().y / 2, 0}));
  }

  OffscreenScene scene{450, 800};
  SampleAdOverlay overlay;
  int gameTaps = 0;
};

TEST_F(SampleAdOverlayTest, BannerIsAMediumRectangleInTheMiddleThatTakesOnlyItsOwnTouches) {
  overlay.ShowBanner("b", {"Mobile ads", "Banner", "unit"});
  Frame();
  const Node* banner = SampleAdOverlay::Find()->BannerNode("b");
  ASSERT_TRUE(banner);
  const float pointsToPixels = 450 / SampleAdLayer::kPhoneWidthPoints;
  const Vec2 size = ScreenSize(banner);
  EXPECT_NEAR(size.x, 300 * pointsToPixels, 0.01);
  EXPECT_NEAR(size.y, 250 * pointsToPixels, 0.01);
  EXPECT_NEAR(ScreenOf(banner).x, 225, 0.01);
  EXPECT_NEAR(ScreenOf(banner).y, 400, 0.01);

  Tap({225, 400});
  EXPECT_EQ(gameTaps, 0);
  Tap({225, 50});
  EXPECT_EQ(gameTaps, 1);
  overlay.HideBanner("b");
  Tap({225, 400});
  EXPECT_EQ(gameTaps, 2);
}

TEST_F(SampleAdOverlayTest, FullScreenAdTakesEveryTouchAndClosesWithItsButton) {
  std::vector<bool> closes;
  ASSERT_TRUE(
      overlay.ShowFullScreen({{"Mobile ads", "Interstitial", ""}, 0, {}, [&](bool w) { closes.push_back(w); }}));
  EXPECT_FALSE(overlay.ShowFullScreen({{"Video ads", "Video", ""}, 0, {}, {}})) << "one at a time";
  Node::Create("MadeLater");  // a root made after the ad does not cover it
  Frame();
  SampleAdLayer* layer = SampleAdOverlay::Find();
  EXPECT_EQ(World::Current().Roots().back().get(), layer->GetNode());

  Tap({225, 400});
  Tap({20, 20});
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(closes.empty());
  Tap(ScreenOf(layer->FullScreenNode()->FindChild("Close")));
  EXPECT_EQ(closes, std::vector<bool>{true}) << "no countdown: closing is never early";
  EXPECT_FALSE(layer->IsShowingFullScreen());
  Tap({225, 400});
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(SampleAdOverlayTest, RewardedCountdownRunsInRealTimeAndAnEarlyCloseIsNotWatched) {
  struct Case {
    const char* name;
    int framesBeforeClose;
    bool watched;
  };
  const Case cases[] = {{"closed early", 60, false}, {"watched", 125, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int finished = 0;
    std::vector<bool> closes;
    overlay.ShowFullScreen(
        {{"Mobile ads", "Rewarded video", ""}, 2.0, [&] { ++finished; }, [&](bool w) { closes.push_back(w); }});
    Clock::Instance().SetTimeScale(0);  // the game pauses around a show
    for (int i = 0; i < c.framesBeforeClose; ++i) Frame();
    EXPECT_EQ(finished, c.watched ? 1 : 0);
    SampleAdOverlay::Find()->CloseFullScreen();
    EXPECT_EQ(closes, std::vector<bool>{c.watched});
    Clock::Instance().SetTimeScale(1);
  }
}

}  // namespace
}  // namespace engine::test
