#pragma once
// Handles to tweens and sequences. A handle is a small value (an id checked
// against a generation): copy it, keep it, compare it; once its tween has been
// killed (or freed) every control is a no-op and every query reads "not active".
//
// Settings return the handle, so tweens read like the timelines they come from:
//   seq.Insert(3.3, DoLocalMoveX(bg, -580, 30).SetEase(Ease::Linear));
//   seq.InsertCallback(3.3, [this] { ... });
//   DoAnchorPosY(letter, 500, t).From().SetEase(Ease::OutBack);
// Controls (Play, Pause, Restart, Rewind, Complete, Kill, SetTimeScale) act on
// top-level tweens only; a tween inside a sequence belongs to the sequence.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : m_id(id) {}

  TweenId Id() const { return m_id; }
  bool operator==(const TweenHandle& o) const { return m_id == o.m_id; }

  // Alive: not killed. A finished tween kept with SetAutoKill(false) stays active.
  bool IsActive() const;
  // Active, not paused and not finished.
  bool IsPlaying() const;
  bool IsComplete() const;
  uint64_t Serial() const;  // creation serial (0 for a dead handle)
  double Duration() const;  // delay + loops x loop length; infinity when endless
  double Elapsed() const;   // playhead in that full time
  int CompletedLoops() const;

  void Kill() const;      // stop without completing; properties stay, the kill hook runs
  void Complete() const;  // jump to the end state; the completion and kill hooks run
  void Rewind() const;    // back to the start values, paused, no callbacks

 protected:
  TweenCore* Core() const;
  TweenCore* TopLevelCore(const char* control) const;  // logs when used on a nested tween
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetDelay(float seconds) const;
  void DoSetUpdate(bool unscaled) const;
  void DoSetAutoKill(bool autoKill) const;
  void DoSetTimeScale(float scale) const;
  void DoOnComplete(TweenCallback hook) const;
  void DoOnStepComplete(TweenCallback hook) const;
  void DoOnKill(TweenCallback hook) const;
  void DoPlay() const;
  void DoPause() const;
  void DoRestart() const;

  TweenId m_id;
};

// The settings every tween has; each returns the handle it was called on.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  // loops: -1 without end. Yoyo: every pass counts, the backward one is the forward one reversed.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const { return DoSetLoops(loops, type), self(); }
  Self SetDelay(float seconds) const { return DoSetDelay(seconds), self(); }
  // true: runs on unscaled (real) time, so it plays while the time scale is 0.
  Self SetUpdate(bool unscaled) const { return DoSetUpdate(unscaled), self(); }
  // false: kept when finished, for Restart later.
  Self SetAutoKill(bool autoKill) const { return DoSetAutoKill(autoKill), self(); }
  Self SetTimeScale(float scale) const { return DoSetTimeScale(scale), self(); }
  // After the last pass's end values are written.
  Self OnComplete(TweenCallback hook) const { return DoOnComplete(std::move(hook)), self(); }
  // At the end of every pass (the last one included); may be attached while playing.
  Self OnStepComplete(TweenCallback hook) const { return DoOnStepComplete(std::move(hook)), self(); }
  // When the tween ends, by completion or by Kill.
  Self OnKill(TweenCallback hook) const { return DoOnKill(std::move(hook)), self(); }
  Self Play() const { return DoPlay(), self(); }
  Self Pause() const { return DoPause(), self(); }
  Self Restart() const { return DoRestart(), self(); }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

// Any tween: what a script keeps to control it later.
class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;
  Tween(const TweenHandle& h) : TweenSettings(h.Id()) {}  // NOLINT: every handle is a tween
};

// A single tween of one property.
class Tweener : public TweenSettings<Tweener> {
 public:
  using TweenSettings::TweenSettings;
  Tweener SetEase(Ease ease) const;
  // The given value becomes the start; the end is the property's value now. Applied at once.
  Tweener From() const;
  // The given value is added to the start value (captured when the tween first starts).
  Tweener SetRelative(bool relative = true) const;
};

// A timeline: tweens and callbacks placed at offsets. Build it before it
// starts (in the frame it was created, or while held paused).
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;
  Sequence Insert(double at, const TweenHandle& tween) const;
  Sequence Append(const TweenHandle& tween) const;  // at the current end
  Sequence Join(const TweenHandle& tween) const;    // with the last appended or inserted one
  Sequence AppendInterval(double seconds) const;
  Sequence InsertCallback(double at, TweenCallback callback) const;
  Sequence AppendCallback(TweenCallback callback) const;
  // Makes target operations (KillTweensOf, ...) and destruction of target reach this sequence.
  Sequence SetTarget(const Object* target) const;
};

Sequence NewSequence();

}  // namespace engine
