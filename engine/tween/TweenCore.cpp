/*
 * Moves one playhead over delay and loops, and turns each move into RenderLoop calls in loop-local
 * time, plus hooks. MoveTo clamps and snaps the target, then walks forward or backward loop by
 * loop, so a long frame shows the loop ends it crosses. Position and counters are updated before
 * hooks run, because a hook may control the tween; the root's epoch, noted at the start of the
 * walk, tells afterwards whether to stop.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenCore::~TweenCore() { TweenManager::Instance().Release(id); }

void TweenCore::SetLoops(int loops, LoopType type) {
  // 0 becomes 1 loop and a negative count becomes -1, the mark for endless.
  m_loops = loops < 0 ? -1 : std::max(loops, 1);
  m_loopType = type;
}

double TweenCore::FullDuration() const {
  if (m_loops < 0) return kInfinity;
  return m_delay + m_duration * m_loops;
}

TweenCore& TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

// The epoch is compared after the hook has run, so a Kill, Rewind, Restart or Complete made inside
// it is seen.
bool TweenCore::Fire(const TweenCallback& hook, uint64_t rootEpoch) {
  if (hook) TweenManager::Instance().RunCallback(hook);
  return !Aborted(rootEpoch);
}

double TweenCore::LocalTime(int loop, double position) const {
  const double local = std::clamp(position - LoopStart(loop), 0.0, m_duration);
  // Yoyo with delay 1 and duration 2: loop 1 starts at 3, so position 3.5 is 0.5 in and shows
  // local time 1.5.
  return IsBackwardLoop(loop) ? m_duration - local : local;
}

double TweenCore::SnapToBoundary(double target) const {
  const double full = FullDuration();
  if (full != kInfinity && std::abs(target - full) <= kTimeEpsilon) return full;
  if (std::abs(target - m_delay) <= kTimeEpsilon) return m_delay;
  if (m_duration <= 0 || m_duration == kInfinity || target <= m_delay) return target;
  // Usually the target lies in the current loop; only a jump over loops needs the division.
  const double loopEnd = LoopStart(m_loop) + m_duration;
  if (std::abs(target - loopEnd) <= kTimeEpsilon) return loopEnd;
  if (target < loopEnd) return target;
  // Delay 1, duration 2, target 7.0000005: the quotient rounds to 3 and the boundary is 7, within
  // kTimeEpsilon.
  const double boundary = m_delay + std::round((target - m_delay) / m_duration) * m_duration;
  return std::abs(target - boundary) <= kTimeEpsilon ? boundary : target;
}

void TweenCore::MoveTo(double target) {
  target = SnapToBoundary(std::clamp(target, 0.0, FullDuration()));
  if (m_position == kBeforeStart || target >= m_position)
    MoveForward(target);
  else
    MoveBackward(target);
}

void TweenCore::MoveForward(double target) {
  const uint64_t rootEpoch = Root().epoch;
  while (!m_complete) {
    if (m_position < m_delay) {  // not entered yet, or waiting out the delay
      if (target < m_delay) {
        m_position = target;
        return;
      }
      m_position = m_delay;
      m_loop = 0;
      m_entered = true;
      // Captured before the first render overwrites the property; RewindValues keeps the flag, so
      // a replay uses the same start values.
      if (!m_captured) {
        CaptureStart();
        m_captured = true;
      }
      RenderLoop(kBeforeStart, 0);
      if (Aborted(rootEpoch)) return;
    }
    const double loopEnd = LoopStart(m_loop) + m_duration;
    if (target < loopEnd) {
      const double from = m_position;
      m_position = target;
      if (target > from) RenderLoop(LocalTime(m_loop, from), LocalTime(m_loop, target));
      return;
    }
    // This loop ends: exact end value (start value for a backward pass).
    const double from = m_position;
    m_position = loopEnd;
    RenderLoop(LocalTime(m_loop, from), IsBackwardLoop(m_loop) ? 0 : m_duration);
    if (Aborted(rootEpoch)) return;
    ++m_completedLoops;
    const bool last = m_loops >= 0 && m_loop + 1 >= m_loops;
    // Set ahead of the hooks, so both already see IsComplete as true on the last loop.
    m_complete = last;
    if (!Fire(onStepComplete, rootEpoch)) return;
    if (last) {
      Fire(onComplete, rootEpoch);
      return;
    }
    ++m_loop;
    if (m_loopType == LoopType::Restart) {
      RestartLoop();
      // Entering from kBeforeStart lets content at offset 0 fire again on each loop; a Yoyo pass
      // just turns round where it is.
      RenderLoop(kBeforeStart, 0);
      if (Aborted(rootEpoch)) return;
    }
    if (m_duration <= 0) return;  // an endless zero-length loop turns once per step
  }
}

void TweenCore::MoveBackward(double target) {
  // Only a back-and-forth parent plays a child backwards; no hooks fire on the way.
  const uint64_t rootEpoch = Root().epoch;
  m_complete = false;
  while (m_position > m_delay) {
    const double loopStart = LoopStart(m_loop);
    const double from = m_position;
    if (target >= loopStart) {
      m_position = target;
      RenderLoop(LocalTime(m_loop, from), LocalTime(m_loop, target));
      return;
    }
    m_position = loopStart;
    RenderLoop(LocalTime(m_loop, from), IsBackwardLoop(m_loop) ? m_duration : 0);
    if (Aborted(rootEpoch) || m_loop == 0) break;
    --m_loop;
    m_completedLoops = std::max(0, m_completedLoops - 1);
    if (m_loopType == LoopType::Restart) {  // the previous pass ended at its far end
      TweenManager::SilenceScope silence;
      // Walking back into the previous loop begins at its end, so its content is put there first,
      // without callbacks.
      RenderLoop(0, m_duration);
    }
  }
  m_position = std::max(target, 0.0);
}

void TweenCore::RewindValues() {
  m_position = kBeforeStart;
  m_loop = 0;
  m_completedLoops = 0;
  m_complete = false;
}

double TweenCore::NextEvent(double from, double to) const {
  if (to <= from || m_complete) return kInfinity;
  if (from < m_delay) return m_delay <= to ? m_delay : kInfinity;
  if (m_duration <= 0) return kInfinity;
  int loop = m_duration == kInfinity ? 0 : static_cast<int>(std::floor((from - m_delay) / m_duration));
  // With no delay and 3 loops of 2, a from of 6 gives 3, one past the last loop.
  if (m_loops >= 0) loop = std::min(loop, m_loops - 1);
  const double loopStart = LoopStart(loop);
  const double loopEnd = loopStart + m_duration;
  double best = loopEnd > from + kTimeEpsilon && loopEnd <= to ? loopEnd : kInfinity;
  if (!IsBackwardLoop(loop)) {
    // Inner times count from the loop's start: with loopStart 3, the range 3.5 to 4.2 is asked as
    // 0.5 to 1.2, and an event at 1 comes back as 4.
    const double inner = InnerNextEvent(from - loopStart, std::min(to, loopEnd) - loopStart);
    if (inner != kInfinity) best = std::min(best, loopStart + inner);
  }
  return best;
}

}  // namespace engine
