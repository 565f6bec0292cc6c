/*
 * Runs coroutines that suspend with a wait request and are picked up again by Step. Start takes
 * the coroutine frame over from the Task and runs it to its first wait; Resume then reads the
 * request from the promise and works out when to go on. Cancelling only sets a flag, so a task can
 * cancel itself while it runs, and Step destroys the frame afterwards.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

struct TaskScheduler::Entry {
  uint64_t id;
  ObjectId owner;
  Task::Handle coroutine;
  double wakeAt = 0;        // game or real time, by the wait kind
  uint64_t readyFrame = 0;  // waits never end in the frame they began
  bool cancelled = false;
  bool running = false;
};

// Returning from here lets the coroutine reach its final suspend point, so Resume finds it done.
void Task::promise_type::unhandled_exception() { Log::Exception("A task threw an exception; the task is stopped"); }

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = o.m_handle;
    o.m_handle = {};
  }
  return *this;
}

Task::~Task() {
  if (m_handle) m_handle.destroy();
}

// The handle holds just an id, so once the entry is erased the search finds nothing and reports
// false.
bool TaskHandle::IsRunning() const { return TaskScheduler::Instance().IsRunning(m_id); }
void TaskHandle::Cancel() const { TaskScheduler::Instance().Cancel(m_id); }

TaskHandle StartTask(Component& owner, Task task) { return TaskScheduler::Instance().Start(owner, std::move(task)); }
void StopTasks(const Component& owner) { TaskScheduler::Instance().CancelOwner(owner.Id()); }

TaskScheduler& TaskScheduler::Instance() {
  static TaskScheduler scheduler;
  return scheduler;
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
  // Release empties the Task, so its destructor leaves the frame alone. From here on the frame
  // must be either stored or destroyed.
  Task::Handle h = task.Release();
  if (!h) return {};
  if (!owner.IsActiveAndEnabled()) {
    h.destroy();  // a task of an inactive component never starts
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = m_nextId++;
  entry->owner = owner.Id();
  entry->coroutine = h;
  Entry& e = *entry;
  m_tasks.push_back(std::move(entry));
  const uint64_t id = e.id;
  // Runs to its first wait now; the entry may be cancelled from inside.
  auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [id](auto& p) { return p->id == id; });
  Resume(**it);
  return TaskHandle(id);
}

void TaskScheduler::Resume(Entry& e) {
  const Clock& clock = Clock::Instance();
  e.running = true;
  e.coroutine.resume();
  e.running = false;
  // A finished coroutine stays suspended at its end; the flag hands its frame to the sweep in
  // Step.
  if (e.coroutine.done()) {
    e.cancelled = true;
    return;
  }
  WaitRequest& w = e.coroutine.promise().wait;
  // A 0.5 s wait begun in frame 10 at time 2.0 gets readyFrame 11 and wakeAt 2.5, and both must be
  // reached.
  e.readyFrame = clock.FrameCount() + 1;
  if (w.kind == WaitKind::GameTime) e.wakeAt = clock.Time() + w.seconds;
  if (w.kind == WaitKind::RealTime) e.wakeAt = clock.UnscaledTime() + w.seconds;
}

void TaskScheduler::Cancel(uint64_t id) {
  for (auto& e : m_tasks)
    if (e->id == id) e->cancelled = true;
}

void TaskScheduler::CancelOwner(ObjectId owner) {
  for (auto& e : m_tasks)
    if (e->owner == owner) e->cancelled = true;
}

bool TaskScheduler::IsRunning(uint64_t id) const {
  for (const auto& e : m_tasks)
    if (e->id == id) return !e->cancelled;
  return false;
}

size_t TaskScheduler::Count() const {
  return std::count_if(m_tasks.begin(), m_tasks.end(), [](auto& e) { return !e->cancelled; });
}

void TaskScheduler::Step() {
  const Clock& clock = Clock::Instance();
  const size_t count = m_tasks.size();  // tasks started during the step wait a frame
  for (size_t i = 0; i < count; ++i) {
    Entry* e = m_tasks[i].get();
    if (e->cancelled || e->running || clock.FrameCount() < e->readyFrame) continue;
    // The owner is held by id, so a destroyed owner shows up here as null.
    if (!ObjectTable::Resolve(e->owner)) {
      e->cancelled = true;
      continue;
    }
    WaitRequest& w = e->coroutine.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = true; break;
      // The small margin absorbs rounding, so a wait does not slip a frame.
      case WaitKind::GameTime: ready = clock.Time() + 1e-6 >= e->wakeAt; break;
      case WaitKind::RealTime: ready = clock.UnscaledTime() + 1e-6 >= e->wakeAt; break;
      case WaitKind::Until: ready = w.predicate && w.predicate(); break;
    }
    // The predicate may have cancelled this very task, so the flag is read again.
    if (ready && !e->cancelled) Resume(*e);
  }
  // Free finished and cancelled frames; never one that is running now.
  for (auto it = m_tasks.begin(); it != m_tasks.end();) {
    if ((*it)->cancelled && !(*it)->running) {
      (*it)->coroutine.destroy();
      it = m_tasks.erase(it);
    } else {
      ++it;
    }
  }
}

void TaskScheduler::Clear() {
  for (auto& e : m_tasks)
    if (!e->running) e->coroutine.destroy();
  m_tasks.clear();
}

}  // namespace engine
