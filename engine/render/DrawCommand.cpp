/*
 * Compares recorded frames and cuts them short, so that the part two frames share can be found and
 * kept. SharedDraws gives the length of the common start, and FirstDraws can copy that many draws
 * with their triangles.
 */
#include "engine/render/DrawCommand.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Compares a draw's vertex and index ranges, not what they hold; the callers compare the contents.
// The serial tells apart textures that reuse an address.
bool DrawCommand::operator==(const DrawCommand& o) const {
  return kind == o.kind && blend == o.blend && flip == o.flip && angle == o.angle && clipped == o.clipped &&
         std::memcmp(&color, &o.color, sizeof color) == 0 && SDL_RectEquals(&clip, &o.clip) && texture == o.texture &&
         textureSerial == o.textureSerial && SDL_RectEquals(&src, &o.src) && dst.x == o.dst.x && dst.y == o.dst.y &&
         dst.w == o.dst.w && dst.h == o.dst.h && firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
         firstIndex == o.firstIndex && indexCount == o.indexCount;
}

bool DrawRecording::operator==(const DrawRecording& o) const {
  // Sizes are compared first so that memcmp stays inside both arrays, and it is skipped for empty
  // ones, whose data pointer may be null. Bytes are compared, so 0.0 and -0.0 count as different.
  return commands == o.commands && vertices.size() == o.vertices.size() && indices == o.indices &&
         (vertices.empty() ||
          std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

size_t SharedDraws(const DrawRecording& a, const DrawRecording& b) {
  const size_t n = std::min(a.commands.size(), b.commands.size());
  size_t i = 0;
  for (; i < n; ++i) {
    const DrawCommand& c = a.commands[i];
    if (!(c == b.commands[i])) break;
    // Equal commands after equal ones use the same ranges of both frames.
    if (c.vertexCount && std::memcmp(a.vertices.data() + c.firstVertex, b.vertices.data() + c.firstVertex,
                                     c.vertexCount * sizeof(SDL_Vertex)) != 0)
      break;
    if (c.indexCount && !std::equal(a.indices.begin() + c.firstIndex, a.indices.begin() + c.firstIndex + c.indexCount,
                                    b.indices.begin() + c.firstIndex))
      break;
  }
  return i;
}

// Count must not exceed the frame's draws; SharedDraws never returns more than either frame has.
DrawRecording FirstDraws(const DrawRecording& frame, size_t count) {
  DrawRecording first;
  first.commands.assign(frame.commands.begin(), frame.commands.begin() + std::ptrdiff_t(count));
  size_t vertices = 0, indices = 0;
  for (const DrawCommand& c : first.commands) {
    // Keeps everything up to the furthest end in use, so the ranges stay valid unshifted: draws
    // using vertices 0 to 3 and 4 to 9 keep 10.
    vertices = std::max<size_t>(vertices, c.firstVertex + c.vertexCount);
    indices = std::max<size_t>(indices, c.firstIndex + c.indexCount);
  }
  first.vertices.assign(frame.vertices.begin(), frame.vertices.begin() + std::ptrdiff_t(vertices));
  first.indices.assign(frame.indices.begin(), frame.indices.begin() + std::ptrdiff_t(indices));
  return first;
}

}  // namespace engine
