#pragma once
// One simulated ad's link to its event handlers, shared by the ad object and
// the jobs it posts. Events are raised on the worker thread under the
// channel's lock, so once Detach returns no handler runs again (the ad's owner
// may be gone). The loaded flag is read on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/ads/AdWorker.h"

namespace engine {

// Decides each load's outcome (worker thread): an error text, or none when filled.
using LoadOutcome = std::function<std::optional<std::string>()>;

template <class Events>
class AdChannel : public std::enable_shared_from_this<AdChannel<Events>> {
 public:
  AdChannel(std::weak_ptr<AdWorker> worker, Events events) : m_worker(std::move(worker)), m_events(std::move(events)) {}

  void SetEvents(Events events) {
    std::lock_guard lock(m_lock);
    m_events = std::move(events);
  }
  void Detach() {
    std::lock_guard lock(m_lock);
    m_attached = false;
  }

  // Posts a load; its outcome arrives after the delay through the handlers
  // picked by `loaded` or `failed`. A load while one runs is ignored.
  template <class Loaded, class Failed>
  void Load(double delaySeconds, LoadOutcome outcome, Loaded loaded, Failed failed) {
    const std::shared_ptr<AdWorker> worker = m_worker.lock();
    if (!worker || m_loading.exchange(true)) return;
    m_loaded = false;
    worker->Post(delaySeconds, [self = this->shared_from_this(), outcome, loaded, failed] {
      const std::optional<std::string> error = outcome();
      self->m_loaded = !error;
      self->m_loading = false;
      if (error)
        self->Call([&](const Events& e) { failed(e, *error); });
      else
        self->Call(loaded);
    });
  }

  bool IsLoaded() const { return m_loaded; }
  // Takes the loaded ad for a show; false when there is none.
  bool TakeLoaded() { return m_loaded.exchange(false); }

  // Raises an event from the worker thread as soon as it can.
  template <class Fn>
  void Raise(Fn fn) {
    if (const std::shared_ptr<AdWorker> worker = m_worker.lock())
      worker->Post(0, [self = this->shared_from_this(), fn] { self->Call(fn); });
  }

 private:
  template <class Fn>
  void Call(const Fn& fn) {
    std::lock_guard lock(m_lock);
    if (m_attached) fn(m_events);
  }

  std::weak_ptr<AdWorker> m_worker;
  std::mutex m_lock;
  Events m_events;
  bool m_attached = true;
  std::atomic<bool> m_loading{false}, m_loaded{false};
};

// Calls a handler member if it is set.
template <class Fn, class... Args>
void Fire(const Fn& handler, Args&&... args) {
  if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace engine
