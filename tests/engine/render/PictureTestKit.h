#pragma once
// Encoded pictures for render tests: one flat colour, as the packer writes them.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::test {

inline std::shared_ptr<Sprite> FlatPicture(const std::string& name, int w, int h, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return Sprite::FromEncoded(name, std::move(bytes));
}

}  // namespace engine::test
