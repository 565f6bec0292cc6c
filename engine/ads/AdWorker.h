#pragma once
// The simulated ad services' own thread, standing in for the threads real ad
// SDKs report on: jobs run there in due order, each after its delay of real
// time. Destroying the worker drops the jobs not yet due and joins the thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine {

class AdWorker {
 public:
  using Job = std::function<void()>;

  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void Post(double delaySeconds, Job job);
  // True when called from the worker's thread.
  bool IsWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Clock::time_point due;
    uint64_t order;  // equal due times run in the order posted
    Job job;
    bool operator>(const Entry& other) const { return due != other.due ? due > other.due : order > other.order; }
  };
  void Run();

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> m_jobs;
  uint64_t m_nextOrder = 0;
  bool m_stopping = false;
  std::thread m_thread;  // last: starts once the rest exists
};

}  // namespace engine
