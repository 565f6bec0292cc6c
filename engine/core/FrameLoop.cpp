/*
 * Runs a frame as a fixed walk through the Phase values, joining the core's own work with hooks
 * that modules register. RunFrame advances the clock before the first phase, so updates and hooks
 * read the new frame's times.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine {

FrameLoop& FrameLoop::Instance() {
  static FrameLoop loop;
  return loop;
}

int FrameLoop::Add(Phase phase, Hook hook) {
  m_entries.push_back({m_nextId, phase, std::move(hook)});
  return m_nextId++;
}

void FrameLoop::Remove(int id) {
  std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void FrameLoop::RunPhase(Phase phase) {
  // The core's own work comes first in its phases; module hooks follow.
  const bool hasWorld = World::HasCurrent();
  switch (phase) {
    case Phase::PlatformMessages: Log::DeliverPending(); break;
    case Phase::Update:
      if (hasWorld) World::Current().RunUpdates();
      break;
    case Phase::Tasks: TaskScheduler::Instance().Step(); break;
    case Phase::LateUpdate:
      if (hasWorld) World::Current().RunLateUpdates();
      break;
    default: break;
  }
  // Copy: a hook may add or remove hooks.
  std::vector<Hook> hooks;
  // The copy means a hook removed during this phase still runs now, and one added waits for the
  // phase's next run.
  for (const auto& e : m_entries)
    if (e.phase == phase) hooks.push_back(e.hook);
  for (auto& h : hooks) h();
  if (phase == Phase::EndOfFrame) {
    // Moved out first, so work queued by this work runs at the end of the next frame.
    auto work = std::move(m_endOfFrame);
    m_endOfFrame.clear();
    for (auto& w : work) w();
  }
  // Comes after the hooks of this phase, so they run before the flush.
  if (phase == Phase::Destroy && hasWorld) World::Current().FlushDestroyed();
}

void FrameLoop::RunFrame(double rawDelta) {
  Clock::Instance().BeginFrame(rawDelta);
  for (int p = 0; p < static_cast<int>(Phase::Count); ++p) RunPhase(static_cast<Phase>(p));
}

}  // namespace engine
