#pragma once
// A bright band that sweeps across the image on the same node, brightening
// only its opaque pixels. Plays on demand (or when enabled), optionally
// looping; runs on unscaled time by default so it also plays while the game
// is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class ShineEffect : public Component, public Drawable {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  void Play();
  void Stop() { m_playing = false; }
  bool IsPlaying() const { return m_playing; }
  // Band centre position across the picture, 0 (before it) to 1 (past it).
  float Progress() const;

  void OnEnable() override;
  void Update() override;
  void Draw(Renderer& renderer) override;

 private:
  float m_Duration = 0.8f;
  float m_Width = 0.25f;     // half-width of the band, in picture widths
  float m_Angle = 60;        // band direction, degrees from the x axis
  float m_Intensity = 0.8f;  // brightness added at the band centre
  bool m_Loop = false;
  float m_LoopDelay = 1;
  bool m_PlayOnEnable = false;
  bool m_UnscaledTime = true;

  bool m_playing = false;
  float m_time = 0;
};

}  // namespace engine
