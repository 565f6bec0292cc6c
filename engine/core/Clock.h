#pragma once
// Game time and real time of the frame loop. Scaled delta = raw delta times the
// global time scale, with the raw delta clamped to 1/3 s so that a resume after
// a stall never jumps. Headless runs use a fixed 1/60 s.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static Clock& Instance();

  // Advances one frame by rawDelta seconds of real time.
  void BeginFrame(double rawDelta);
  void Reset();

  float DeltaTime() const { return m_delta; }                  // scaled
  float UnscaledDeltaTime() const { return m_unscaledDelta; }  // clamped, not scaled
  double Time() const { return m_time; }                       // scaled seconds since start
  double UnscaledTime() const { return m_unscaledTime; }
  double RealtimeSinceStartup() const { return m_realtime; }  // unclamped wall time
  uint64_t FrameCount() const { return m_frameCount; }

  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

  static constexpr double kMaxDelta = 1.0 / 3.0;
  static constexpr double kFixedStep = 1.0 / 60.0;

 private:
  float m_delta = 0, m_unscaledDelta = 0;
  double m_time = 0, m_unscaledTime = 0, m_realtime = 0;
  uint64_t m_frameCount = 0;
  float m_timeScale = 1;
};

}  // namespace engine
