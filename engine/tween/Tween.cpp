/*
 * Turns calls on small id handles into work on live tweens: a control or query resolves its id
 * anew, and a dead one yields null, so controls do nothing and queries return zero or false.
 * Playback controls go through TopLevelCore, which refuses nested tweens, while loops, delay, ease
 * and hooks reach nested tweens too. Placing a tween in a sequence takes it out of the manager's
 * own list and hands its ownership to the sequence, which must not have started yet. Append and
 * Join read the sequence at the moment of the call, so the order of builder calls shapes the
 * timeline.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenerCore.h"

namespace engine {

namespace {
TweenManager& Manager() { return TweenManager::Instance(); }
}  // namespace

// --- queries ---

TweenCore* TweenHandle::Core() const { return Manager().Resolve(m_id); }

// Null for a dead tween as well as a nested one, but only the nested case is logged.
TweenCore* TweenHandle::TopLevelCore(const char* control) const {
  TweenCore* t = Core();
  if (t && !t->IsTopLevel()) {
    Log::Warning(std::string("tween: ") + control + " acts on top-level tweens; this one belongs to a sequence");
    return nullptr;
  }
  return t;
}

bool TweenHandle::IsActive() const { return Core() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenCore* t = Core();
  // Pausing acts on the top-level tween, so a nested one reads the flag of its root.
  return t && t->Root().playing && !t->IsComplete();
}

bool TweenHandle::IsComplete() const {
  const TweenCore* t = Core();
  return t && t->IsComplete();
}

uint64_t TweenHandle::Serial() const {
  const TweenCore* t = Core();
  return t ? t->serial : 0;
}

double TweenHandle::Duration() const {
  const TweenCore* t = Core();
  return t ? t->FullDuration() : 0;
}

double TweenHandle::Elapsed() const {
  const TweenCore* t = Core();
  // Before the start the position is kBeforeStart (-1), which reads as 0 here.
  return t ? std::max(t->Position(), 0.0) : 0;
}

int TweenHandle::CompletedLoops() const {
  const TweenCore* t = Core();
  return t ? t->CompletedLoops() : 0;
}

// --- controls ---

void TweenHandle::Kill() const {
  if (TweenCore* t = TopLevelCore("Kill")) Manager().Kill(*t);
}
void TweenHandle::Complete() const {
  if (TweenCore* t = TopLevelCore("Complete")) Manager().Complete(*t);
}
void TweenHandle::Rewind() const {
  if (TweenCore* t = TopLevelCore("Rewind")) Manager().Rewind(*t);
}
void TweenHandle::DoPlay() const {
  if (TweenCore* t = TopLevelCore("Play")) Manager().Play(*t);
}
void TweenHandle::DoPause() const {
  if (TweenCore* t = TopLevelCore("Pause")) Manager().Pause(*t);
}
void TweenHandle::DoRestart() const {
  if (TweenCore* t = TopLevelCore("Restart")) Manager().Restart(*t);
}
void TweenHandle::DoSetTimeScale(float scale) const {
  // A negative scale becomes 0, which holds the tween still: the step moves only by a positive
  // delta.
  if (TweenCore* t = TopLevelCore("SetTimeScale")) t->timeScale = scale < 0 ? 0 : scale;
}
void TweenHandle::DoSetUpdate(bool unscaled) const {
  if (TweenCore* t = TopLevelCore("SetUpdate")) t->unscaled = unscaled;
}
void TweenHandle::DoSetAutoKill(bool autoKill) const {
  if (TweenCore* t = TopLevelCore("SetAutoKill")) t->autoKill = autoKill;
}

// --- settings fixed at the start ---

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
  TweenCore* t = Core();
  if (!t) return;
  if (t->HasStarted()) {
    Log::Warning("tween: loops cannot change once a tween has started");
    return;
  }
  t->SetLoops(loops, type);
}

void TweenHandle::DoSetDelay(float seconds) const {
  TweenCore* t = Core();
  // Unlike loops, a late delay is dropped without a warning.
  if (t && !t->HasStarted()) t->SetDelay(seconds);
}

void TweenHandle::DoOnComplete(TweenCallback hook) const {
  if (TweenCore* t = Core()) t->onComplete = std::move(hook);
}
void TweenHandle::DoOnStepComplete(TweenCallback hook) const {
  if (TweenCore* t = Core()) t->onStepComplete = std::move(hook);
}
void TweenHandle::DoOnKill(TweenCallback hook) const {
  if (TweenCore* t = Core()) t->onKill = std::move(hook);
}

// --- single tweens ---

Tweener Tweener::SetEase(Ease ease) const {
  // The cast gives null for a dead handle or another kind of tween, and the call then changes
  // nothing.
  if (auto* t = dynamic_cast<TweenerCore*>(Core())) t->SetEase(ease);
  return *this;
}

Tweener Tweener::From() const {
  auto* t = dynamic_cast<TweenerCore*>(Core());
  if (t && !t->SupportsFrom())
    Log::Warning("tween: this kind of tween cannot start from a given value; From ignored");
  else if (t)
    t->MakeFrom();
  return *this;
}

Tweener Tweener::SetRelative(bool relative) const {
  auto* t = dynamic_cast<TweenerCore*>(Core());
  // The start value is captured on first entry, so the flag has to be set before that.
  if (t && !t->HasStarted()) t->SetRelative(relative);
  return *this;
}

// --- sequences ---

namespace {
SequenceCore* SequenceOf(TweenId id) { return dynamic_cast<SequenceCore*>(Manager().Resolve(id)); }

// The checks run before ownership moves, so a tween refused because the sequence has started stays
// in the manager's list.
void Nest(SequenceCore* seq, double at, const TweenHandle& tween) {
  if (!seq) return;
  if (tween.Id() == seq->id) {
    Log::Error("tween: a sequence cannot contain itself");
    return;
  }
  if (seq->HasStarted()) {
    Log::Warning("tween: a sequence cannot change once it has started; the tween plays on its own");
    return;
  }
  // Leaves the tween's slot in place, so handles to it still resolve after the move.
  std::unique_ptr<TweenCore> child = Manager().TakeForNesting(tween.Id());
  if (!child) {
    Log::Error("tween: only a fresh top-level tween can join a sequence (this one is dead, nested or started)");
    return;
  }
  seq->Insert(at, std::move(child));
}
}  // namespace

Sequence NewSequence() { return Sequence(Manager().Register(std::make_unique<SequenceCore>())); }

Sequence Sequence::Insert(double at, const TweenHandle& tween) const {
  Nest(SequenceOf(m_id), at, tween);
  return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) const {
  // Length() is read now: with 2 seconds in place the tween goes in at 2.
  if (SequenceCore* seq = SequenceOf(m_id)) Nest(seq, seq->Length(), tween);
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
  if (SequenceCore* seq = SequenceOf(m_id)) Nest(seq, seq->LastInsertTime(), tween);
  return *this;
}

Sequence Sequence::AppendInterval(double seconds) const {
  if (SequenceCore* seq = SequenceOf(m_id)) seq->AppendInterval(seconds);
  return *this;
}

Sequence Sequence::InsertCallback(double at, TweenCallback callback) const {
  if (SequenceCore* seq = SequenceOf(m_id)) seq->InsertCallback(at, std::move(callback));
  return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
  if (SequenceCore* seq = SequenceOf(m_id)) seq->InsertCallback(seq->Length(), std::move(callback));
  return *this;
}

Sequence Sequence::SetTarget(const Object* target) const {
  // Keeps the id rather than the pointer, so the target may die first; null clears the link.
  if (SequenceCore* seq = SequenceOf(m_id)) seq->linkedTarget = target ? target->Id() : ObjectId{};
  return *this;
}

}  // namespace engine
