/*
 * Draws a sprite or a plain tinted rectangle, whole or partly filled. The sprite is known by name,
 * and GetSprite resolves that name on demand into a mutable cache that drawing, sizing and aspect
 * fitting share. Draw takes its rectangle from DrawRect and sends either one quad or the triangle
 * fan of the fill polygon.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteProvider.h"

namespace engine {

const TypeInfo& Image::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<Image>("Image", &Graphic::StaticType())
                                 .Field("m_Sprite", &Image::m_Sprite)
                                 .Field("m_FillMethod", &Image::m_FillMethod)
                                 .Field("m_FillAmount", &Image::m_FillAmount)
                                 .Field("m_FillOrigin", &Image::m_FillOrigin)
                                 .Field("m_FillClockwise", &Image::m_FillClockwise)
                                 .Field("m_PreserveAspect", &Image::m_PreserveAspect)
                                 .Build();
  return t;
}

std::shared_ptr<Sprite> Image::GetSprite() const {
  // Setting a name only stores it; the lookup happens here once the name differs from the resolved
  // one. A failed lookup is cached as well, so it is neither repeated nor logged again until the
  // name changes.
  if (m_Sprite != m_resolvedName) {
    m_resolvedName = m_Sprite;
    m_sprite = SpriteProvider::Find(m_Sprite);
    m_missingLogged = false;
  }
  if (!m_sprite && !m_Sprite.empty() && !m_missingLogged) {
    m_missingLogged = true;
    Log::Warning("Image '" + GetNode()->Name() + "': no sprite named '" + m_Sprite + "'");
  }
  return m_sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  m_Sprite = sprite ? sprite->Name() : std::string();
  // Marking the name as resolved makes GetSprite return this very object instead of looking the
  // name up.
  m_resolvedName = m_Sprite;
  m_sprite = std::move(sprite);
}

void Image::SetSprite(std::string name) { m_Sprite = std::move(name); }

void Image::SetFillAmount(float amount) {
  // The finite test comes first because clamp would let NaN through.
  m_FillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetFillMethod(FillMethod method, int origin, bool clockwise) {
  m_FillMethod = method;
  m_FillOrigin = origin;
  m_FillClockwise = clockwise;
}

void Image::SetNativeSize() {
  if (auto sprite = GetSprite()) GetNode()->SetSize(sprite->Size());
}

void Image::DrawRect(Vec2& min, Vec2& max) const {
  const Node* node = GetNode();
  min = node->RectMin();
  Vec2 size = node->Size();
  if (m_PreserveAspect) {
    if (auto sprite = GetSprite(); sprite && sprite->Size().x > 0 && sprite->Size().y > 0) {
      const float aspect = sprite->Size().x / sprite->Size().y;
      // A 200 by 100 node with a square sprite has 2 > 1, so the picture becomes 100 by 100. With
      // a pivot of 0.5 the spare 100 units of width then move min.x by 50.
      const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
      min = min + (size - fitted) * node->Pivot();
      size = fitted;
    }
  }
  max = min + size;
}

void Image::Draw(Renderer& renderer) {
  if (m_Color.a <= 0) return;  // invisible, but still a hit target
  auto sprite = GetSprite();
  SDL_Texture* texture = sprite ? renderer.TextureOf(*sprite) : nullptr;
  if (sprite && !texture) return;  // undecodable picture: logged once by the sprite
  Vec2 min, max;
  DrawRect(min, max);
  const Affine2 transform = GetNode()->LocalToWorld2D();
  // A full radial fill takes the polygon path, where FillPolygon returns the whole square.
  if (m_FillMethod == FillMethod::None || (m_FillAmount >= 1 && m_FillMethod != FillMethod::Radial)) {
    renderer.DrawQuad(texture, transform, min, max, {0, 0}, {1, 1}, m_Color);
    return;
  }
  const std::vector<Vec2> polygon = FillPolygon(m_FillMethod, m_FillAmount, m_FillOrigin, m_FillClockwise);
  // A radial fill of 0 yields an empty polygon.
  if (polygon.size() < 3) return;
  thread_local std::vector<Vertex> vertices;
  thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  // Polygon y points up while texture v runs down, hence 1 - p.y.
  for (const Vec2& p : polygon) vertices.push_back({min + (max - min) * p, {p.x, 1 - p.y}, m_Color});
  // Five points give triangles 0-1-2, 0-2-3 and 0-3-4. A radial polygon starts at the centre, so
  // the fan also holds for sweeps beyond half a turn.
  for (int i = 1; i + 1 < int(polygon.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  renderer.DrawTriangles(texture, transform, vertices, indices);
}

}  // namespace engine
