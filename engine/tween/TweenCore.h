#pragma once
// The timing machine shared by single tweens and sequences: a start delay,
// loops (restart or back-and-forth), the playhead, hooks and the top-level
// controls. Kinds supply what one loop shows at a local time.
//
// The playhead runs over the tween's full time [0, delay + duration x loops];
// kBeforeStart means "not entered yet", so that entering time 0 fires what sits
// at offset 0 (again after every rewind).
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

using TweenCallback = std::function<void()>;

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a tween
  constexpr bool operator==(const TweenId&) const = default;
};

class TweenCore {
 public:
  static constexpr double kBeforeStart = -1;
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Times closer than this are one instant: frame sums of 1/60 s land on offsets exactly.
  static constexpr double kTimeEpsilon = 1e-6;

  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  virtual bool IsSequence() const { return false; }

  // --- configuration (fixed once the tween has started) ---
  double Delay() const { return m_delay; }
  double LoopDuration() const { return m_duration; }
  int Loops() const { return m_loops; }  // -1: without end
  LoopType GetLoopType() const { return m_loopType; }
  void SetDelay(double delay) { m_delay = delay < 0 ? 0 : delay; }
  void SetLoops(int loops, LoopType type);
  double FullDuration() const;

  // --- playhead ---
  double Position() const { return m_position; }
  int CompletedLoops() const { return m_completedLoops; }
  bool IsComplete() const { return m_complete; }
  bool HasStarted() const { return m_entered; }  // the playhead has entered it at least once

  // Moves the playhead to target (clamped to the full time), showing the new
  // state and firing every hook and callback crossed, in time order. Stops
  // early when a hook kills, completes, rewinds or restarts the top-level tween.
  void MoveTo(double target);
  // Applies the captured start values (nested ones in reverse order of their
  // start) and puts the playhead before the start. No callbacks.
  virtual void RewindValues();
  // Earliest event (start, loop end, end, inner callback) in (from, to], or kInfinity.
  double NextEvent(double from, double to) const;

  // --- hooks ---
  TweenCallback onComplete, onStepComplete, onKill;

  // --- top-level state (owned by the manager) ---
  TweenId id;
  TweenCore* parent = nullptr;
  uint64_t serial = 0;
  uint64_t epoch = 0;  // bumped by every control, so a running step can notice
  uint64_t startStepStamp = 0;
  ObjectId linkedTarget;  // sequences: the node named by SetTarget
  float timeScale = 1;
  bool playing = true;
  bool killed = false;
  bool autoKill = true;
  bool unscaled = false;
  bool startPending = true;
  bool targetLost = false;  // a nested or own target was found destroyed while rendering

  TweenCore& Root();
  const TweenCore& Root() const { return const_cast<TweenCore*>(this)->Root(); }
  bool IsTopLevel() const { return parent == nullptr; }

  // True when a node or component this tween animates has been destroyed.
  virtual bool HasDeadTarget() const = 0;
  // True when this tween animates obj (a node, or a component of a graphic).
  virtual bool Targets(ObjectId obj) const = 0;
  // Takes back any shake offset this tween has laid over its target (on kill).
  virtual void ReleaseOffsets() {}

 protected:
  TweenCore() = default;
  void SetLoopDuration(double duration) { m_duration = duration < 0 ? 0 : duration; }

  // First entry: remember the start values (From tweens did this at creation).
  virtual void CaptureStart() {}
  // Shows one loop moving from local time u0 (kBeforeStart when entering) to u1.
  virtual void RenderLoop(double u0, double u1) = 0;
  // A restart loop begins: return the loop's content to its start.
  virtual void RestartLoop() {}
  // Earliest inner event in (u0, u1] of one loop played forward.
  virtual double InnerNextEvent(double, double) const { return kInfinity; }

  // Fires a hook with the tween kept alive; false when the step must stop.
  bool Fire(const TweenCallback& hook, uint64_t rootEpoch);
  bool Aborted(uint64_t rootEpoch) { return Root().epoch != rootEpoch || Root().killed; }

  bool m_captured = false;  // start values known (From tweens know them at creation)

 private:
  void MoveForward(double target);
  void MoveBackward(double target);
  bool IsBackwardLoop(int loop) const { return m_loopType == LoopType::Yoyo && (loop & 1); }
  double LoopStart(int loop) const { return m_delay + (loop == 0 ? 0 : loop * m_duration); }
  double LocalTime(int loop, double position) const;
  double SnapToBoundary(double target) const;

  double m_delay = 0, m_duration = 0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  double m_position = kBeforeStart;
  int m_loop = 0;
  int m_completedLoops = 0;
  bool m_complete = false;
  bool m_entered = false;
};

}  // namespace engine
