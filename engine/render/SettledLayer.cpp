/*
 * Keeps a frame's first draws as pixels in a target-sized texture so later frames can copy them
 * back. Shows compares the stored recording and ground with the new frame, BeginDrawing redirects
 * the renderer into the texture, and EndDrawing restores the former target and stores the new
 * recording. Recording and pixels must stay in step, because Shows does not look at the pixels.
 */
#include "engine/render/SettledLayer.h"

#include <utility>

namespace engine {

bool Ground::operator==(const Ground& o) const {
  return SDL_RectEquals(&target, &o.target) && SDL_RectEquals(&stage, &o.stage) && colour.r == o.colour.r &&
         colour.g == o.colour.g && colour.b == o.colour.b && colour.a == o.colour.a;
}

void PaintGround(SDL_Renderer* sdl, const Ground& ground) {
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_RenderSetClipRect(sdl, &ground.stage);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, ground.colour.r, ground.colour.g, ground.colour.b, 255);
  SDL_RenderFillRect(sdl, &ground.stage);
}

size_t SettledLayer::Shows(const DrawRecording& frame, const Ground& ground) const {
  if (!m_texture || m_draws.commands.empty() || !(ground == m_ground)) return 0;
  const size_t count = m_draws.commands.size();
  // All or nothing, as a draw cannot be taken back out of the pixels: 4 of 5 shared gives 0.
  return SharedDraws(m_draws, frame) == count ? count : 0;
}

bool SettledLayer::BeginDrawing(const Ground& ground, size_t shown) {
  if (m_texture && !SDL_RectEquals(&ground.target, &m_ground.target)) Drop();
  if (!m_texture) {
    // A new texture holds no draws, whatever the caller counted, so the ground is painted below.
    shown = 0;
    m_texture = SDL_CreateTexture(m_sdl, m_format, SDL_TEXTUREACCESS_TARGET, ground.target.w, ground.target.h);
    if (!m_texture) return false;
  }
  m_previousTarget = SDL_GetRenderTarget(m_sdl);
  if (SDL_SetRenderTarget(m_sdl, m_texture) != 0) {
    Drop();
    return false;
  }
  if (shown == 0) {
    m_draws.clear();
    m_ground = ground;
    PaintGround(m_sdl, ground);
  }
  return true;
}

void SettledLayer::EndDrawing(DrawRecording draws) {
  SDL_SetRenderTarget(m_sdl, std::exchange(m_previousTarget, nullptr));
  m_draws = std::move(draws);
}

void SettledLayer::DrawOntoTarget() const {
  SDL_RenderSetClipRect(m_sdl, nullptr);
  SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(m_sdl, m_texture, nullptr, nullptr);
}

void SettledLayer::Drop() {
  if (m_texture) SDL_DestroyTexture(std::exchange(m_texture, nullptr));
  m_draws.clear();
}

}  // namespace engine
