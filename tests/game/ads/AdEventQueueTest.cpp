// The ad event queues under load: several threads raise events at once while
// the main loop drains; every event is handled once, on the draining thread,
// and each thread's events keep their order. Also built alone under
// ThreadSanitizer (scripts/tsan-ads).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/ads/AdEventQueue.h"
#include "game/ads/AdEvents.h"

namespace game {
namespace {

TEST(AdEventQueueTest, EventsFromManyThreadsAreAllDrainedOnceInTheirOrder) {
  constexpr int kThreads = 6, kPerThread = 2000;
  AdEventQueue<int> queue;  // thread * kPerThread + sequence
  AdEventQueue<MobInfo> mobInfos;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> sdkThreads;
  for (int t = 0; t < kThreads; ++t)
    sdkThreads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        queue.Enqueue(t * kPerThread + i);
        mobInfos.Enqueue(i % 2 ? MobInfo::Reward : MobInfo::RewardLoaded);
      }
      --running;
    });

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> lastSeen(kThreads, -1);
  int handled = 0, rewards = 0, frames = 0;
  bool inOrder = true, onMain = true;
  auto frame = [&] {
    queue.Drain([&](int event) {
      const int t = event / kPerThread, i = event % kPerThread;
      inOrder = inOrder && i == lastSeen[t] + 1;
      lastSeen[t] = i;
      onMain = onMain && std::this_thread::get_id() == mainThread;
      ++handled;
    });
    mobInfos.Drain([&](MobInfo info) { rewards += info == MobInfo::Reward; });
    ++frames;
  };
  while (running > 0) frame();
  for (auto& thread : sdkThreads) thread.join();
  frame();  // what arrived after the last drain

  EXPECT_EQ(handled, kThreads * kPerThread);
  EXPECT_EQ(rewards, kThreads * kPerThread / 2);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(onMain);
  int nothing = 0;
  queue.Drain([&](int) { ++nothing; });
  EXPECT_EQ(nothing, 0);
}

TEST(AdEventQueueTest, AHandlerMayQueueAgainWithoutDeadlockAndItWaitsForTheNextDrain) {
  AdEventQueue<MobInfo> queue;
  queue.Enqueue(MobInfo::RewardClosed);
  std::vector<MobInfo> handled;
  queue.Drain([&](MobInfo info) {
    handled.push_back(info);
    queue.Enqueue(MobInfo::RewardLoaded);  // as a service raising during a reaction
  });
  EXPECT_EQ(handled, std::vector<MobInfo>{MobInfo::RewardClosed});
  queue.Drain([&](MobInfo info) { handled.push_back(info); });
  EXPECT_EQ(handled, (std::vector<MobInfo>{MobInfo::RewardClosed, MobInfo::RewardLoaded}));
}

}  // namespace
}  // namespace game
