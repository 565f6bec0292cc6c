#pragma once
// Tasks are C++20 coroutines owned by a component:
//
//   Task Blink(Image* img) { while (true) { co_await Seconds(0.5f); ... } }
//   TaskHandle h = StartTask(*this, Blink(image));
//
// A started task runs until its first wait inside StartTask. It stops, and its
// frame is destroyed safely, when its owner is disabled or destroyed or when
// it is cancelled; a stopped task never runs its continuation.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Component;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> predicate;
};

class Task {
 public:
  struct promise_type {
    WaitRequest wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : m_handle(h) {}
  Task(Task&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
  Task& operator=(Task&& o) noexcept;
  ~Task();
  Handle Release() {
    Handle h = m_handle;
    m_handle = {};
    return h;
  }

 private:
  Handle m_handle;
};

// Awaitables.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
// Game-time seconds; a wait of 0 s lasts until the next frame.
inline WaitAwaiter Seconds(double s) { return {{WaitKind::GameTime, s, {}}}; }
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealTime, s, {}}}; }
// Checked once per frame from the next frame on.
inline WaitAwaiter Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0, std::move(predicate)}}; }

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(uint64_t id) : m_id(id) {}
  bool IsRunning() const;
  void Cancel() const;
  uint64_t Id() const { return m_id; }

 private:
  uint64_t m_id = 0;
};

// Starts task owned by owner; runs it to its first wait now.
TaskHandle StartTask(Component& owner, Task task);
// Cancels every task owned by owner.
void StopTasks(const Component& owner);

class TaskScheduler {
 public:
  static TaskScheduler& Instance();
  TaskHandle Start(Component& owner, Task task);
  void Cancel(uint64_t id);
  void CancelOwner(ObjectId owner);
  bool IsRunning(uint64_t id) const;
  // Resumes every task whose wait is over (frame phase "Tasks").
  void Step();
  size_t Count() const;
  void Clear();

 private:
  struct Entry;
  void Resume(Entry& e);
  std::vector<std::unique_ptr<Entry>> m_tasks;
  uint64_t m_nextId = 1;
};

}  // namespace engine
