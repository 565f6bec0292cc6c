// Floors the game's figures are read against, measured in the same run:
// a frame of plain copies on the software path where every texture already
// has the size it is drawn at (no scaling, no tint) and the copies cover the
// stage 2.5 times, as the busiest levels do.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kStageW = 450, kStageH = 800, kCopies = 30;
constexpr double kOverdraw = 2.5;

SDL_Texture* SoftDisc(SDL_Renderer* renderer, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float a = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * size / 2, 0.0f, 1.0f);
      px[y * size + x] = SDL_MapRGBA(s->format, 200, 120, 60, uint8_t(a * 255));
    }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(s);
  return texture;
}

void BM_FloorPrescaledCopies(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  const int side = int(std::sqrt(kOverdraw * kStageW * kStageH / kCopies));
  std::vector<SDL_Texture*> textures;
  for (int i = 0; i < kCopies; ++i) textures.push_back(SoftDisc(renderer, side));
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 140, 190, 240, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kCopies; ++i) {
      const SDL_Rect dst{(i * 97) % (kStageW - side / 2) - side / 4, (i * 131) % (kStageH - side / 2) - side / 4, side,
                         side};
      SDL_RenderCopy(renderer, textures[size_t(i)], nullptr, &dst);
    }
    SDL_RenderFlush(renderer);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  state.SetLabel("30 unscaled copies, 2.5x overdraw, 450x800 software");
}
BENCHMARK(BM_FloorPrescaledCopies)->Unit(benchmark::kMillisecond);

}  // namespace
