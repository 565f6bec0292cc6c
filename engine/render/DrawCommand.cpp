#include "engine/render/DrawCommand.h"

#include <cstring>

namespace engine {

bool DrawCommand::operator==(const DrawCommand& o) const {
  return kind == o.kind && blend == o.blend && flip == o.flip && angle == o.angle && clipped == o.clipped &&
         std::memcmp(&color, &o.color, sizeof color) == 0 && SDL_RectEquals(&clip, &o.clip) && texture == o.texture &&
         textureSerial == o.textureSerial && SDL_RectEquals(&src, &o.src) && dst.x == o.dst.x && dst.y == o.dst.y &&
         dst.w == o.dst.w && dst.h == o.dst.h && firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
         firstIndex == o.firstIndex && indexCount == o.indexCount;
}

bool DrawRecording::operator==(const DrawRecording& o) const {
  return commands == o.commands && vertices.size() == o.vertices.size() && indices == o.indices &&
         (vertices.empty() ||
          std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

}  // namespace engine
