#pragma once
// A queue of ad events guarded by its own lock: the services' threads append,
// the main thread drains it once a frame. The drain takes everything queued
// so far under the lock and handles it after releasing the lock, so that a
// handler may call into a service whose thread is waiting to append.
#include <mutex>
#include <vector>

namespace game {

template <class T>
class AdEventQueue {
 public:
  void Enqueue(T event) {
    std::lock_guard lock(m_lock);
    m_events.push_back(event);
  }

  // Hands every event queued before the call to handle, oldest first; events
  // queued meanwhile wait for the next drain.
  template <class Handle>
  void Drain(Handle&& handle) {
    std::vector<T> events;
    {
      std::lock_guard lock(m_lock);
      events.swap(m_events);
    }
    for (const T& event : events) handle(event);
  }

 private:
  std::mutex m_lock;
  std::vector<T> m_events;
};

}  // namespace game
