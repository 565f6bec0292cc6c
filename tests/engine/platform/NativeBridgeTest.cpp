/*
 * Exercises both directions of the native bridge. Incoming messages name a node and a handler, may
 * be sent from another thread, and wait in a queue until DeliverMessages runs them on the calling
 * thread. Outgoing calls go through the current bridge, which a test can replace with one that
 * records calls and returns prepared answers.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopBridge.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/RecordingBridge.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Receives the native ad network's messages, as the ad manager does.
class AdListener : public Component {
 public:
  // The function-local static registers the type once, on the first call. Handler ties the string
  // that a message carries to the member function, so the text here must match the name given to
  // SendMessage.
  static const TypeInfo& StaticType() {
    static const TypeInfo& t = TypeRegistry::Define<AdListener>("BridgeTestAdListener")
                                   .Handler("OnVideoStart", &AdListener::OnVideoStart)
                                   .Build();
    return t;
  }
  const TypeInfo* Type() const override { return &StaticType(); }
  void OnVideoStart(const std::string& codeId) {
    received.push_back(codeId);
    threads.push_back(std::this_thread::get_id());
    frames.push_back(Clock::Instance().FrameCount());
  }
  std::vector<std::string> received;
  std::vector<std::thread::id> threads;
  std::vector<uint64_t> frames;
};

TEST(NativeBridgeTest, MessageFromAWorkerIsDeliveredOnTheMainThreadNextFrame) {
  World world;
  Node* boot = Node::Create("GameManager");
  AdListener* listener = boot->AddComponent<AdListener>();
  FrameLoop& loop = FrameLoop::Instance();
  // The frame loop outlives this test, so the hook id is kept for removing the callback again.
  const int hook = loop.Add(Phase::PlatformMessages, NativeBridge::DeliverMessages);
  loop.RunFrame(Clock::kFixedStep);
  // Read after the first frame has finished: if that was frame n, the message sent below has to
  // arrive in frame n + 1.
  const uint64_t sentDuring = Clock::Instance().FrameCount();

  std::thread worker([] { NativeBridge::SendMessage("GameManager", "OnVideoStart", "code-7"); });
  // Joining first means the send has completed, so an empty list shows that the message was
  // queued, not that the worker was late.
  worker.join();
  EXPECT_TRUE(listener->received.empty());  // nothing acts off the main thread

  loop.RunFrame(Clock::kFixedStep);
  loop.Remove(hook);
  ASSERT_EQ(listener->received, std::vector<std::string>{"code-7"});
  EXPECT_EQ(listener->threads[0], std::this_thread::get_id());
  EXPECT_EQ(listener->frames[0], sentDuring + 1);
  EXPECT_EQ(NativeBridge::PendingMessageCount(), 0u);
}

TEST(NativeBridgeTest, MessageWithoutReceiverIsLoggedAndDropped) {
  World world;
  Node::Create("Other")->AddComponent<AdListener>();
  const testsupport::LogCapture log;
  NativeBridge::SendMessage("GameManager", "OnVideoStart", "x");  // no such node
  NativeBridge::SendMessage("Other", "OnNothing", "x");           // no such handler
  NativeBridge::DeliverMessages();
  // One error for the missing node and one for the missing handler; both messages had to be taken
  // from the queue to produce them.
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(NativeBridgeTest, RecordingBridgeTakesOverAndTheStandInAnswersFalse) {
  auto recording = std::make_unique<RecordingBridge>();
  // The reference is taken before the move below, which leaves the unique_ptr empty.
  RecordingBridge& fake = *recording;
  fake.SetResult("ShowBanner", true);
  NativeBridge::SetCurrent(std::move(recording));
  NativeBridge::Current().CallStatic("Share", {std::string(), std::string(), std::string("/data/ScreenShot.jpg")});
  EXPECT_TRUE(NativeBridge::Current().CallActivityBool("ShowBanner", {std::string("med")}));
  // No result was set for this method, so the answer is false, yet the call is still recorded and
  // counts as the third.
  EXPECT_FALSE(NativeBridge::Current().CallActivityBool("ShowRewardVideo", {std::string("rv")}));
  ASSERT_EQ(fake.Calls().size(), 3u);
  EXPECT_TRUE(fake.Calls()[0].isStatic);
  EXPECT_EQ(std::get<std::string>(fake.Calls()[0].args[2]), "/data/ScreenShot.jpg");
  NativeBridge::SetCurrent(nullptr);

  Log::SetQuiet(true);
  DesktopBridge standIn(true);
  for (const char* method : {"ShowBanner", "ShowRewardVideo", "ShowInterVideo"})
    EXPECT_FALSE(standIn.CallActivityBool(method, {std::string("id")})) << method;
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine
