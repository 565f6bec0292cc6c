#pragma once
// The drawing seam every graphic uses: triangles in a node's local space,
// pushed through the node's 2D affine and the current view with
// SDL_RenderGeometry; tint and alpha travel in the vertex colours.
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Sprite;

struct Vertex {
  Vec2 position;  // local units
  Vec2 uv;
  Color color;
};

enum class Blend { Alpha, Add };

class Renderer {
 public:
  // Wraps an SDL renderer it does not own; one renderer is live at a time.
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return m_sdl; }
  // Generation of the live renderer: textures made by an older one are gone.
  static uint64_t LiveGeneration();
  uint64_t Generation() const { return m_generation; }

  // World units to target pixels (y down).
  void SetView(const Affine2& worldToTarget) { m_view = worldToTarget; }
  const Affine2& View() const { return m_view; }

  // Triangles given in local space; indices may be empty for a plain list.
  void DrawTriangles(SDL_Texture* texture, const Affine2& localToWorld, std::span<const Vertex> vertices,
                     std::span<const int> indices, Blend blend = Blend::Alpha);
  // An axis-aligned rectangle of local space with a texture region and one tint.
  void DrawQuad(SDL_Texture* texture, const Affine2& localToWorld, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                Color tint, Blend blend = Blend::Alpha);

  // The sprite's texture, decoded and uploaded on first use and shared by
  // every image showing it; nullptr if the picture cannot be decoded.
  SDL_Texture* TextureOf(const Sprite& sprite);
  // Uploads a surface (text lines, GUI atlas); the caller destroys it.
  SDL_Texture* Upload(SDL_Surface* surface);

  uint64_t TrianglesDrawn() const { return m_triangles; }
  uint64_t QuadsBlitted() const { return m_quadsBlitted; }
  void ResetCounters() { m_triangles = m_quadsBlitted = 0; }

 private:
  void DrawUnrotatedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color tint,
                         Blend blend);

  SDL_Renderer* m_sdl;
  uint64_t m_generation;
  Affine2 m_view;
  uint64_t m_triangles = 0, m_quadsBlitted = 0;
};

}  // namespace engine
