#pragma once
// On SDL's software renderer, the draws a frame begins with that are the ones
// the frame before began with (a level's backdrop and props while a character
// moves over them; the dimmed game and a window's panels under its turning
// rays) are kept drawn in one picture of the whole target. The next frames
// copy it unblended, about as fast as a memory copy, instead of blending
// those draws again, and draw only the rest over it.
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>

#include "engine/render/DrawCommand.h"
#include "engine/render/ScaledCopyCache.h"

namespace engine {

// What a frame is drawn on: the target cleared to black, the stage filled
// with its colour.
struct Ground {
  SDL_Rect target{};  // the target's size
  SDL_Rect stage{};
  SDL_Color colour{};
  bool operator==(const Ground&) const;
};

// Paints the ground on the current target; leaves the clip on the stage.
void PaintGround(SDL_Renderer* sdl, const Ground& ground);

class SettledLayer {
 public:
  // Draws alike this many frames in a row settle: after the scaled copies
  // of what they draw are made, so the layer holds the pixels they gave.
  static constexpr size_t kSteadyFrames = ScaledCopyCache::kSteadyFrames + 1;

  // format: the target's, so that blending into the layer gives its pixels.
  SettledLayer(SDL_Renderer* sdl, Uint32 format) : m_sdl(sdl), m_format(format) {}
  ~SettledLayer() { Drop(); }
  SettledLayer(const SettledLayer&) = delete;
  SettledLayer& operator=(const SettledLayer&) = delete;

  // How many of the frame's first draws the layer shows on that ground (0: none).
  size_t Shows(const DrawRecording& frame, const Ground& ground) const;
  // Makes the layer the target drawn into, with the draws it shows so far
  // (shown, as Shows answered) or, from none, with the ground painted; false
  // if SDL cannot make it.
  bool BeginDrawing(const Ground& ground, size_t shown);
  // Back to the target: the layer shows these draws (a frame's first ones).
  void EndDrawing(DrawRecording draws);
  // Copies the layer over the whole target.
  void DrawOntoTarget() const;
  void Drop();

 private:
  SDL_Renderer* m_sdl;
  Uint32 m_format;
  SDL_Texture* m_texture = nullptr;
  SDL_Texture* m_previousTarget = nullptr;
  Ground m_ground;
  DrawRecording m_draws;  // what it shows
};

}  // namespace engine
