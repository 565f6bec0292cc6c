#pragma once
// The drawing seam every graphic uses: triangles in a node's local space,
// pushed through the node's 2D affine and the current view with
// SDL_RenderGeometry; tint and alpha travel in the vertex colours.
#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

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

  // The clip rectangle in target pixels (nullptr: none); overlays set it
  // through here so a recorded frame replays it.
  void SetClip(const SDL_Rect* clip);
  bool Clip(SDL_Rect& clip) const;

  // Recording: draws are kept as commands instead of reaching SDL, so the
  // display can tell whether a frame differs from the one on screen.
  void BeginRecording();
  // Whether the recorded frame is the one replayed last, draw for draw.
  bool RecordingMatchesLastReplay() const;
  // Issues the recorded draws and remembers them as the frame on screen.
  void ReplayRecording();
  // Ends the recording without drawing it (the screen already shows it).
  void DropRecording() {
    m_recording = false;
    m_recorded.clear();
  }

  uint64_t TrianglesDrawn() const { return m_triangles; }
  uint64_t QuadsBlitted() const { return m_quadsBlitted; }
  void ResetCounters() { m_triangles = m_quadsBlitted = 0; }

 private:
  void DrawQuarterTurnedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                             Color tint, Blend blend);
  static SDL_Rect SourceRect(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax);
  void DrawUnrotatedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color tint,
                         Blend blend);

  struct Command {
    enum class Kind : uint8_t { Geometry, Copy, Fill } kind;
    SDL_BlendMode blend;
    SDL_Color color;
    int flip;
    double angle = 0;  // of a copy, clockwise in degrees about its centre
    bool clipped;
    SDL_Rect clip;
    SDL_Texture* texture;
    uint64_t textureSerial;  // tells a texture from a later one at the same address
    SDL_Rect src;
    SDL_FRect dst;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    bool operator==(const Command&) const;
  };
  struct Recording {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() { commands.clear(), vertices.clear(), indices.clear(); }
    bool operator==(const Recording&) const;
  };
  Command& Record(Command::Kind kind, SDL_Texture* texture, SDL_BlendMode blend);
  void Issue(const Recording& recording, const Command& command);
  uint64_t SerialOf(SDL_Texture* texture) const;

  SDL_Renderer* m_sdl;
  uint64_t m_generation;
  bool m_recording = false;
  bool m_clipped = false;
  SDL_Rect m_clip{};
  Recording m_recorded, m_replayed;
  std::unordered_map<SDL_Texture*, uint64_t> m_textureSerials;
  uint64_t m_nextTextureSerial = 1;
  Affine2 m_view;
  uint64_t m_triangles = 0, m_quadsBlitted = 0;
};

}  // namespace engine
