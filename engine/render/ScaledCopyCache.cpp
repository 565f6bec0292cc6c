#include "engine/render/ScaledCopyCache.h"

#include <SDL_render.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {
namespace {

size_t BytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }

}  // namespace

size_t ScaledCopyCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.serial);
  for (int v : {k.x, k.y, k.w, k.h, k.scaledW, k.scaledH, int(k.tint)}) h = h * 1000003u ^ std::hash<int>{}(v);
  return h * 1000003u ^ std::hash<uint64_t>{}(k.shape);
}

SDL_Texture* ScaledCopyCache::Find(SDL_Texture* texture, uint64_t serial, bool opaque, const SDL_Rect& src,
                                   SDL_Color tint, int w, int h, bool crossesTarget) {
  if (!texture || opaque) tint.a = 255;  // given as it is drawn
  const uint32_t packedTint = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
  const bool alphaless = texture && opaque;
  return Steady(Key{serial, src.x, src.y, src.w, src.h, w, h, packedTint, 0, alphaless}, crossesTarget, [&] {
    SDL_Texture* copy = MakeCopy(texture, src, tint, w, h);
    return alphaless ? WithoutAlpha(copy) : copy;
  });
}

SDL_Texture* ScaledCopyCache::FindTriangles(SDL_Texture* texture, uint64_t serial, std::span<const SDL_Vertex> vertices,
                                            std::span<const int> indices, int w, int h) {
  // FNV-1a over the triangles as given: they are the look, and where in the
  // copy they lie.
  uint64_t shape = 14695981039346656037u;
  auto mix = [&shape](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) shape = (shape ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211u;
  };
  mix(vertices.data(), vertices.size_bytes());
  mix(indices.data(), indices.size_bytes());
  return Steady(Key{serial, 0, 0, 0, 0, w, h, uint32_t(vertices.size()), shape, false}, false,
                [&] { return MakeTriangles(texture, vertices, indices, w, h); });
}

