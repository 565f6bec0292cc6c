#pragma once
// The drawing seam every graphic uses: triangles in a node's local space,
// pushed through the node's 2D affine and the current view with
// SDL_RenderGeometry; tint and alpha travel in the vertex colours.
#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/SettledLayer.h"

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

// What a replayed draw issues instead, already at its drawn size and tint, and where.
struct PreparedCopy {
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};
  SDL_Color tint{255, 255, 255, 255};  // the copy's tint as drawn
  SDL_Rect src{};                      // the part of the texture drawn; empty: all of it
};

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
  // Destroys a texture made by the renderer of that generation (nothing if
  // it is gone), and what the live renderer kept for it (its scaled copies).
  static void DestroyTexture(SDL_Texture* texture, uint64_t generation);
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
  // A w x h texture whose pixels a picture decoder writes (pixels, pitch),
  // not to be drawn until the sprite's first draw takes it; nullptr if SDL
  // cannot make it.
  SDL_Texture* MakeTarget(int w, int h, void*& pixels, int& pitch);
  // SDL's software renderer, whose textures are plain memory.
  bool IsSoftware() const { return m_software; }

  // The clip rectangle in target pixels (nullptr: none); overlays set it
  // through here so a recorded frame replays it.
  void SetClip(const SDL_Rect* clip);
  bool Clip(SDL_Rect& clip) const;

  // Recording: draws are kept as commands instead of reaching SDL, so the
  // display can tell whether a frame differs from the one on screen.
  void BeginRecording();
  // Whether the recorded frame is the one replayed last, draw for draw.
  bool RecordingMatchesLastReplay() const;
  // Paints the ground (the target black, the stage in its colour), issues
  // the recorded draws over it and remembers them as the frame on screen.
  void ReplayRecording(const SDL_Rect& stage, SDL_Color stageColour);
  // Ends the recording without drawing it (the screen already shows it).
  void DropRecording() {
    m_recording = false;
    m_recorded.clear();
  }

  // On SDL's software renderer a replay draws a picture drawn at one size and
  // tint frame after frame from a copy already scaled and tinted so, and
  // leaves out what cannot show (off the target, or under a later opaque
  // draw). Off (tests compare the two), it issues every draw as recorded, as
  // on other renderers; the copies made so far are kept.
  void SetReplayShortcuts(bool on);
  // The stage changed size, so every drawn size did: the copies go (and the
  // settled layer).
  void DropScaledCopies();
  // nullptr unless the renderer is SDL's software one.
  const ScaledCopyCache* ScaledCopies() const { return m_scaledCopies.get(); }

  uint64_t TrianglesDrawn() const { return m_triangles; }
  uint64_t QuadsBlitted() const { return m_quadsBlitted; }
  uint64_t CommandsCulled() const { return m_culled; }
  // How many draws of the last replay came from the settled layer.
  size_t SettledDraws() const { return m_settledDraws; }
  void ResetCounters() { m_triangles = m_quadsBlitted = m_culled = 0; }

 private:
  void DrawQuarterTurnedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                             Color tint, Blend blend);
  static SDL_Rect SourceRect(SDL_Texture* texture, Vec2 uvMin, Vec2 uvMax);
  void DrawUnrotatedQuad(SDL_Texture* texture, const Affine2& m, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color tint,
                         Blend blend);

  DrawCommand& Record(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend);
  void Issue(const DrawRecording& recording, const DrawCommand& command, const PreparedCopy& prepared = {});
  PreparedCopy PreparedCopyFor(const DrawCommand& command);
  PreparedCopy PreparedTrianglesFor(const DrawCommand& command);
  size_t DrawSettled(const Ground& ground);
  bool WorthSettling(size_t count) const;

  struct TextureFacts {
    uint64_t serial;
    bool opaque;
  };
  TextureFacts FactsOf(SDL_Texture* texture) const;

  SDL_Renderer* m_sdl;
  uint64_t m_generation;
  bool m_recording = false;
  bool m_clipped = false;
  SDL_Rect m_clip{};
  DrawRecording m_recorded, m_replayed;
  std::unordered_map<SDL_Texture*, TextureFacts> m_textures;
  uint64_t m_nextTextureSerial = 1;
  Affine2 m_view;
  bool m_software = false;  // SDL's software renderer, which the shortcuts are for
  bool m_shortcuts = false;
  std::unique_ptr<ScaledCopyCache> m_scaledCopies;  // on the software renderer
  std::unique_ptr<SettledLayer> m_settled;          // on the software renderer
  size_t m_settledDraws = 0;
  std::array<size_t, SettledLayer::kSteadyFrames> m_sharedDraws{};  // with the frame before, the last few frames
  std::vector<uint8_t> m_hidden;                                    // per command of the frame replayed
  std::vector<uint8_t> m_settledHidden;                             // per command drawn into the settled layer
  SDL_Rect m_replayTarget{};                                        // the target's pixels during a replay
  std::vector<SDL_Vertex> m_placedVertices;                         // a turned picture's, placed in its copy
  uint64_t m_triangles = 0, m_quadsBlitted = 0, m_culled = 0;
};

}  // namespace engine
