/*
 * Accumulates real, clamped and scaled time once per frame in a single shared clock.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Clock& Clock::Instance() {
  static Clock clock;
  return clock;
}

void Clock::BeginFrame(double rawDelta) {
  rawDelta = std::max(0.0, rawDelta);
  m_realtime += rawDelta;
  const double clamped = std::min(rawDelta, kMaxDelta);
  m_unscaledDelta = static_cast<float>(clamped);
  m_delta = static_cast<float>(clamped * m_timeScale);
  m_unscaledTime += clamped;
  m_time += clamped * m_timeScale;
  ++m_frameCount;
}

// Assigning a fresh Clock also puts the time scale back to 1.
void Clock::Reset() { *this = Clock(); }

}  // namespace engine
