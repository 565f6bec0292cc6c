#pragma once
// The boot component: the anchor of the whole run. When created it starts
// opening every bundle, waits frame by frame until none is pending, then
// initialises the services in a fixed order and opens the first window.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace game {

class GameManager : public engine::Component {
 public:
  enum class State { LoadingBundles, Initialising, Running };

  // The boot component; set when it is created, never cleared.
  static GameManager* Instance() { return s_Instance.Get(); }

  // The second half of start-up; run once by the wait step.
  void Init();

  State GetState() const { return m_State; }
  // The frame in which Init ran (the next one is the first interactive frame).
  uint64_t InitFrame() const { return m_InitFrame; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task WaitForBundles();
  void StoreFirstLevelSteps();

  static inline engine::Handle<GameManager> s_Instance;
  State m_State = State::LoadingBundles;
  bool m_WaitStarted = false;
  uint64_t m_InitFrame = 0;
  int m_PauseListenerId = 0;
};

}  // namespace game
