/*
 * Runs callbacks inside engine tasks owned by this component. The public calls wrap the callback
 * in a RunAfter or RunRepeat coroutine and pass it to Schedule, which starts it and keeps its
 * handle in m_TaskDic if it has a key. A coroutine that reaches its end drops that entry through
 * Unregister; Remove cancels the task first.
 */
#include "game/services/ScheduleManager.h"

#include "game/core/BootNode.h"

namespace game {

ScheduleManager* ScheduleManager::Instance() { return AttachedSingleton<ScheduleManager>(); }

void ScheduleManager::DelayFrame(Action callBack, const std::string& key) {
  Schedule(RunAfter(engine::NextFrame(), std::move(callBack), key), key);
}

void ScheduleManager::DelayTime(float delayTime, Action callBack, const std::string& key) {
  Schedule(RunAfter(engine::Seconds(delayTime), std::move(callBack), key), key);
}

void ScheduleManager::DelayRealTime(float delayRealTime, Action callBack, const std::string& key) {
  Schedule(RunAfter(engine::RealSeconds(delayRealTime), std::move(callBack), key), key);
}

void ScheduleManager::Repeat(float interval, int times, Action callBack, Action finishCallBack,
                             const std::string& key) {
  Schedule(RunRepeat(interval, times, std::move(callBack), std::move(finishCallBack), key), key);
}

void ScheduleManager::Schedule(engine::Task task, const std::string& key) {
  // The earlier task of the key leaves the map before the new one starts, so
  // that a task finishing inside its own start (a Repeat of 0 times) cannot
  // unregister it without stopping it.
  engine::TaskHandle earlier;
  if (!key.empty()) {
    if (auto it = m_TaskDic.find(key); it != m_TaskDic.end()) {
      earlier = it->second;
      m_TaskDic.erase(it);
    }
  }
  // A Repeat makes its first call inside this start, so that callback may itself schedule or
  // remove tasks before the new handle is stored.
  const engine::TaskHandle started = engine::StartTask(*this, std::move(task));
  if (key.empty()) return;
  earlier.Cancel();
  Remove(key);  // whatever the first call registered under the key meanwhile
  // A task that is already over gets no entry, as nothing would be left to take it out.
  if (started.IsRunning()) m_TaskDic.emplace(key, started);
}

void ScheduleManager::Unregister(const std::string& key) {
  if (!key.empty()) m_TaskDic.erase(key);
}

// The key comes by value so that the coroutine keeps its own copy; the caller's string may be gone
// when the wait ends.
engine::Task ScheduleManager::RunAfter(engine::WaitAwaiter wait, Action callBack, std::string key) {
  co_await std::move(wait);
  if (callBack) callBack();
  Unregister(key);
}

engine::Task ScheduleManager::RunRepeat(float interval, int times, Action callBack, Action finishCallBack,
                                        std::string key) {
  for (int i = 0; i < times; ++i) {
    if (callBack) callBack();
    co_await engine::Seconds(interval);
  }
  // The entry goes before the last callback, so a task that finishCallBack schedules under the
  // same key keeps its own entry.
  Unregister(key);
  if (finishCallBack) finishCallBack();
}

void ScheduleManager::Remove(const std::string& key) {
  auto it = m_TaskDic.find(key);
  if (it == m_TaskDic.end()) return;
  it->second.Cancel();
  m_TaskDic.erase(it);
}

void ScheduleManager::RemoveAll() {
  engine::StopTasks(*this);
  m_TaskDic.clear();
}

}  // namespace game
