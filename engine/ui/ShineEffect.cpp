/*
 * Sweeps a bright band across the Image on the same node. Play restarts the timer, Update advances
 * it and handles looping, and Draw derives the band's position from it. Draw reuses the image's
 * sprite, rectangle and alpha, so the glow lies exactly on the picture and fades with it.
 */
#include "engine/ui/ShineEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {

const TypeInfo& ShineEffect::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<ShineEffect>("ShineEffect")
                                 .Field("m_Duration", &ShineEffect::m_Duration)
                                 .Field("m_Width", &ShineEffect::m_Width)
                                 .Field("m_Angle", &ShineEffect::m_Angle)
                                 .Field("m_Intensity", &ShineEffect::m_Intensity)
                                 .Field("m_Loop", &ShineEffect::m_Loop)
                                 .Field("m_LoopDelay", &ShineEffect::m_LoopDelay)
                                 .Field("m_PlayOnEnable", &ShineEffect::m_PlayOnEnable)
                                 .Field("m_UnscaledTime", &ShineEffect::m_UnscaledTime)
                                 .Build();
  return t;
}

void ShineEffect::Play() {
  m_playing = true;
  m_time = 0;
}

void ShineEffect::OnEnable() {
  if (m_PlayOnEnable) Play();
}

// Without a positive duration the sweep counts as finished, which also avoids dividing by zero.
float ShineEffect::Progress() const { return m_Duration > 0 ? std::min(1.0f, m_time / m_Duration) : 1.0f; }

void ShineEffect::Update() {
  if (!m_playing) return;
  const Clock& clock = Clock::Instance();
  m_time += m_UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // The small floor keeps the fmod divisor above zero. Duration 1 and delay 2 make a cycle of 3:
  // one second of sweep, then two hidden.
  const float cycle = std::max(1e-3f, m_Duration) + (m_Loop ? std::max(0.0f, m_LoopDelay) : 0.0f);
  if (m_time < cycle) return;
  // The remainder is kept rather than reset to 0, so 3.1 in a cycle of 3 continues at 0.1 and the
  // rhythm does not drift.
  if (m_Loop)
    m_time = std::fmod(m_time, cycle);
  else
    m_playing = false;
}

void ShineEffect::Draw(Renderer& renderer) {
  // The second test hides the band during the loop delay, while m_playing stays true.
  if (!m_playing || m_time > m_Duration) return;
  const Image* image = GetNode()->GetComponent<Image>();
  if (!image || !image->Enabled() || image->GetColor().a <= 0) return;
  auto sprite = image->GetSprite();
  SDL_Texture* texture = sprite ? renderer.TextureOf(*sprite) : nullptr;
  if (sprite && !texture) return;
  Vec2 min, max;
  image->DrawRect(min, max);

  // A grid over the picture whose vertex brightness falls off with the
  // distance from the band's centre line; the picture is added onto itself.
  const float radians = m_Angle * kDegToRad;
  const Vec2 normal{std::cos(radians), std::sin(radians)};
  // Half the unit square's extent along the normal, plus the band width, so the sweep starts and
  // ends with no glow on the picture. At angle 0 and width 0.2 the reach is 0.7: the centre starts
  // at -0.7, exactly 0.2 from the left edge at -0.5.
  const float reach = 0.5f * (std::abs(normal.x) + std::abs(normal.y)) + m_Width;
  const float centre = -reach + 2 * reach * Progress();
  const float alpha = image->GetColor().a;
  constexpr int kCells = 12;
  thread_local std::vector<Vertex> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      const Vec2 p{float(i) / kCells, float(j) / kCells};
      const float distance = std::abs((p.x - 0.5f) * normal.x + (p.y - 0.5f) * normal.y - centre);
      // Linear falloff: width 0.2 and distance 0.05 give 0.75.
      const float glow = m_Width > 0 ? std::max(0.0f, 1 - distance / m_Width) : 0.0f;
      vertices.push_back({min + (max - min) * p, {p.x, 1 - p.y}, {1, 1, 1, glow * m_Intensity * alpha}});
    }
  }
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      // Rows hold 13 vertices, so cell i = 2, j = 1 has a = 15, b = 16 and, one row up, c = 28, d
      // = 29. One lit corner is enough to keep a cell, since the glow fades across it.
      const int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
      const auto lit = [&](int v) { return vertices[size_t(v)].color.a > 0; };
      if (!lit(a) && !lit(b) && !lit(c) && !lit(d)) continue;  // outside the band
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  }
  if (!indices.empty()) renderer.DrawTriangles(texture, GetNode()->LocalToWorld2D(), vertices, indices, Blend::Add);
}

}  // namespace engine
