#pragma once
// Shakes are an offset layer over a property: the stored value stays the base
// that moves and code write, and the shake lays its offset on top once a frame.
//
// The manager lifts every offset at the start of the tween step, restoring the
// base (only where the property still holds what the shake wrote; anything else
// is a new base written by code), lets moves write their values, then lays the offsets again. So a
// move and a shake on one property compose, and a shake ends exactly at the base.
#include <vector>

#include "engine/tween/TweenerCore.h"

namespace engine {

enum class ShakeProperty : uint8_t { Position, Rotation, Scale };  // position: local x/y (anchored)

class ShakeTweener final : public TweenerCore {
 public:
  // strength: units for position, degrees about z for rotation, a factor for scale.
  // vibrato: shakes per second (at least two points in all); randomness: degrees
  // by which each direction may stray from the reverse of the previous one.
  ShakeTweener(ShakeProperty property, Node* node, float duration, float strength, int vibrato, float randomness,
               bool fadeOut);

  // Manager side of the layer.
  void LiftOffset();
  bool ApplyOffset();  // false when there is nothing to lay
  bool queued = false;

  void RewindValues() override;
  void ReleaseOffsets() override;

 protected:
  void CaptureStart() override;
  void ShowStart() override { SetOffset({}); }
  void ShowEnd() override { SetOffset({}); }
  void Show(float e) override;

 private:
  void SetOffset(Vec2 offset);
  Vec2 ReadBase() const;
  void WriteBase(Vec2 v) const;

  std::vector<Vec2> m_points;        // the path, generated once: origin, shakes, origin
  Vec2 m_offset, m_base, m_written;  // the base is restored exactly, never recomputed
  bool m_isApplied = false;
  ShakeProperty m_property;
  float m_strength, m_randomness;
  int m_vibrato;
  bool m_fadeOut;
};

}  // namespace engine
