// The native network's desktop stand-in answers the network's activity
// methods with the simulator, sends its three messages back to the receiver
// node, and hands every other call to the bridge it wraps.
#include <gtest/gtest.h>

#include "engine/ads/SimulatedAdActivity.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/RecordingBridge.h"
#include "tests/engine/ads/AdTestSupport.h"

namespace engine::test {
namespace {

// Stands in for the game's receiver. Messages find their method by the name registered here, and
// each adds a line to got, which therefore keeps the order of delivery.
class MessageSink : public Component {
 public:
  static const TypeInfo& StaticType() {
    // The static reference makes the registration run once, on first use.
    static const TypeInfo& t = TypeRegistry::Define<MessageSink>("AdMessageSink")
                                   .Handler("OnByteDanceVideoStart", &MessageSink::Start)
                                   .Handler("OnByteDanceVideoClose", &MessageSink::Close)
                                   .Handler("OnByteDanceReward", &MessageSink::Reward)
                                   .Build();
    return t;
  }
  const TypeInfo* Type() const override { return &StaticType(); }
  void Start(const std::string& id) { got.push_back("start " + id); }
  void Close(const std::string& id) { got.push_back("close " + id); }
  void Reward(const std::string& id) { got.push_back("reward " + id); }
  std::vector<std::string> got;
};

// Wires the activity to a recording presenter and a recording bridge. The activity takes both
// over, and the raw pointers kept beside it are valid as long as it lives. The world is declared
// first, so it exists before the receiver node is made and outlives the activity.
class SimulatedAdActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdSimulatorSettings settings;
    settings.mode = AdMode::Simulated;
    settings.loadDelaySeconds = 0.01;
    // Has to equal the name of the node created below, which is how the messages find it.
    settings.messageReceiver = "Receiver";
    auto owned = std::make_unique<RecordingPresenter>();
    presenter = owned.get();
    auto inner = std::make_unique<RecordingBridge>();
    recording = inner.get();
    activity = std::make_unique<SimulatedAdActivity>(std::make_shared<AdSimulator>(settings, std::move(owned)),
                                                     std::move(inner));
    sink = Node::Create("Receiver")->AddComponent<MessageSink>();
  }
  // Delivers the messages sent so far, as the frame loop does.
  std::vector<std::string> Delivered(size_t expected) {
    // The count covers messages still waiting, not those delivered earlier, while the result is
    // everything received so far. Delivered(2) after Delivered(1) thus returns three entries.
    EXPECT_TRUE(WaitFor([&] { return NativeBridge::PendingMessageCount() >= expected; }));
    NativeBridge::DeliverMessages();
    return sink->got;
  }
  // Repeats the show call until it succeeds, because the load ends on the worker thread. The call
  // that returns true has already put the ad up, so a test must not show it again.
  bool WaitUntilShown(const std::string& method) {
    return WaitFor([&] { return activity->CallActivityBool(method, {std::string("7")}); });
  }

  World world;
  RecordingPresenter* presenter = nullptr;
  RecordingBridge* recording = nullptr;
  std::unique_ptr<SimulatedAdActivity> activity;
  MessageSink* sink = nullptr;
};

TEST_F(SimulatedAdActivityTest, RewardedVideoSendsStartRewardAndCloseToTheReceiver) {
  // Before Init and a load there is nothing to show, and the call says so by returning false.
  EXPECT_FALSE(activity->CallActivityBool("ShowRewardVideo", {std::string("7")}));
  activity->CallActivity("Init", {std::string("1"), std::string("Game_android"), false});
  activity->CallActivity("LoadRewardVideoAd", {std::string("7"), 1});
  ASSERT_TRUE(WaitUntilShown("ShowRewardVideo"));
  ASSERT_TRUE(presenter->fullScreen);
  EXPECT_EQ(presenter->fullScreen->ad.network, "Native network");
  EXPECT_EQ(Delivered(1), std::vector<std::string>{"start 7"});
  // Marks the video as watched, which Close then passes on; the reward depends on it and arrives
  // before the close message.
  presenter->FinishCountdown();
  presenter->Close();
  EXPECT_EQ(Delivered(2), (std::vector<std::string>{"start 7", "reward 7", "close 7"}));
  // The network's own methods were all answered by the simulator, so none reached the wrapped
  // bridge.
  EXPECT_TRUE(recording->Calls().empty());
}

TEST_F(SimulatedAdActivityTest, BannerShowsOnceLoadedAndOtherCallsGoToTheWrappedBridge) {
  activity->CallActivity("Init", {std::string("1"), std::string("Game_android"), false});
  activity->CallActivity("LoadBanner", {std::string("9"), 300, 250, 0, 0});
  ASSERT_TRUE(WaitUntilShown("ShowBanner"));
  EXPECT_EQ(presenter->banners.size(), 1u);
  activity->CallActivity("HideBanner", {std::string("9")});
  EXPECT_TRUE(presenter->banners.empty());

  activity->CallStatic("Shake", {});
  activity->CallActivity("SomethingElse", {1});
  // Exactly these two: Init and the banner calls above were not passed on.
  ASSERT_EQ(recording->Calls().size(), 2u);
  EXPECT_TRUE(recording->Calls()[0].isStatic);
  EXPECT_EQ(recording->Calls()[1].method, "SomethingElse");
}

}  // namespace
}  // namespace engine::test
