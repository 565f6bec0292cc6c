#include "engine/ads/AdWorker.h"

namespace engine {

AdWorker::AdWorker() : m_thread([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(m_lock);
    m_stopping = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void AdWorker::Post(double delaySeconds, Job job) {
  const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(m_lock);
    m_jobs.push({Clock::now() + (delay.count() > 0 ? delay : Clock::duration::zero()), m_nextOrder++, std::move(job)});
  }
  m_wake.notify_all();
}

void AdWorker::Run() {
  std::unique_lock lock(m_lock);
  while (!m_stopping) {
    if (m_jobs.empty()) {
      m_wake.wait(lock);
      continue;
    }
    // A copy: the queue may grow (and move its entries) while we wait.
    const Clock::time_point due = m_jobs.top().due;
    if (Clock::now() < due) {
      m_wake.wait_until(lock, due);
      continue;
    }
    Job job = std::move(const_cast<Entry&>(m_jobs.top()).job);
    m_jobs.pop();
    // Jobs raise listener events, which may post further jobs.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace engine
