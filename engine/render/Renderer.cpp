#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngDecode.h"
#include "engine/render/ReplayCulling.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"

namespace engine {
namespace {

uint64_t g_liveGeneration = 0;
Renderer* g_live = nullptr;
uint64_t g_nextGeneration = 1;

uint8_t ToByte(float channel) {
  if (!(channel > 0)) return 0;  // also NaN
  if (channel >= 1) return 255;
  return uint8_t(channel * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Whether every pixel has full alpha (a colour key counts as see-through).
bool IsOpaque(SDL_Surface* s) {
  if (SDL_HasColorKey(s)) return false;
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0) return !SDL_ISPIXELFORMAT_INDEXED(f->format);
  if (f->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  const bool opaque = EveryPixelOpaque(s->pixels, s->pitch, s->w, s->h, f->Amask);
  SDL_UnlockSurface(s);
  return opaque;
}

bool IsFinite(const Affine2& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : m_sdl(sdl), m_generation(g_nextGeneration++) {
  g_liveGeneration = m_generation;
  g_live = this;
  SDL_RendererInfo info{};
  m_software = sdl && SDL_GetRendererInfo(sdl, &info) == 0 && std::strcmp(info.name, "software") == 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE);
  m_shortcuts = m_software;
  if (m_software) {
    m_scaledCopies = std::make_unique<ScaledCopyCache>(m_sdl);
    // A window's software renderer draws on the window's surface; a headless one on ours.
    SDL_Window* window = SDL_RenderGetWindow(sdl);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    m_settled =
        std::make_unique<SettledLayer>(m_sdl, surface ? surface->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888));
  }
}

void Renderer::SetReplayShortcuts(bool on) { m_shortcuts = on && m_software; }

void Renderer::DropScaledCopies() {
  if (m_scaledCopies) m_scaledCopies->Clear();
  if (m_settled) m_settled->Drop();
}

Renderer::~Renderer() {
  if (g_liveGeneration == m_generation) {
    g_liveGeneration = 0;
    g_live = nullptr;
  }
}

uint64_t Renderer::LiveGeneration() { return g_liveGeneration; }

void Renderer::DestroyTexture(SDL_Texture* texture, uint64_t generation) {
  if (!texture || !g_live || generation != g_liveGeneration) return;
  if (auto it = g_live->m_textures.find(texture); it != g_live->m_textures.end()) {
    if (g_live->m_scaledCopies) g_live->m_scaledCopies->Forget(it->second.serial);
    g_live->m_textures.erase(it);
  }
  SDL_DestroyTexture(texture);
}

void Renderer::DrawTriangles(SDL_Texture* texture, const Affine2& localToWorld, std::span<const Vertex> vertices,
                             std::span<const int> indices, Blend blend) {
  const Affine2 m = Compose(m_view, localToWorld);
  // A flattened transform draws nothing (and must not feed NaNs to SDL).
  if (std::abs(m.Determinant()) < 1e-12f || !IsFinite(m) || vertices.empty()) return;
  DrawCommand& c =
      Record(DrawCommand::Kind::Geometry, texture, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  c.firstVertex = uint32_t(m_recorded.vertices.size());
  c.vertexCount = uint32_t(vertices.size());
  c.firstIndex = uint32_t(m_recorded.indices.size());
  c.indexCount = uint32_t(indices.size());
  for (const Vertex& v : vertices) {
    const Vec2 p = m.Apply(v.position);
    m_recorded.vertices.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  }
  m_recorded.indices.insert(m_recorded.indices.end(), indices.begin(), indices.end());
  m_triangles += (indices.empty() ? vertices.size() : indices.size()) / 3;
  if (!m_recording) {
    Issue(m_recorded, c);
    m_recorded.clear();
  }
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2& localToWorld, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                        Color tint, Blend blend) {
  const Affine2 m = Compose(m_view, localToWorld);
  if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f) {
    if (std::abs(m.Determinant()) >= 1e-12f && IsFinite(m))
      DrawUnrotatedQuad(texture, m, min, max, uvMin, uvMax, tint, blend);
    return;
  }
  if (texture && std::abs(m.a) < 1e-6f && std::abs(m.d) < 1e-6f) {
    if (std::abs(m.Determinant()) >= 1e-12f && IsFinite(m))
      DrawQuarterTurnedQuad(texture, m, min, max, uvMin, uvMax, tint, blend);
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
  DrawCommand& c = Record(texture ? DrawCommand::Kind::Copy : DrawCommand::Kind::Fill, texture,
                          blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  c.dst = SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  c.color = ToSdl(tint);
  ++m_quadsBlitted;
  m_triangles += 2;
  if (texture) {
    c.src = SourceRect(texture, uvMin, uvMax);
    // Local y points up and the target's down, so an unmirrored node has m.d < 0.
    c.flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
  }
  if (!m_recording) {
    Issue(m_recorded, c);
    m_recorded.clear();
  }
}

// A quad turned by a quarter is an axis-aligned rectangle on the target too,
// but it must not go to the triangles: the software renderer takes two
// triangles forming such a rectangle for a plain copy and drops the turn of
// their texture coordinates, so the picture came out unturned and squashed.
// A copy turned by +-90 degrees about its centre draws it right.
void Renderer::DrawQuarterTurnedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                                     Color tint, Blend blend) {
  const Vec2 centre = m.Apply({(min.x + max.x) / 2, (min.y + max.y) / 2});
  const float w = std::abs(m.b) * (max.x - min.x), h = std::abs(m.c) * (max.y - min.y);
  DrawCommand& c =
      Record(DrawCommand::Kind::Copy, texture, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  c.dst = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
  c.color = ToSdl(tint);
  c.src = SourceRect(texture, uvMin, uvMax);
  // The picture's right edge points along (a, b) and its downward edge, local
  // -y, along (-c, -d); a copy turned clockwise by +-90 degrees has them at
  // (0, +-1) and (-+1, 0), so the downward edge decides the vertical flip.
  c.angle = m.b > 0 ? 90 : -90;
  c.flip = (m.b > 0 ? m.c < 0 : m.c > 0) ? SDL_FLIP_VERTICAL : 0;
  ++m_quadsBlitted;
  m_triangles += 2;
  if (!m_recording) {
    Issue(m_recorded, c);
    m_recorded.clear();
  }
}

SDL_Rect Renderer::SourceRect(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return SDL_Rect{int(std::lround(uvMin.x * float(w))), int(std::lround(uvMin.y * float(h))),
                  int(std::lround((uvMax.x - uvMin.x) * float(w))), int(std::lround((uvMax.y - uvMin.y) * float(h)))};
}

DrawCommand& Renderer::Record(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend) {
  DrawCommand& c = m_recorded.commands.emplace_back();
  c.kind = kind;
  c.blend = blend;
  c.clipped = m_clipped;
  c.clip = m_clipped ? m_clip : SDL_Rect{};
  c.texture = texture;
  const TextureFacts facts = FactsOf(texture);
  c.textureSerial = facts.serial;
  c.opaqueTexture = facts.opaque;
  return c;
}

void Renderer::Issue(const DrawRecording& recording, const DrawCommand& c, const PreparedCopy& prepared) {
  SDL_Rect current;
  const bool clipped = SDL_RenderIsClipEnabled(m_sdl);
  SDL_RenderGetClipRect(m_sdl, &current);
  if (clipped != c.clipped || (c.clipped && !SDL_RectEquals(&current, &c.clip)))
    SDL_RenderSetClipRect(m_sdl, c.clipped ? &c.clip : nullptr);
  // An opaque picture drawn opaquely blends to its own pixels, which SDL
  // writes many times faster unblended (as it does for an opaque fill).
  const bool opaqueCopy = m_shortcuts && c.kind == DrawCommand::Kind::Copy && c.opaqueTexture &&
                          c.blend == SDL_BLENDMODE_BLEND && c.color.a == 255 && c.angle == 0 && c.flip == 0;
  const SDL_BlendMode blend = opaqueCopy ? SDL_BLENDMODE_NONE : c.blend;
  if (prepared.texture) {  // already scaled and tinted: drawn whole, at the pixel size SDL would draw
    SDL_SetTextureBlendMode(prepared.texture, blend);
    SDL_SetTextureColorMod(prepared.texture, prepared.tint.r, prepared.tint.g, prepared.tint.b);
    SDL_SetTextureAlphaMod(prepared.texture, prepared.tint.a);
    if (c.kind == DrawCommand::Kind::Copy && (c.angle != 0 || c.flip != 0))
      SDL_RenderCopyExF(m_sdl, prepared.texture, nullptr, &prepared.dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
    else
      SDL_RenderCopyF(m_sdl, prepared.texture, SDL_RectEmpty(&prepared.src) ? nullptr : &prepared.src, &prepared.dst);
    return;
  }
  switch (c.kind) {
    case DrawCommand::Kind::Geometry:
      if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetRenderDrawBlendMode(m_sdl, c.blend);
      SDL_RenderGeometry(m_sdl, c.texture, recording.vertices.data() + c.firstVertex, int(c.vertexCount),
                         c.indexCount ? recording.indices.data() + c.firstIndex : nullptr, int(c.indexCount));
      break;
    case DrawCommand::Kind::Fill: {
      // An opaque fill blends to its own colour: SDL writes that many times faster unblended.
      const bool opaque = m_shortcuts && c.blend == SDL_BLENDMODE_BLEND && c.color.a == 255;
      SDL_SetRenderDrawBlendMode(m_sdl, opaque ? SDL_BLENDMODE_NONE : c.blend);
      SDL_SetRenderDrawColor(m_sdl, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(m_sdl, &c.dst);
      break;
    }
    case DrawCommand::Kind::Copy: {
      // Textures rest unmodulated; a white, opaque tint leaves them so.
      const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
      SDL_SetTextureBlendMode(c.texture, blend);
      if (tinted) {
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
      }
      if (c.flip || c.angle != 0)
        SDL_RenderCopyExF(m_sdl, c.texture, &c.src, &c.dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
      else
        SDL_RenderCopyF(m_sdl, c.texture, &c.src, &c.dst);
      if (tinted) {  // geometry draws must see the texture unmodulated
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
      }
      break;
    }
  }
}

void Renderer::SetClip(const SDL_Rect* clip) {
  m_clipped = clip != nullptr;
  m_clip = clip ? *clip : SDL_Rect{};
  if (!m_recording) SDL_RenderSetClipRect(m_sdl, clip);
}

bool Renderer::Clip(SDL_Rect& clip) const {
  clip = m_clip;
  return m_clipped;
}

void Renderer::BeginRecording() {
  m_recorded.clear();
  m_recording = true;
  m_clipped = SDL_RenderIsClipEnabled(m_sdl);
  SDL_RenderGetClipRect(m_sdl, &m_clip);
}

bool Renderer::RecordingMatchesLastReplay() const { return m_recorded == m_replayed; }

void Renderer::ReplayRecording(const SDL_Rect& stage, SDL_Color stageColour) {
  m_recording = false;
  const size_t n = m_recorded.commands.size();
  Ground ground{{}, stage, stageColour};
  SDL_GetRendererOutputSize(m_sdl, &ground.target.w, &ground.target.h);
  m_settledDraws = 0;
  if (m_shortcuts) {
    m_replayTarget = ground.target;
    MarkHiddenCommands(m_recorded, m_replayTarget, m_hidden);
    m_scaledCopies->BeginFrame(size_t(m_replayTarget.w) * size_t(m_replayTarget.h));
    m_settledDraws = DrawSettled(ground);
  } else {
    m_hidden.assign(n, 0);
  }
  if (m_settledDraws == 0) PaintGround(m_sdl, ground);
  for (size_t i = m_settledDraws; i < n; ++i) {
    const DrawCommand& c = m_recorded.commands[i];
    if (m_hidden[i]) {
      ++m_culled;
      continue;
    }
    // Made before the draw's clip is set: making a copy switches the target.
    Issue(m_recorded, c, PreparedCopyFor(c));
  }
  if (m_shortcuts) m_scaledCopies->EndFrame();
  SDL_RenderSetClipRect(m_sdl, m_clipped ? &m_clip : nullptr);
  std::swap(m_recorded, m_replayed);
  m_recorded.clear();
}

// The frame's first draws that were alike for the last few frames come from
// the settled layer, which first takes in those of them it does not show yet.
// Making the layer costs one copy of the target more than drawing the
// frame, so it is made only for draws that cover the target at least once.
size_t Renderer::DrawSettled(const Ground& ground) {
  const size_t shown = m_settled->Shows(m_recorded, ground);
  std::rotate(m_sharedDraws.begin(), m_sharedDraws.begin() + 1, m_sharedDraws.end());
  m_sharedDraws.back() = SharedDraws(m_recorded, m_replayed);
  const size_t settled = *std::min_element(m_sharedDraws.begin(), m_sharedDraws.end());
  size_t count = shown;
  if (settled > shown && (shown > 0 || WorthSettling(settled)) && m_settled->BeginDrawing(ground, shown)) {
    DrawRecording draws = FirstDraws(m_recorded, settled);
    // Culled as a frame of its own: what hides them this frame may move.
    MarkHiddenCommands(draws, m_replayTarget, m_settledHidden);
    for (size_t i = shown; i < settled; ++i)
      if (!m_settledHidden[i]) Issue(m_recorded, m_recorded.commands[i], PreparedCopyFor(m_recorded.commands[i]));
    m_settled->EndDrawing(std::move(draws));
    count = settled;
  }
  if (count > 0) m_settled->DrawOntoTarget();
  return count;
}

bool Renderer::WorthSettling(size_t count) const {
  size_t pixels = 0;
  for (size_t i = 0; i < count; ++i) {
    if (m_hidden[i]) continue;
    const DrawCommand& c = m_recorded.commands[i];
    SDL_Rect reach = Reach(m_recorded, c), within{};
    if (c.clipped && !SDL_IntersectRect(&reach, &c.clip, &reach)) continue;
    if (SDL_IntersectRect(&reach, &m_replayTarget, &within)) pixels += size_t(within.w) * size_t(within.h);
  }
  return pixels >= size_t(m_replayTarget.w) * size_t(m_replayTarget.h);
}

// A copy that SDL would scale or tint, or a translucent fill (which SDL
// blends many times slower than a blit). A turned or mirrored copy takes
// SDL's rotating path, which scales the region to its drawn size first, then
// turns it and applies the tint: it gets a scaled copy if untinted, drawn
// where it was (its centre stays). A picture turned freely is drawn as
// triangles, which have copies of their own.
PreparedCopy Renderer::PreparedCopyFor(const DrawCommand& c) {
  if (!m_shortcuts) return {};
  if (c.kind == DrawCommand::Kind::Geometry) return PreparedTrianglesFor(c);
  const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
  if (c.kind == DrawCommand::Kind::Fill) {
    const SDL_Rect pixels = FillPixels(c.dst);
    if (c.color.a == 255) return {};
    return {m_scaledCopies->Find(nullptr, 0, true, {}, c.color, pixels.w, pixels.h),
            {c.dst.x, c.dst.y, float(pixels.w), float(pixels.h)},
            {255, 255, 255, c.color.a}};
  }
  if (c.textureSerial == 0) return {};
  const SDL_Rect pixels = SoftwarePixels(c.dst);
  int w = 0, h = 0;
  SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
  const bool scaled = pixels.w != c.src.w || pixels.h != c.src.h;
  const bool inside =
      c.src.x >= 0 && c.src.y >= 0 && c.src.w > 0 && c.src.h > 0 && c.src.x + c.src.w <= w && c.src.y + c.src.h <= h;
  if (!(scaled || tinted) || !inside || pixels.w <= 0 || pixels.h <= 0) return {};
  if (c.angle != 0 || c.flip != 0) {
    if (tinted || !scaled) return {};
    return {m_scaledCopies->Find(c.texture, c.textureSerial, false, c.src, c.color, pixels.w, pixels.h), c.dst};
  }
  SDL_Rect within{};
  const bool onTarget = SDL_IntersectRect(&pixels, &m_replayTarget, &within) && SDL_RectEquals(&within, &pixels);
  const SDL_FRect at{c.dst.x, c.dst.y, float(pixels.w), float(pixels.h)};
  if (SDL_Texture* copy = m_scaledCopies->Find(c.texture, c.textureSerial, c.opaqueTexture, c.src, c.color, pixels.w,
                                               pixels.h, scaled && !onTarget))
    return {copy, at, {255, 255, 255, c.opaqueTexture ? c.color.a : uint8_t(255)}};
  if (!onTarget) return {};
  // Not steady (scaling in, fading) or past the budget: copied this frame.
  return {m_scaledCopies->ScaledThisFrame(c.texture, c.src, c.color, pixels.w, pixels.h),
          at,
          {255, 255, 255, 255},
          {0, 0, pixels.w, pixels.h}};
}

// A turned picture of one tint: its triangles go into a copy of their pixels,
// moved by whole pixels, which leaves SDL's raster of them as it is. Wholly on
// the visible target, the copy is kept while it stays put; otherwise, or while
// it moves, the part on the visible target is drawn afresh into a scratch copy,
// whose edge clips the triangles where the target's would.
PreparedCopy Renderer::PreparedTrianglesFor(const DrawCommand& c) {
  if (!c.texture || c.textureSerial == 0) return {};
  // One tint for all its corners: its copy is made untinted and takes the
  // tint as it is drawn, as SDL tints each texel before it blends it.
  const SDL_Vertex* vertices = m_recorded.vertices.data() + c.firstVertex;
  const SDL_Color tint = vertices[0].color;
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const SDL_Color& k = vertices[i].color;
    if (k.r != tint.r || k.g != tint.g || k.b != tint.b || k.a != tint.a) return {};
  }
  const SDL_Rect box = Reach(m_recorded, c);
  SDL_Rect visible = m_replayTarget, within{};
  if (c.clipped && !SDL_IntersectRect(&m_replayTarget, &c.clip, &visible)) return {};
  if (!SDL_IntersectRect(&box, &visible, &within)) return {};
  // A move by whole pixels leaves SDL's rounding of a vertex to pixels as it
  // is only while the vertex keeps its sign: the part shown starts at the
  // box's corner (every vertex lies right of and below it) or at the
  // target's (no move).
  if ((within.x != box.x && within.x != 0) || (within.y != box.y && within.y != 0)) return {};
  m_placedVertices.assign(vertices, vertices + c.vertexCount);
  for (SDL_Vertex& v : m_placedVertices) {
    v.position = {v.position.x - float(within.x), v.position.y - float(within.y)};
    v.color = {255, 255, 255, 255};
  }
  const std::span<const int> indices(m_recorded.indices.data() + c.firstIndex, c.indexCount);
  const SDL_FRect dst{float(within.x), float(within.y), float(within.w), float(within.h)};
  if (SDL_RectEquals(&within, &box))
    if (SDL_Texture* steady =
            m_scaledCopies->FindTriangles(c.texture, c.textureSerial, m_placedVertices, indices, box.w, box.h))
      return {steady, dst, tint};
  // One that turns, moves or reaches past the target's edge: drawn unblended
  // into a scratch copy, then blended.
  return {m_scaledCopies->TrianglesThisFrame(c.texture, m_placedVertices, indices, within.w, within.h),
          dst,
          tint,
          {0, 0, within.w, within.h}};
}

Renderer::TextureFacts Renderer::FactsOf(SDL_Texture* texture) const {
  auto it = texture ? m_textures.find(texture) : m_textures.end();
  return it != m_textures.end() ? it->second : TextureFacts{0, false};
}

SDL_Texture* Renderer::TextureOf(const Sprite& sprite) {
  Sprite::Impl& impl = sprite.GetImpl();
  if (impl.texture && impl.textureGeneration == m_generation) return impl.texture;
  impl.texture = nullptr;
  const DecodedAhead ahead = PictureDecoder::Take(sprite);
  SDL_Texture* target = std::exchange(impl.target, nullptr);
  const bool targetLive = target && impl.targetGeneration == m_generation;
  if (ahead.inTexture && targetLive) {
    SDL_UnlockTexture(target);
    m_textures[target].opaque = m_software && ahead.opaque;
    impl.texture = target;
  } else {
    // Not decoded into its texture (cancelled, failed, or an older renderer's).
    if (targetLive) DestroyTexture(target, m_generation);
    SDL_Surface* surface = ahead.surface ? ahead.surface : impl.Decode(sprite.Name());
    if (!surface) return nullptr;
    impl.texture = Upload(surface);
    SDL_FreeSurface(surface);
  }
  impl.textureGeneration = m_generation;
  return impl.texture;
}

SDL_Texture* Renderer::MakeTarget(int w, int h, void*& pixels, int& pitch) {
  SDL_Texture* texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture) return nullptr;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  m_textures[texture] = {m_nextTextureSerial++, false};
  return texture;
}

SDL_Texture* Renderer::Upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_sdl, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Only the software replay culls under opaque pictures; others skip the look.
    m_textures[texture] = {m_nextTextureSerial++, m_software && IsOpaque(surface)};
  }
  return texture;
}

}  // namespace engine
