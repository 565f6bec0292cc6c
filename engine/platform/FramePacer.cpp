/*
 * Sleeps until one frame period after the previous frame's start, then returns the time really
 * measured, so a late frame gives a longer step.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
constexpr int kBackgroundFrameRate = 10;
}

double FramePacer::WaitForNextFrame() {
  const Platform& platform = Platform::Instance();
  if (platform.IsHeadless()) return Clock::kFixedStep;
  using namespace std::chrono;
  const TimePoint now = steady_clock::now();
  if (!m_started) {
    m_started = true;
    m_previous = now;
    return 0;
  }
  int rate = platform.TargetFrameRate();
  if (platform.IsInBackground() && !platform.RunInBackground()) rate = kBackgroundFrameRate;
  // A rate of 0 or less means no wait. At 60 the deadline is 1/60 s after m_previous; one already
  // past returns at once.
  if (rate > 0)
    std::this_thread::sleep_until(m_previous + duration_cast<steady_clock::duration>(duration<double>(1.0 / rate)));
  const TimePoint frameStart = steady_clock::now();
  const double elapsed = duration<double>(frameStart - m_previous).count();
  m_previous = frameStart;
  return elapsed;
}

}  // namespace engine
