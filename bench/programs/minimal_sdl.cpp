// The floor program for start-up and idle figures: SDL started the way the
// game starts it, and nothing else.
//   minimal_sdl start           headless: video, audio and a software renderer,
//                               then "ready" on stderr; waits to be killed
//   minimal_sdl window SECONDS  a 450x800 window presenting a cleared frame at 60 fps
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  if (!window) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderClear(renderer);
    std::fputs("ready\n", stderr);
    std::fflush(stderr);
    for (;;) SDL_Delay(1000);
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  for (Uint64 frame = 0;; ++frame) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 due = start + (frame + 1) * frequency / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (double(now - start) / double(frequency) >= seconds) break;
    if (due > now) SDL_Delay(Uint32((due - now) * 1000 / frequency));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
