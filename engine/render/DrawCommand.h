#pragma once
// One recorded draw and a frame of them, as the renderer keeps them between
// recording a frame and issuing it to SDL.
#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DrawCommand {
  enum class Kind : uint8_t { Geometry, Copy, Fill } kind;
  SDL_BlendMode blend;
  SDL_Color color;
  int flip;
  double angle = 0;  // of a copy, clockwise in degrees about its centre
  bool clipped;
  SDL_Rect clip;
  SDL_Texture* texture;
  uint64_t textureSerial;  // tells a texture from a later one at the same address
  bool opaqueTexture;      // every pixel of the texture has full alpha
  SDL_Rect src;
  SDL_FRect dst;
  uint32_t firstVertex, vertexCount, firstIndex, indexCount;
  bool operator==(const DrawCommand&) const;
};

struct DrawRecording {
  std::vector<DrawCommand> commands;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void clear() { commands.clear(), vertices.clear(), indices.clear(); }
  bool operator==(const DrawRecording&) const;
};

// How many draws the two frames begin with alike, triangles and all.
size_t SharedDraws(const DrawRecording& a, const DrawRecording& b);
// The frame's first count draws with the triangles they use.
DrawRecording FirstDraws(const DrawRecording& frame, size_t count);

// The pixels SDL's software renderer covers for a rectangle given in floats:
// it truncates the corner and the size each.
inline SDL_Rect SoftwarePixels(const SDL_FRect& r) { return {int(r.x), int(r.y), int(r.w), int(r.h)}; }
// A fill covers at least one pixel each way.
inline SDL_Rect FillPixels(const SDL_FRect& r) {
  const SDL_Rect p = SoftwarePixels(r);
  return {p.x, p.y, p.w > 1 ? p.w : 1, p.h > 1 ? p.h : 1};
}

}  // namespace engine
