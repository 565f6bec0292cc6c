#pragma once
// Copies of texture regions already scaled to the size they are drawn at and
// tinted as they are drawn, for SDL's software renderer: scaling or tinting a
// picture while blending it costs several times a plain blit of the same
// pixels (a translucent fill too), and most pictures are drawn at one size
// and tint frame after frame. A copy is made by SDL's own scaler and tint
// (the texture's scale mode, no blending), so blitting it with the same blend
// mode gives the pixels the scaled, tinted draw gives, to SDL's rounding.
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

namespace engine {

class ScaledCopyCache {
 public:
  // A look (size and tint) must be drawn this many frames in a row before it
  // gets a copy, so a picture whose size or fade is animated keeps the
  // general path.
  static constexpr int kSteadyFrames = 3;
  // A copy not drawn for this many frames is freed.
  static constexpr uint64_t kUnusedFrames = 120;
  // No copy is made past this many bytes of copies.
  static constexpr size_t kMaxBytes = size_t(64) << 20;

  explicit ScaledCopyCache(SDL_Renderer* sdl) : m_sdl(sdl) {}
  ~ScaledCopyCache() { Clear(); }
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  // The region src of the texture (serial tells it from a later texture at
  // the same address; no texture: a flat colour) scaled to w x h and tinted.
  // An opaque texture's copy, and a flat colour's, is made at full alpha
  // without an alpha channel and takes the tint's alpha as it is drawn, so a
  // fading picture keeps one copy, which SDL blends at one alpha fastest
  // (a turned or mirrored draw must not be given such a copy: opaque false);
  // nullptr while that look is not yet steady, past the memory bound or if
  // SDL cannot make it: draw it as recorded. crossesTarget: the draw reaches
  // past the target's edge, where SDL scales the whole region into a
  // scratch surface on every draw, so making its copy costs that one draw:
  // it is held neither to the per-frame budget nor to the target's size, and
  // a texture's first such look is copied at once.
  SDL_Texture* Find(SDL_Texture* texture, uint64_t serial, bool opaque, const SDL_Rect& src, SDL_Color tint, int w,
                    int h, bool crossesTarget = false);
  // Turned pictures: the texels SDL's raster of a texture's white triangles
  // (placed within a w x h copy) picks, unblended, for a picture that keeps
  // its turn and place; nullptr as Find.
  SDL_Texture* FindTriangles(SDL_Texture* texture, uint64_t serial, std::span<const SDL_Vertex> vertices,
                             std::span<const int> indices, int w, int h);
  // Turned pictures that move or reach past the target's edge: the same
  // texels, drawn this frame into the top left w x h of a scratch copy kept
  // for the purpose (SDL blends that many times faster than it blends
  // triangles); valid until the next call.
  SDL_Texture* TrianglesThisFrame(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                  std::span<const int> indices, int w, int h);
  // A region at a size or tint that is not steady (a window scaling in, a
  // picture fading), or past the budget: scaled and tinted this frame into
  // the top left w x h of the same scratch copy, as a copy is made. SDL
  // scales unblended and then blends unscaled over twice as fast as it
  // blends while it scales. Valid until the next call.
  SDL_Texture* ScaledThisFrame(SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w, int h);
  // Starts a frame drawn on a target of that many pixels. No other copy is
  // larger than the target, nor are more of its pixels made in one frame: a
  // screen coming up spreads its copies over a few frames instead of one long
  // one, and a picture far larger than the stage but inside the target keeps
  // the general path, which scales only what shows.
  void BeginFrame(size_t targetPixels);
  // Ends a frame: frees the copies not drawn for a while.
  void EndFrame();
  // Frees every copy (the window changed size, so every drawn size did).
  void Clear();
  // Frees the copies of a texture that is going away.
  void Forget(uint64_t serial);

  size_t Bytes() const { return m_bytes; }
  size_t PeakBytes() const { return m_peakBytes; }
  uint64_t Hits() const { return m_hits; }
  uint64_t Made() const { return m_made; }

 private:
  struct Key {
    uint64_t serial;
    int x, y, w, h, scaledW, scaledH;
    uint32_t tint;   // triangles: their vertex count
    uint64_t shape;  // triangles: a hash of them; 0 for a region
    bool alphaless;  // made without an alpha channel
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* copy = nullptr;
    uint64_t lastFrame = 0;  // the last frame that asked for it
    int framesInRow = 0;
  };
  using Entries = std::unordered_map<Key, Entry, KeyHash>;
  Entries::iterator Drop(Entries::iterator it);
  // The copy of a look drawn steadily enough, made by make() within the budget.
  template <typename Make>
  SDL_Texture* Steady(const Key& key, bool crossesTarget, Make make);
  bool HasCopy(uint64_t serial) const;
  SDL_Texture* MakeCopy(SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w, int h) const;
  bool DrawCopy(SDL_Texture* into, SDL_Texture* texture, const SDL_Rect& src, SDL_Color tint, int w, int h) const;
  SDL_Texture* Scratch(SDL_Texture* texture, int w, int h);
  SDL_Texture* WithoutAlpha(SDL_Texture* copy) const;
  SDL_Texture* MakeTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             int w, int h) const;
  bool PlaceTriangles(SDL_Texture* into, SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices, int w, int h) const;

  SDL_Renderer* m_sdl;
  SDL_Texture* m_scratch = nullptr;  // for TrianglesThisFrame and ScaledThisFrame
  Uint32 m_scratchFormat = 0;
  int m_scratchW = 0, m_scratchH = 0;
  Entries m_entries;
  uint64_t m_frame = 1;
  size_t m_bytes = 0, m_peakBytes = 0;
  size_t m_targetPixels = 0, m_pixelsMadeThisFrame = 0;
  uint64_t m_hits = 0, m_made = 0;
};

}  // namespace engine
