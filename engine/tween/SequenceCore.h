#pragma once
// A timeline of nested tweens and callbacks at offsets.
//
// Within one loop the playhead moves in sub-steps from one event to the next
// (a start, an end, a loop end of a child, a callback), so every callback and
// hook crossed in one frame fires in time order; events at the same time fire
// in the order of the items' start times, then of insertion. Children are
// updated in start order, so where two overlap on one property the later one wins.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() = default;
  bool IsSequence() const override { return true; }

  // False (and logged) once the sequence has started.
  bool Insert(double at, std::unique_ptr<TweenCore> tween);
  bool InsertCallback(double at, TweenCallback callback);
  bool AppendInterval(double seconds);
  double LastInsertTime() const { return m_lastInsertAt; }
  double Length() const { return LoopDuration(); }

  bool HasDeadTarget() const override;
  bool Targets(ObjectId obj) const override { return !linkedTarget.IsNull() && obj == linkedTarget; }
  void ReleaseOffsets() override;
  void RewindValues() override;

 protected:
  void CaptureStart() override;
  void RenderLoop(double u0, double u1) override;
  void RestartLoop() override;
  double InnerNextEvent(double u0, double u1) const override;

 private:
  struct Item {
    double start = 0, end = 0;
    std::unique_ptr<TweenCore> tween;  // or a callback
    TweenCallback callback;
  };
  bool CanChange(const char* what) const;
  void AddItem(Item item);
  void BuildEvents();
  void PlayForward(double u0, double u1);
  void PlayBackward(double u0, double u1);
  bool StepForward(double from, double to, uint64_t rootEpoch);
  bool StepBackward(double from, double to, uint64_t rootEpoch);

  std::vector<Item> m_items;             // by start time, then insertion
  std::vector<double> m_events;          // sorted times of the items' fixed events
  std::vector<const Item*> m_openEnded;  // items whose events are asked for (nested sequences, endless loops)
  double m_lastInsertAt = 0;
};

}  // namespace engine
