/*
 * Holds the top-level tweens and moves them once per frame. Slots map an id to a tween and its
 * owner, with a generation that changes on release, while m_order gives the running order. Step
 * takes off last frame's shake offsets, moves the tweens, puts the offsets back on and then frees
 * what was killed. Kill only marks a tween and leaves it in memory, so code still running inside
 * it can return; FreeKilled destroys it later. Rewind, Complete and Kill bump the epoch so that a
 * MoveTo in progress notices them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Install() {
  TweenManager& m = Instance();
  if (m.m_hookId) return;
  m.m_hookId = FrameLoop::Instance().Add(Phase::Tweens, [] {
    const Clock& clock = Clock::Instance();
    Instance().Step(clock.DeltaTime(), clock.UnscaledDeltaTime());
  });
}

// --- slots ---

TweenId TweenManager::Register(std::unique_ptr<TweenCore> tween) {
  uint32_t index;
  if (!m_freeSlots.empty()) {
    index = m_freeSlots.back();
    m_freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Slot& slot = m_slots[index];
  TweenCore* t = tween.get();
  // Stays set when ownership later moves to a sequence, which keeps nested tweens reachable by id.
  slot.tween = t;
  slot.owned = std::move(tween);
  t->id = {index, slot.generation};
  t->serial = m_nextSerial++;
  m_order.push_back(t);
  return t->id;
}

TweenManager::~TweenManager() {
  // Free the tweens while every member is still alive: a tween's destructor
  // hands its slot back to the free list.
  for (Slot& slot : m_slots) slot.owned.reset();
}

TweenCore* TweenManager::Resolve(TweenId id) const {
  if (id.generation == 0 || id.index >= m_slots.size()) return nullptr;
  const Slot& slot = m_slots[id.index];
  // After a release, slot 4 goes from generation 1 to 2, so an old id {4, 1} finds nothing.
  if (slot.generation != id.generation || !slot.tween) return nullptr;
  return slot.tween->Root().killed ? nullptr : slot.tween;
}

void TweenManager::Release(TweenId id) {
  if (id.generation == 0 || id.index >= m_slots.size()) return;
  Slot& slot = m_slots[id.index];
  if (slot.generation != id.generation) return;
  slot.tween = nullptr;
  // Skips 0 on wrap-around, since generation 0 stands for no tween.
  if (++slot.generation == 0) slot.generation = 1;
  m_freeSlots.push_back(id.index);
}

std::unique_ptr<TweenCore> TweenManager::TakeForNesting(TweenId id) {
  TweenCore* t = Resolve(id);
  // The position check also refuses a tween waiting out its delay, which has not been entered but
  // is already running.
  if (!t || !t->IsTopLevel() || t->HasStarted() || t->Position() != TweenCore::kBeforeStart) return nullptr;
  // The entry is nulled, not erased, because Step may be walking the list by index.
  for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
    if (*it == t) {
      *it = nullptr;
      break;
    }
  }
  return std::move(m_slots[id.index].owned);
}

// --- the step ---

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
  if (m_inStep) return;  // a hook that steps the manager again would replay this frame
  m_inStep = true;
  ++m_stepStamp;
  LiftShakes();
  // By index: tweens created during the step are appended and get their start step now.
  for (size_t i = 0; i < m_order.size(); ++i) {
    TweenCore* t = m_order[i];
    if (!t || t->killed) continue;
    // A tween whose node is gone dies without completing; its kill hook runs.
    // Single playing tweens notice while rendering; timelines are looked at
    // first, so that none of their callbacks runs for a destroyed scene.
    const bool moves = t->playing && !t->IsComplete();
    if ((!moves || t->IsSequence()) && t->HasDeadTarget()) {
      Kill(*t);
      continue;
    }
    if (moves) StepOne(*t, scaledDelta, unscaledDelta);
    if (!t->killed && t->targetLost) Kill(*t);
  }
  // ApplyShakes still reads the roots of queued shakes, so it runs before the killed tweens are
  // freed.
  ApplyShakes();
  m_inStep = false;
  FreeKilled();
}

void TweenManager::StepOne(TweenCore& t, float scaledDelta, float unscaledDelta) {
  // The start step spends no time: whatever the frame's length, a new tween is first moved to 0.
  if (t.startPending) {
    // Restarted from its own start step: the next start waits for the next frame.
    if (t.startStepStamp == m_stepStamp) return;
    t.startPending = false;
    t.startStepStamp = m_stepStamp;
    t.MoveTo(std::max(t.Position(), 0.0));
  } else {
    const double delta = static_cast<double>(t.unscaled ? unscaledDelta : scaledDelta) * t.timeScale;
    if (delta > 0) t.MoveTo(t.Position() + delta);
  }
  if (!t.killed && t.IsComplete() && !t.startPending) Finish(t);
}

void TweenManager::Finish(TweenCore& t) {
  if (t.autoKill) Kill(t);
}

void TweenManager::FreeKilled() {
  if (!m_killedPending) return;
  m_killedPending = false;
  for (TweenCore*& t : m_order) {
    if (!t || !t->killed) continue;
    std::unique_ptr<TweenCore> dead = std::move(m_slots[t->id.index].owned);
    t = nullptr;
    dead.reset();
  }
  std::erase(m_order, nullptr);
}

// Within a step the new place lies ahead of the index, so the tween starts in that same step
// unless its start stamp forbids it.
void TweenManager::MoveToEndOfOrder(TweenCore& t) {
  for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
    if (*it == &t) {
      *it = nullptr;
      break;
    }
  }
  m_order.push_back(&t);
  m_killedPending = true;  // so the hole is compacted
}

// --- controls ---

void TweenManager::Play(TweenCore& t) {
  if (t.killed || t.playing) return;
  t.playing = true;
  if (t.Position() == TweenCore::kBeforeStart) {  // a held or rewound tween begins: it starts now
    t.startPending = true;
    MoveToEndOfOrder(t);
  }
}

void TweenManager::Pause(TweenCore& t) { t.playing = false; }

void TweenManager::Rewind(TweenCore& t) {
  if (t.killed) return;
  ++t.epoch;
  t.RewindValues();
  t.playing = false;
  t.startPending = false;
}

void TweenManager::Restart(TweenCore& t) {
  if (t.killed) return;
  // Rewind also pauses, which Play needs: it returns early for a playing tween.
  Rewind(t);
  Play(t);
}

void TweenManager::Complete(TweenCore& t) {
  if (t.killed || t.IsComplete()) return;
  if (t.FullDuration() == TweenCore::kInfinity) {
    Log::Warning("tween: an endless tween cannot be completed; it keeps playing");
    return;
  }
  ++t.epoch;
  // Read after the bump, so a later difference means another control has stepped in.
  const uint64_t epoch = t.epoch;
  {
    // Hooks and callbacks crossed on the way are skipped; onComplete is then run once by hand.
    SilenceScope silence;
    t.MoveTo(t.FullDuration());
  }
  t.startPending = false;
  RunCallback(t.onComplete);
  if (t.epoch == epoch && !t.killed) Finish(t);
}

void TweenManager::Kill(TweenCore& t) {
  if (t.killed) return;
  // Marked before the hook, so a Kill from inside it returns at once.
  t.killed = true;
  ++t.epoch;
  t.ReleaseOffsets();
  m_killedPending = true;
  RunCallback(t.onKill);
}

void TweenManager::RunCallback(const TweenCallback& callback) {
  if (!callback || m_silence > 0) return;
  const TweenCallback copy = callback;  // the hook may replace itself
  // An exception that got out would leave m_inStep set, and every later Step would return at once.
  try {
    copy();
  } catch (const std::exception& e) {
    Log::Error(std::string("tween: a callback threw: ") + e.what());
  } catch (...) {
    Log::Error("tween: a callback threw");
  }
}

// --- the playing set and targets ---

std::vector<Tween> TweenManager::PlayingTweens() const {
  std::vector<const TweenCore*> playing;
  for (const TweenCore* t : m_order)
    if (t && !t->killed && t->playing && !t->IsComplete()) playing.push_back(t);
  // Play can move a tween to the end of m_order, so creation order comes from the serials.
  std::sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  std::vector<Tween> out;
  out.reserve(playing.size());
  for (const TweenCore* t : playing) out.emplace_back(t->id);
  return out;
}

int TweenManager::KillPlayingCreatedSince(uint64_t serial) {
  int count = 0;
  for (Tween& tween : PlayingTweens()) {
    // A kill hook run earlier in this loop may have ended this one; it is then not counted.
    if (tween.Serial() < serial || !tween.IsActive()) continue;
    tween.Kill();
    ++count;
  }
  return count;
}

// Matches are gathered before fn runs, because hooks may add to or reorder m_order. The result is
// the number matched: if the first of 3 kills the second, fn runs twice and 3 is returned.
template <class Fn>
int TweenManager::ForEachTopLevelOf(const Object* target, Fn fn) {
  if (!target) return 0;
  const ObjectId id = target->Id();
  std::vector<TweenCore*> matches;
  for (TweenCore* t : m_order)
    if (t && !t->killed && t->Targets(id)) matches.push_back(t);
  for (TweenCore* t : matches)
    if (!t->killed) fn(*t);  // an earlier one's hook may have killed it
  return static_cast<int>(matches.size());
}

int TweenManager::KillTweensOf(const Object* target) {
  return ForEachTopLevelOf(target, [this](TweenCore& t) { Kill(t); });
}
int TweenManager::PauseTweensOf(const Object* target) {
  return ForEachTopLevelOf(target, [this](TweenCore& t) { Pause(t); });
}
int TweenManager::PlayTweensOf(const Object* target) {
  return ForEachTopLevelOf(target, [this](TweenCore& t) { Play(t); });
}
int TweenManager::CompleteTweensOf(const Object* target) {
  return ForEachTopLevelOf(target, [this](TweenCore& t) { Complete(t); });
}

void TweenManager::KillAll() {
  // Works on a copy, as kill hooks may register tweens; those are not in it and live on.
  const std::vector<TweenCore*> all = m_order;
  for (TweenCore* t : all)
    if (t && !t->killed) Kill(*t);
  m_queuedShakes.clear();
  m_appliedShakes.clear();
  FreeKilled();
}

size_t TweenManager::AliveCount() const {
  // Nested tweens left m_order when they joined a sequence, so a sequence counts as one.
  return static_cast<size_t>(std::count_if(m_order.begin(), m_order.end(), [](auto* t) { return t && !t->killed; }));
}

// --- shakes ---

void TweenManager::LiftShakes() {
  // Last on, first off, so offsets stacked on one target come away in reverse.
  for (auto it = m_appliedShakes.rbegin(); it != m_appliedShakes.rend(); ++it) (*it)->LiftOffset();
  // Still-running shakes keep their offset even when they do not move this frame.
  for (ShakeTweener* shake : m_appliedShakes) shake->queued = true;
  // Put in front, so shakes already running keep their order ahead of new ones.
  m_queuedShakes.insert(m_queuedShakes.begin(), m_appliedShakes.begin(), m_appliedShakes.end());
  m_appliedShakes.clear();
}

void TweenManager::ApplyShakes() {
  for (ShakeTweener* shake : m_queuedShakes) {
    shake->queued = false;
    if (shake->Root().killed || !shake->ApplyOffset()) continue;
    m_appliedShakes.push_back(shake);
  }
  m_queuedShakes.clear();
}

void TweenManager::QueueShake(ShakeTweener* shake) {
  if (!m_inStep) LiftShakes();  // outside the step: recompose the layer at once
  if (!shake->queued) {
    shake->queued = true;
    m_queuedShakes.push_back(shake);
  }
  if (!m_inStep) ApplyShakes();
}

void TweenManager::RemoveShake(ShakeTweener* shake) {
  // Outside the step this lifts all applied offsets; the others are laid again below and this one
  // is left out.
  if (!m_inStep) LiftShakes();
  std::erase(m_queuedShakes, shake);
  std::erase(m_appliedShakes, shake);
  shake->queued = false;
  if (!m_inStep) ApplyShakes();
}

}  // namespace engine
