// The simulators' worker thread: jobs run there, in due order, and the jobs
// not yet due are dropped when the worker stops.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/ads/AdWorker.h"
#include "tests/engine/ads/AdTestSupport.h"

namespace engine::test {
namespace {

TEST(AdWorkerTest, RunsJobsOnItsOwnThreadInDueOrder) {
  AdWorker worker;
  EventLog log;
  std::atomic<bool> onWorker{true};
  // Posted in reverse: the later due time runs last, equal ones in posting order.
  worker.Post(0.05, log.Note("late"));
  worker.Post(0.0, log.Note("first"));
  worker.Post(0.0, [&] {
    onWorker = onWorker && worker.IsWorkerThread();
    log.Add("second");
  });
  ASSERT_TRUE(log.WaitForCount(3));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"first", "second", "late"}));
  EXPECT_TRUE(log.AllOffThread(std::this_thread::get_id()));
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(worker.IsWorkerThread());
}

TEST(AdWorkerTest, StoppingDropsJobsNotYetDue) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  {
    AdWorker worker;
    worker.Post(3600, [ran] { *ran = true; });
  }  // joins without waiting for the hour
  EXPECT_FALSE(*ran);
}

TEST(AdWorkerTest, JobsPostedFromManyThreadsAllRun) {
  AdWorker worker;
  std::atomic<int> count{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 250; ++i) worker.Post(0, [&] { ++count; });
    });
  for (auto& p : posters) p.join();
  EXPECT_TRUE(WaitFor([&] { return count == 1000; }));
}

}  // namespace
}  // namespace engine::test
