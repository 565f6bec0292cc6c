#pragma once
// Paces the desktop frame loop to the platform's target frame rate. While the
// game is in the background and may not run there, it drops to a few frames a
// second (enough to notice the return). Headless runs never wait and always
// step exactly Clock::kFixedStep.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  // Waits until the next frame is due; returns the real seconds since the
  // previous call (the fixed step when headless, 0 on the first call).
  double WaitForNextFrame();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  TimePoint m_previous{};
  bool m_started = false;
};

}  // namespace engine
