#pragma once
// Encoded pictures for render tests, as the packer writes them.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::test {

inline std::shared_ptr<Sprite> Encoded(const std::string& name, SDL_Surface* s) {
  std::vector<uint8_t> bytes(size_t(s->w) * size_t(s->h) * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return Sprite::FromEncoded(name, std::move(bytes));
}

inline std::shared_ptr<Sprite> FlatPicture(const std::string& name, int w, int h, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return Encoded(name, s);
}

// Four quarters of four colours, row by row from the top left: tells every turn and mirror apart.
inline std::shared_ptr<Sprite> QuarterPicture(const std::string& name, const SDL_Color (&colours)[4]) {
  constexpr int kQuarter = 8;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * kQuarter, 2 * kQuarter, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < 4; ++i) {
    const SDL_Rect pixel{i % 2 * kQuarter, i / 2 * kQuarter, kQuarter, kQuarter};
    SDL_FillRect(s, &pixel, SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, colours[i].a));
  }
  return Encoded(name, s);
}

// A picture whose every pixel differs from its neighbours, edges see-through:
// any slip in how it is scaled shows.
inline std::shared_ptr<Sprite> PatternPicture(const std::string& name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      px[y * w + x] = SDL_MapRGBA(s->format, uint8_t(x * 37 + y * 11), uint8_t(x * 5 + y * 41), uint8_t((x ^ y) * 23),
                                  edge ? 0 : uint8_t(128 + (x * y) % 128));
    }
  return Encoded(name, s);
}

}  // namespace engine::test
