#pragma once
// Owns every tween, steps the top-level ones once a frame (Phase::Tweens),
// hands out generation-checked ids and answers questions about the whole set:
// the playing tweens in creation order, the tweens of a target.
//
// A step: lift last frame's shake offsets, update the top-level tweens in
// start order (tweens created or restarted during the step get their start
// step in it), re-apply the shake offsets, run the kill hooks of tweens whose
// target was destroyed, and free what was killed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween;
class ShakeTweener;

class TweenManager {
 public:
  static TweenManager& Instance();
  ~TweenManager();

  // Hooks Step into the frame loop's tween phase (once).
  static void Install();

  // One frame: scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta.
  void Step(float scaledDelta, float unscaledDelta);

  // The easing of every tween that names none (out-quad unless changed).
  Ease DefaultEase() const { return m_defaultEase; }
  void SetDefaultEase(Ease ease) { m_defaultEase = ease; }

  // --- the playing set ---
  // Serial the next top-level tween will get; serials only grow.
  uint64_t NextSerial() const { return m_nextSerial; }
  // Top-level tweens that are alive, not paused and not finished, in creation order.
  std::vector<Tween> PlayingTweens() const;
  // Kills, without completing, every playing tween created at or after serial.
  int KillPlayingCreatedSince(uint64_t serial);

  // --- operations on the top-level tweens of a target (a node, or a graphic component) ---
  int KillTweensOf(const Object* target);
  int PauseTweensOf(const Object* target);
  int PlayTweensOf(const Object* target);
  int CompleteTweensOf(const Object* target);

  // Kills everything (kill hooks run) and frees it; for tests and shut-down.
  void KillAll();
  size_t AliveCount() const;

  // --- used by the tween package itself ---
  TweenId Register(std::unique_ptr<TweenCore> tween);
  TweenCore* Resolve(TweenId id) const;  // null when freed or killed
  // Moves ownership of a fresh top-level tween to a sequence (null if it cannot be nested).
  std::unique_ptr<TweenCore> TakeForNesting(TweenId id);
  void Release(TweenId id);

  // Controls of top-level tweens.
  void Play(TweenCore& t);
  void Pause(TweenCore& t);
  void Restart(TweenCore& t);
  void Rewind(TweenCore& t);
  void Complete(TweenCore& t);
  void Kill(TweenCore& t);

  // Runs a user callback: a throw is logged and goes no further; silenced during Complete.
  void RunCallback(const TweenCallback& callback);
  bool Silenced() const { return m_silence > 0; }
  struct SilenceScope {
    SilenceScope() { ++Instance().m_silence; }
    ~SilenceScope() { --Instance().m_silence; }
    SilenceScope(const SilenceScope&) = delete;
    SilenceScope& operator=(const SilenceScope&) = delete;
  };

  // Shakes: an offset layer over the stored property (see ShakeTweener).
  void QueueShake(ShakeTweener* shake);
  void RemoveShake(ShakeTweener* shake);

 private:
  TweenManager() = default;
  struct Slot {
    TweenCore* tween = nullptr;
    std::unique_ptr<TweenCore> owned;  // top-level tweens; nested ones belong to their sequence
    uint32_t generation = 1;
  };
  void StepOne(TweenCore& t, float scaledDelta, float unscaledDelta);
  void Finish(TweenCore& t);
  void MoveToEndOfOrder(TweenCore& t);
  void LiftShakes();
  void ApplyShakes();
  void FreeKilled();
  template <class Fn>
  int ForEachTopLevelOf(const Object* target, Fn fn);

  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_freeSlots;
  std::vector<TweenCore*> m_order;  // top-level tweens in start order; null = moved or freed
  std::vector<ShakeTweener*> m_appliedShakes, m_queuedShakes;
  uint64_t m_nextSerial = 1;
  uint64_t m_stepStamp = 0;
  int m_silence = 0;
  bool m_inStep = false;
  bool m_killedPending = false;
  Ease m_defaultEase = Ease::OutQuad;
  int m_hookId = 0;
};

}  // namespace engine