template <typename Make>
SDL_Texture* ScaledCopyCache::Steady(const Key& key, bool crossesTarget, Make make) {
  Entry& e = m_entries[key];
  if (e.lastFrame != m_frame) {
    e.framesInRow = e.lastFrame + 1 == m_frame ? e.framesInRow + 1 : 1;
    e.lastFrame = m_frame;
  }
  const size_t bytes = BytesOf(key.scaledW, key.scaledH), pixels = size_t(key.scaledW) * size_t(key.scaledH);
  const bool inBudget =
      (crossesTarget || m_pixelsMadeThisFrame + pixels <= m_targetPixels) && m_bytes + bytes <= kMaxBytes;
  // A picture coming into view across the target's edge (a panorama panned
  // in) costs SDL as much each frame as its copy does once: its first look
  // is copied at once. Its later looks wait, so a zoom makes no copy a frame.
  const bool firstLook = crossesTarget && !e.copy && !HasCopy(key.serial);
  if (!e.copy && (e.framesInRow >= kSteadyFrames || firstLook) && inBudget) {
    e.copy = make();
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
  // The picture's own layout: SDL scales within one layout, and blends one
  // onto the same, many times faster than across two. A flat colour is one
  // without alpha: SDL blends a whole copy at one alpha fastest.
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  if (texture) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_Texture* copy = SDL_CreateTexture(m_sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_ScaleMode smoothing = SDL_ScaleModeNearest;  // a turned copy is turned smoothly as its picture would be
  if (texture && SDL_GetTextureScaleMode(texture, &smoothing) == 0) SDL_SetTextureScaleMode(copy, smoothing);
  if (!DrawCopy(copy, texture, src, tint, w, h)) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

// Scales and tints the region (no texture: fills the flat colour) into the
// top left w x h of into, unblended.
bool ScaledCopyCache::DrawCopy(SDL_Texture* into, SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w,
                               int h) const {
  SDL_Texture* target = SDL_GetRenderTarget(m_sdl);
  bool drawn = SDL_SetRenderTarget(m_sdl, into) == 0;
  const SDL_Rect area{0, 0, w, h};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Color ink{};
  if (texture) {
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    drawn = drawn && SDL_RenderCopy(m_sdl, texture, &src, &area) == 0;
  } else {
    SDL_GetRenderDrawColor(m_sdl, &ink.r, &ink.g, &ink.b, &ink.a);
    SDL_SetRenderDrawColor(m_sdl, tint.r, tint.g, tint.b, 255);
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
  return drawn;
}

// The copy's pixels in a layout without alpha, by an unscaled, unblended
// blit (which leaves colours as they are): SDL blends that onto the target
// at one alpha many times faster than a copy with an alpha channel.
SDL_Texture* ScaledCopyCache::WithoutAlpha(SDL_Texture* copy) const {
  if (!copy) return nullptr;
  int w = 0, h = 0;
  SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
  SDL_Texture* flat = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* target = SDL_GetRenderTarget(m_sdl);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
  const bool drawn =
      flat && SDL_SetRenderTarget(m_sdl, flat) == 0 && SDL_RenderCopy(m_sdl, copy, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(m_sdl, target);  // runs the blit
  SDL_DestroyTexture(copy);
  if (!drawn && flat) SDL_DestroyTexture(flat);
  return drawn ? flat : nullptr;
}

// The texels SDL's raster of the triangles picks, in a transparent copy
// (both triangles of a quad in one: SDL's rule for shared edges gives each
// pixel to one of them), blended onto the target like any copy.
SDL_Texture* ScaledCopyCache::MakeTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                            std::span<const int> indices, int w, int h) const {
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_Texture* copy = SDL_CreateTexture(m_sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (copy && !PlaceTriangles(copy, texture, vertices, indices, w, h)) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

SDL_Texture* ScaledCopyCache::TrianglesThisFrame(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                                 std::span<const int> indices, int w, int h) {
  SDL_Texture* scratch = Scratch(texture, w, h);
  return scratch && PlaceTriangles(scratch, texture, vertices, indices, w, h) ? scratch : nullptr;
}

SDL_Texture* ScaledCopyCache::ScaledThisFrame(SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w, int h) {
  SDL_Texture* scratch = Scratch(texture, w, h);
  return scratch && DrawCopy(scratch, texture, src, tint, w, h) ? scratch : nullptr;
}

// The scratch copy in the texture's layout, at least w x h.
SDL_Texture* ScaledCopyCache::Scratch(SDL_Texture* texture, int w, int h) {
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  if (m_scratch && (m_scratchFormat != format || m_scratchW < w || m_scratchH < h)) {
    // Grown to the largest yet, so a turning picture settles on one scratch.
    if (m_scratchFormat != format) m_scratchW = m_scratchH = 0;
    SDL_DestroyTexture(std::exchange(m_scratch, nullptr));
  }
  if (!m_scratch) {
    m_scratchW = std::max(w, m_scratchW), m_scratchH = std::max(h, m_scratchH), m_scratchFormat = format;
    m_scratch = SDL_CreateTexture(m_sdl, format, SDL_TEXTUREACCESS_TARGET, m_scratchW, m_scratchH);
  }
  return m_scratch;
}

// Clears the top left w x h of into and draws the texture's triangles there
// unblended, which SDL does by copying the texels its raster picks.
bool ScaledCopyCache::PlaceTriangles(SDL_Texture* into, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                     std::span<const int> indices, int w, int h) const {
  SDL_Texture* target = SDL_GetRenderTarget(m_sdl);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND, inkBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetRenderDrawBlendMode(m_sdl, &inkBlend);
  SDL_Color ink{};
  SDL_GetRenderDrawColor(m_sdl, &ink.r, &ink.g, &ink.b, &ink.a);
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Rect area{0, 0, w, h};
  const bool drawn = SDL_SetRenderTarget(m_sdl, into) == 0 && SDL_RenderFillRect(m_sdl, &area) == 0 &&
                     SDL_RenderGeometry(m_sdl, texture, vertices.data(), int(vertices.size()),
                                        indices.empty() ? nullptr : indices.data(), int(indices.size())) == 0;
  SDL_SetRenderTarget(m_sdl, target);  // runs the draw
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetRenderDrawBlendMode(m_sdl, inkBlend);
  SDL_SetRenderDrawColor(m_sdl, ink.r, ink.g, ink.b, ink.a);
  return drawn;
}

bool ScaledCopyCache::HasCopy(uint64_t serial) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [serial](const auto& entry) { return entry.first.serial == serial && entry.second.copy; });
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
  if (m_scratch) SDL_DestroyTexture(std::exchange(m_scratch, nullptr));
  m_scratchW = m_scratchH = 0;
  for (auto& [key, e] : m_entries)
    if (e.copy) SDL_DestroyTexture(e.copy);
  m_entries.clear();
  m_bytes = 0;
}

}  // namespace engine
