#pragma once
// Runs callbacks later: on the next frame, after game-time or real-time
// seconds, or repeatedly. A task may carry a key: scheduling under a key in
// use stops the earlier task of that key, and the key lets a caller cancel
// its task. A component singleton on the boot node; its tasks are engine
// tasks owned by it.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace game {

class ScheduleManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  static ScheduleManager* Instance();

  void DelayFrame(Action callBack, const std::string& key = {});
  void DelayTime(float delayTime, Action callBack, const std::string& key = {});
  void DelayRealTime(float delayRealTime, Action callBack, const std::string& key = {});
  // callBack at 0, interval, ..., (times - 1) x interval seconds of game time
  // (the first inside this call), then finishCallBack at times x interval.
  void Repeat(float interval, int times, Action callBack, Action finishCallBack, const std::string& key = {});
  void Remove(const std::string& key);
  // Stops every task, with or without a key.
  void RemoveAll();

 private:
  void Schedule(engine::Task task, const std::string& key);
  // The key's entry goes once the task is over, by key: a task the callback
  // scheduled under the same key loses its entry (it still runs).
  void Unregister(const std::string& key);
  engine::Task RunAfter(engine::WaitAwaiter wait, Action callBack, std::string key);
  engine::Task RunRepeat(float interval, int times, Action callBack, Action finishCallBack, std::string key);

  std::map<std::string, engine::TaskHandle, std::less<>> m_TaskDic;
};

}  // namespace game
