#include "engine/render/ScaledCopyCache.h"

#include <SDL_render.h>

#include <algorithm>
#include <functional>

namespace engine {
namespace {

size_t BytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }

}  // namespace

size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.serial);
  for (int v : {k.x, k.y, k.w, k.h, k.scaledW, k.scaledH, int(k.tint)}) h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

SDL_Texture* ScaledCopyCache::Find(SDL_Texture* texture, uint64_t serial, const SDL_Rect& src, SDL_Color tint, int w,
                                   int h) {
  const uint32_t packedTint = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
  Entry& e = m_entries[Key{serial, src.x, src.y, src.w, src.h, w, h, packedTint}];
  if (e.lastFrame != m_frame) {
    e.framesInRow = e.lastFrame + 1 == m_frame ? e.framesInRow + 1 : 1;
    e.lastFrame = m_frame;
  }
  const size_t bytes = BytesOf(w, h), pixels = size_t(w) * size_t(h);
  const bool inBudget = m_pixelsMadeThisFrame + pixels <= m_targetPixels && m_bytes + bytes <= kMaxBytes;
  if (!e.copy && e.framesInRow >= kSteadyFrames && inBudget) {
    e.copy = MakeCopy(texture, src, tint, w, h);
    if (e.copy) {
      m_bytes += bytes;
      m_pixelsMadeThisFrame += pixels;
      m_peakBytes = std::max(m_peakBytes, m_bytes);
      ++m_made;
    }
  }
  if (e.copy) ++m_hits;
  return e.copy;
}

// Drawn by the renderer into a texture of its own, so the copy is scaled and
// tinted exactly as a scaled, tinted draw of the texture would be.
SDL_Texture* ScaledCopyCache::MakeCopy(SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w, int h) const {
  // The pictures' own layout: SDL blends it onto the target within a level of
  // what the scaled draw gives, where other layouts round further off.
  SDL_Texture* copy = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(m_sdl);
  bool drawn = SDL_SetRenderTarget(m_sdl, copy) == 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Color ink{};
  if (texture) {
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    drawn = drawn && SDL_RenderCopy(m_sdl, texture, &src, nullptr) == 0;
  } else {  // a flat colour: clearing writes it as it is, alpha and all
    SDL_GetRenderDrawColor(m_sdl, &ink.r, &ink.g, &ink.b, &ink.a);
    SDL_SetRenderDrawColor(m_sdl, tint.r, tint.g, tint.b, tint.a);
    drawn = drawn && SDL_RenderClear(m_sdl) == 0;
  }
  SDL_SetRenderTarget(m_sdl, target);  // runs the copy's draw
  if (texture) {                       // textures rest unmodulated
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawColor(m_sdl, ink.r, ink.g, ink.b, ink.a);
  }
  if (!drawn) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

void ScaledCopyCache::BeginFrame(size_t targetPixels) {
  m_targetPixels = targetPixels;
  m_pixelsMadeThisFrame = 0;
}

void ScaledCopyCache::EndFrame() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.lastFrame + kUnusedFrames >= m_frame) {
      ++it;
      continue;
    }
    it = Drop(it);
  }
  ++m_frame;
}

void ScaledCopyCache::Forget(uint64_t serial) {
  for (auto it = m_entries.begin(); it != m_entries.end();) it = it->first.serial == serial ? Drop(it) : std::next(it);
}

ScaledCopyCache::Entries::iterator ScaledCopyCache::Drop(Entries::iterator it) {
  if (it->second.copy) {
    m_bytes -= BytesOf(it->first.scaledW, it->first.scaledH);
    SDL_DestroyTexture(it->second.copy);
  }
  return m_entries.erase(it);
}

void ScaledCopyCache::Clear() {
  for (auto& [key, e] : m_entries)
    if (e.copy) SDL_DestroyTexture(e.copy);
  m_entries.clear();
  m_bytes = 0;
}

}  // namespace engine
