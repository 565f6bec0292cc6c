#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"

namespace engine {
namespace {

uint64_t g_liveGeneration = 0;
uint64_t g_nextGeneration = 1;

uint8_t ToByte(float channel) {
  if (!(channel > 0)) return 0;  // also NaN
  if (channel >= 1) return 255;
  return uint8_t(channel * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

bool IsFinite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_generation(g_nextGeneration++) {
  g_liveGeneration = m_generation;
}

Renderer::~Renderer() {
  if (g_liveGeneration == m_generation) g_liveGeneration = 0;
}

uint64_t Renderer::LiveGeneration() { return g_liveGeneration; }

void Renderer::DrawTriangles(SDL_Texture* texture, const Affine2& localToWorld, std::span<const Vertex> vertices,
                             std::span<const int> indices, Blend blend) {
  const Affine2 m = Compose(m_view, localToWorld);
  // A flattened transform draws nothing (and must not feed NaNs to SDL).
  if (std::abs(m.Determinant()) < 1e-12f || !IsFinite(m) || vertices.empty()) return;
  thread_local std::vector<SDL_Vertex> out;
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 p = m.Apply(vertices[i].position);
    out[i] = SDL_Vertex{{p.x, p.y}, ToSdl(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
  }
  if (texture) SDL_SetTextureBlendMode(texture, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(m_sdl, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_sdl, texture, out.data(), int(out.size()), indices.empty() ? nullptr : indices.data(),
                     int(indices.size()));
  m_triangles += (indices.empty() ? vertices.size() : indices.size()) / 3;
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2& localToWorld, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                        Color tint, Blend blend) {
  const Affine2 m = Compose(m_view, localToWorld);
  if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f) {
    if (std::abs(m.Determinant()) >= 1e-12f && IsFinite(m))
      DrawUnrotatedQuad(texture, m, min, max, uvMin, uvMax, tint, blend);
    return;
  }
  const Vertex v[4] = {{{min.x, min.y}, {uvMin.x, uvMax.y}, tint},
                       {{max.x, min.y}, {uvMax.x, uvMax.y}, tint},
                       {{max.x, max.y}, {uvMax.x, uvMin.y}, tint},
                       {{min.x, max.y}, {uvMin.x, uvMin.y}, tint}};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, localToWorld, v, kQuad, blend);
}

// The cheap path: an unrotated quad is a (possibly mirrored) blit, which the
// software renderer does many times faster than two textured triangles.
void Renderer::DrawUnrotatedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                                 Color tint, Blend blend) {
  const Vec2 a = m.Apply(min), b = m.Apply(max);
  const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  const SDL_Color c = ToSdl(tint);
  const SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  ++m_quadsBlitted;
  m_triangles += 2;
  if (!texture) {
    SDL_SetRenderDrawBlendMode(m_sdl, mode);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(m_sdl, &dst);
    return;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const SDL_Rect src{int(std::lround(uvMin.x * float(w))), int(std::lround(uvMin.y * float(h))),
                     int(std::lround((uvMax.x - uvMin.x) * float(w))),
                     int(std::lround((uvMax.y - uvMin.y) * float(h)))};
  // Local y points up and the target's down, so an unmirrored node has m.d < 0.
  const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (flip)
    SDL_RenderCopyExF(m_sdl, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  else
    SDL_RenderCopyF(m_sdl, texture, &src, &dst);
  // Geometry draws must see the texture unmodulated.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

SDL_Texture* Renderer::TextureOf(const Sprite& sprite) {
  Sprite::Impl& impl = sprite.GetImpl();
  if (impl.texture && impl.textureGeneration == m_generation) return impl.texture;
  impl.texture = nullptr;
  SDL_Surface* surface = impl.Decode(sprite.Name());
  if (!surface) return nullptr;
  impl.texture = Upload(surface);
  impl.textureGeneration = m_generation;
  SDL_FreeSurface(surface);
  return impl.texture;
}

SDL_Texture* Renderer::Upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_sdl, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace engine
