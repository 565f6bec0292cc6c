// Vibration and sharing through the native bridge, and pinning a node to its
// world position.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/NativeBridge.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/tween/Tweens.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/services/MyUtility.h"
#include "game/services/WorldPosStay.h"
#include "tests/game/ui/UiTestFixture.h"

namespace game {
namespace {

// Puts a recording bridge in place of the native one, so the tests can read which calls would have
// reached the device.
class DeviceUtilitiesTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto recording = std::make_unique<engine::RecordingBridge>();
    // A borrowed pointer, taken before the move hands the bridge over; it is good only until
    // TearDown replaces the bridge.
    bridge = recording.get();
    engine::NativeBridge::SetCurrent(std::move(recording));
    // The shake switch is kept in this data, so it is set up before a test stores or removes the
    // key.
    GameDataManager::InitSerializeData(AppConst::GameGlobalFile);
  }
  void TearDown() override {
    engine::NativeBridge::SetCurrent(nullptr);
    UiTest::TearDown();
  }
  engine::RecordingBridge* bridge = nullptr;
};

TEST_F(DeviceUtilitiesTest, ShakeVibratesUnlessThePlayerSwitchedItOff) {
  struct Case {
    const char* stored;  // nullptr: the key is missing
    size_t vibrations;
  };
  // Only a missing key or exactly "True" vibrates; other spellings and garbage count as off.
  const Case cases[] = {{nullptr, 1}, {"True", 1}, {"False", 0}, {"false", 0}, {"garbage", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    // Drops the calls of the previous case, so the count belongs to this one alone.
    bridge->Clear();
    if (c.stored)
      GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyShake, c.stored);
    else
      GameDataManager::RemoveSerializeData(AppConst::GameGlobalFile, AppConst::KeyShake);
    MyUtility::Shake(7);
    EXPECT_EQ(bridge->CountOf("Shake"), c.vibrations);
    // The 7 given to Shake does not reach the bridge: the recorded call carries no arguments.
    for (const auto& call : bridge->Calls()) EXPECT_TRUE(call.isStatic && call.args.empty());
  }
}

TEST_F(DeviceUtilitiesTest, ShareHandsTheScreenshotOfThePersistentFolderToTheHelper) {
  MyUtility::Share();
  // ASSERT rather than EXPECT, since the first call is indexed next.
  ASSERT_EQ(bridge->Calls().size(), 1u);
  const auto& call = bridge->Calls()[0];
  EXPECT_TRUE(call.isStatic);
  EXPECT_EQ(call.method, "Share");
  const engine::BridgeArgs expected{std::string(), std::string(), DataFile("ScreenShot.jpg").string()};
  EXPECT_EQ(call.args, expected);
  EXPECT_EQ(MyUtility::ScreenScale(), 1.0f);
}

TEST_F(DeviceUtilitiesTest, APinnedNodeStaysStillWhileItsParentMoves) {
  engine::Node* parent = engine::Node::Create("Car");
  parent->SetLocalPosition({50, 20, 0});
  engine::Node* pinned = engine::Node::Create("Sign", parent);
  pinned->SetLocalPosition({10, 30, 0});
  pinned->AddComponent<WorldPosStay>();
  Frames(1);
  const engine::Vec3 start = pinned->WorldPosition();
  // Parent plus child: 50 + 10 and 20 + 30.
  EXPECT_EQ(start, engine::Vec3(60, 50, 0));

  engine::DoLocalMoveX(parent, -50, 1).SetEase(engine::Ease::Linear);  // 100 units to the left
  // The tween takes 1 s, or 60 frames; the other ten check that the node also stays put once the
  // parent rests.
  for (int frame = 0; frame < 70; ++frame) {
    Frames(1);
    ASSERT_NEAR(pinned->WorldPosition().x, start.x, 1e-4) << "moved in frame " << frame;
    ASSERT_NEAR(pinned->WorldPosition().y, start.y, 1e-4) << "moved in frame " << frame;
  }
  EXPECT_EQ(parent->LocalPosition().x, -50);
  // The local position makes up for the parent's whole move: 60 - (-50) = 110.
  EXPECT_NEAR(pinned->LocalPosition().x, 110, 1e-4);
}

}  // namespace
}  // namespace game
