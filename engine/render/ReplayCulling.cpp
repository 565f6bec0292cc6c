/*
 * Decides which commands of a recorded frame the replay can skip. MarkHiddenCommands goes from the
 * last command to the first, collecting the rectangles that later commands cover opaquely, and
 * hides a command whose reach fits inside one of them. Reach rounds outward while PaintedOver
 * answers empty when in doubt, so uncertainty keeps a draw rather than losing it.
 */
#include "engine/render/ReplayCulling.h"

#include <SDL_render.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect OutwardBox(float minX, float minY, float maxX, float maxY) {
  // A pixel of slack on every side: edge pixels SDL touches while sampling.
  const int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
  // An x span of 2.3 to 5.1 gives x0 = 1 and a width of 6 + 1 - 1 = 6, so pixels 1 to 6.
  return {x0, y0, int(std::ceil(maxX)) + 1 - x0, int(std::ceil(maxY)) + 1 - y0};
}

bool SourceInsideTexture(const DrawCommand& c) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0) return false;
  // A source rectangle reaching past the texture is clipped by SDL, which then paints less than
  // the whole destination, so such a copy must not count as a cover.
  return c.src.w > 0 && c.src.h > 0 && c.src.x >= 0 && c.src.y >= 0 && c.src.x + c.src.w <= w && c.src.y + c.src.h <= h;
}

// The pixels the command paints over with full opacity (empty: none for sure).
SDL_Rect PaintedOver(const DrawCommand& c) {
  if (c.blend != SDL_BLENDMODE_BLEND || c.color.a != 255) return {};
  if (c.kind == DrawCommand::Kind::Fill) return FillPixels(c.dst);
  // A turned or mirrored copy takes SDL's rotating path; only plain copies count.
  if (c.kind == DrawCommand::Kind::Copy && c.opaqueTexture && c.angle == 0 && c.flip == 0 && SourceInsideTexture(c))
    return SoftwarePixels(c.dst);
  return {};
}

}  // namespace

SDL_Rect Reach(const DrawRecording& frame, const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Fill: return FillPixels(c.dst);
    case DrawCommand::Kind::Copy: {
      if (c.angle == 0) return SoftwarePixels(c.dst);
      const float cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
      // Half the diagonal reaches the corners at any angle about the centre: a 30 x 40 picture
      // gives 50 / 2 = 25 each way.
      const float radius = std::hypot(c.dst.w, c.dst.h) / 2;
      return OutwardBox(cx - radius, cy - radius, cx + radius, cy + radius);
    }
    case DrawCommand::Kind::Geometry: {
      // Without vertices v[0] must not be read.
      if (c.vertexCount == 0) return {};
      const SDL_Vertex* v = frame.vertices.data() + c.firstVertex;
      float minX = v->position.x, maxX = minX, minY = v->position.y, maxY = minY;
      for (uint32_t i = 1; i < c.vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
      }
      return OutwardBox(minX, minY, maxX, maxY);
    }
  }
  return {};
}

void MarkHiddenCommands(const DrawRecording& frame, const SDL_Rect& target, std::vector<uint8_t>& hidden) {
  const size_t n = frame.commands.size();
  hidden.assign(n, 0);
  std::vector<SDL_Rect> covers;  // painted over by commands after the one looked at
  for (size_t i = n; i-- > 0;) {
    const DrawCommand& c = frame.commands[i];
    const SDL_Rect visible = c.clipped ? Intersection(target, c.clip) : target;
    const SDL_Rect reach = Intersection(Reach(frame, c), visible);
    // One cover must hold the whole reach; two that hide it only together leave the command drawn.
    if (Empty(reach) ||
        std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& r) { return Contains(r, reach); })) {
      hidden[i] = 1;
      continue;
    }
    const SDL_Rect painted = Intersection(PaintedOver(c), visible);
    if (!Empty(painted)) covers.push_back(painted);
  }
}

}  // namespace engine
