/*
 * Plays children and callbacks laid out on one timeline. Insertion keeps the items sorted by start
 * and stretches the loop length; CaptureStart then turns them into a sorted list of event times,
 * plus a list of children that must be asked for theirs. RenderLoop cuts a move of the playhead at
 * those events and hands each piece to StepForward or StepBackward, which move the children in
 * their own local time and fire callbacks. Items must stay fixed after the start, because the
 * open-ended list points into them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
constexpr double kEps = TweenCore::kTimeEpsilon;
constexpr int kListedLoopsMax = 4096;  // more loop ends than this are asked for instead of listed
}  // namespace

bool SequenceCore::CanChange(const char* what) const {
  if (!HasStarted()) return true;
  Log::Warning(std::string("tween: a sequence cannot change once it has started (") + what + " ignored)");
  return false;
}

void SequenceCore::AddItem(Item item) {
  // upper_bound places an item after those with an equal start, which keeps insertion order among
  // ties.
  const auto at =
      std::upper_bound(m_items.begin(), m_items.end(), item.start, [](double t, const Item& i) { return t < i.start; });
  m_lastInsertAt = item.start;
  SetLoopDuration(std::max(LoopDuration(), item.end));
  m_items.insert(at, std::move(item));
}

// Takes ownership even when it refuses, so a rejected tween is destroyed. A negative time becomes
// 0. The item's end is fixed here from the child's full duration, so the child's timing has to be
// settled before it is inserted.
bool SequenceCore::Insert(double at, std::unique_ptr<TweenCore> tween) {
  if (!tween || !CanChange("insert")) return false;
  at = std::max(at, 0.0);
  tween->parent = this;
  Item item;
  item.start = at;
  item.end = at + tween->FullDuration();
  item.tween = std::move(tween);
  AddItem(std::move(item));
  return true;
}

bool SequenceCore::InsertCallback(double at, TweenCallback callback) {
  if (!CanChange("callback")) return false;
  Item item;
  item.start = item.end = std::max(at, 0.0);
  item.callback = std::move(callback);
  AddItem(std::move(item));
  return true;
}

bool SequenceCore::AppendInterval(double seconds) {
  if (!CanChange("interval")) return false;
  // The pause is only extra loop length with no item behind it; a negative one adds nothing.
  SetLoopDuration(LoopDuration() + std::max(seconds, 0.0));
  return true;
}

// One dead child is enough to make the whole sequence count as dead, at whatever depth it is
// nested.
bool SequenceCore::HasDeadTarget() const {
  if (!linkedTarget.IsNull() && !ObjectTable::Resolve(linkedTarget)) return true;
  for (const Item& item : m_items)
    if (item.tween && item.tween->HasDeadTarget()) return true;
  return false;
}

void SequenceCore::ReleaseOffsets() {
  for (Item& item : m_items)
    if (item.tween) item.tween->ReleaseOffsets();
}

void SequenceCore::CaptureStart() { BuildEvents(); }

void SequenceCore::BuildEvents() {
  m_events.clear();
  m_openEnded.clear();
  for (const Item& item : m_items) {
    m_events.push_back(item.start);
    if (!item.tween) continue;
    const TweenCore& t = *item.tween;
    if (t.IsSequence() || t.Loops() < 0 || t.Loops() > kListedLoopsMax) {
      m_openEnded.push_back(&item);
      continue;
    }
    // A child at 1 with delay 0.5 and two loops of 2 seconds adds the events 1, 1.5, 3.5 and 5.5.
    m_events.push_back(item.start + t.Delay());
    for (int k = 1; k <= t.Loops(); ++k) m_events.push_back(item.start + t.Delay() + k * t.LoopDuration());
  }
  std::sort(m_events.begin(), m_events.end());
  m_events.erase(std::unique(m_events.begin(), m_events.end()), m_events.end());
}

double SequenceCore::InnerNextEvent(double u0, double u1) const {
  double best = kInfinity;
  // Only events more than kEps after u0 count, so the one the playhead stands on is not returned
  // again.
  const auto it = std::upper_bound(m_events.begin(), m_events.end(), u0 + kEps);
  if (it != m_events.end() && *it <= u1 + kEps) best = *it;
  for (const Item* item : m_openEnded) {
    if (item->start >= std::min(best, u1 + kEps) || item->end <= u0) continue;
    // The window is shifted into the child's time and cut at the best event so far, as a later one
    // could not win.
    const double e = item->tween->NextEvent(u0 - item->start, std::min(best, u1) - item->start);
    if (e != kInfinity) best = std::min(best, item->start + e);
  }
  return best;
}

void SequenceCore::RenderLoop(double u0, double u1) {
  if (u0 == kBeforeStart || u1 >= u0)
    PlayForward(u0, u1);
  else
    PlayBackward(u0, u1);
}

void SequenceCore::PlayForward(double u0, double u1) {
  // Read once before anything fires, so every step of this move is checked against the same epoch;
  // a step that returns false ends the move at once.
  const uint64_t rootEpoch = Root().epoch;
  double at = u0;
  // With events at 1 and 2, a move from 0.5 to 2.5 runs as steps to 1, 2 and 2.5.
  while (true) {
    // The next event, or the frame's end; an event a hair past the end counts as reached.
    const double next = std::min(InnerNextEvent(at, u1), std::max(u1, at));
    if (!StepForward(at, next, rootEpoch)) return;
    if (next >= u1) return;
    at = next;
  }
}

bool SequenceCore::StepForward(double from, double to, uint64_t rootEpoch) {
  for (Item& item : m_items) {
    // Items are sorted by start, so none after this one has begun either.
    if (item.start > to) break;
    if (!item.tween) {
      // The step's own beginning is excluded, so a callback on the border between two steps does
      // not fire in both.
      if (item.start > from + kEps && !Fire(item.callback, rootEpoch)) return false;
      continue;
    }
    TweenCore& child = *item.tween;
    if (child.IsComplete() && item.end <= from) continue;
    child.MoveTo(to - item.start);
    if (Aborted(rootEpoch)) return false;
  }
  return true;
}

void SequenceCore::PlayBackward(double u0, double u1) {
  const uint64_t rootEpoch = Root().epoch;
  double at = u0;
  while (true) {
    // The previous fixed event (nested open-ended events are not split backwards).
    const auto it = std::lower_bound(m_events.begin(), m_events.end(), at - kEps);
    // The nearest event more than kEps before the playhead, but no further back than u1. From 2.5
    // to 0.5 with events at 1 and 2, the steps end at 2, 1 and 0.5.
    const double prev = it == m_events.begin() ? u1 : std::max(u1, *std::prev(it));
    if (!StepBackward(at, prev, rootEpoch)) return;
    if (prev <= u1) return;
    at = prev;
  }
}

bool SequenceCore::StepBackward(double from, double to, uint64_t rootEpoch) {
  // Reverse order: played backwards, the earlier-starting item is the later one.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    Item& item = *it;
    // The playhead had not passed this item's start, or an earlier step already landed on it.
    if (item.start >= from - kEps) continue;
    if (!item.tween) {
      if (item.start >= to && !Fire(item.callback, rootEpoch)) return false;
      continue;
    }
    if (item.tween->Position() == kBeforeStart) continue;
    // Held at the child's own time 0 when the step goes back past its start.
    item.tween->MoveTo(std::max(to - item.start, 0.0));
    if (Aborted(rootEpoch)) return false;
  }
  return true;
}

void SequenceCore::RestartLoop() {
  // Latest start first, so a property touched by several children gets the
  // value it had before the earliest of them ran.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (it->tween) it->tween->RewindValues();
}

void SequenceCore::RewindValues() {
  // Children are rewound before the base class part.
  RestartLoop();
  TweenCore::RewindValues();
}

}  // namespace engine
