// Render cost of a busy level-like scene (150 images, 20 of them rotating,
// 10 labels) per frame, and the cost of laying a label out again.
//   software path:  bench_render_scene
//   window path:    CLOSECALL_BENCH_WINDOW=1 xvfb-run -a bench_render_scene
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteProvider.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace engine;

// A round, soft-edged picture like the packed emoji sprites.
std::shared_ptr<Sprite> Disc(const std::string& name, int size, Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      // Opacity is half the distance in pixels to the rim, clamped, so the edge fades over two
      // pixels. With size 64, a point one pixel inside gives (1/64) * 64 / 2 = 0.5.
      const float a = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * size / 2, 0.0f, 1.0f);
      px[y * size + x] =
          SDL_MapRGBA(s->format, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(a * 255));
    }
  // The memory stream cannot grow, so the buffer is twice the raw pixels plus 4 KiB: 36864 bytes
  // for size 64, whose pixels take 16384.
  std::vector<uint8_t> bytes(size_t(size) * size * 8 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  // The 0 leaves the stream open, because its position is read next as the length of the PNG.
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return Sprite::FromEncoded(name, std::move(bytes));
}

// Builds the scene in the constructor and closes the display in the destructor, so each benchmark
// gets its own.
struct BusyScene {
  explicit BusyScene(bool rotate = true) {
    RegisterUiTypes();
    RunOptions options;
    options.headless = std::getenv("CLOSECALL_BENCH_WINDOW") == nullptr;
    Display::Open(options);
    // Sizes cycle through 64, 128 and 256 pixels, and the colour shifts from green towards red.
    for (int i = 0; i < 8; ++i)
      sprites["prop" + std::to_string(i)] =
          Disc("prop" + std::to_string(i), 64 << (i % 3), Color{0.2f + 0.1f * i, 0.8f - 0.1f * i, 0.5f, 1});
    // An unknown name yields a null sprite, and operator[] also adds it to the map.
    SpriteProvider::Set([this](std::string_view n) { return sprites[std::string(n)]; });
    Node::Create("Main Camera")->AddComponent<Camera>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<CanvasScaler>()->SetMatch(ScaleMatch::Width);
    Node* street = Node::Create("Street", canvas);
    street->SetAnchors({0, 0}, {1, 1});
    street->SetSizeDelta({0, 0});
    street->AddComponent<Image>()->SetColor({0.55f, 0.75f, 0.95f, 1});  // sky backdrop
    // Starts at 1 because the street backdrop is the first of the 150 images.
    for (int i = 1; i < 150; ++i) {
      Node* n = Node::Create("img" + std::to_string(i), street);
      // Sizes run from 60 to 199 and positions from -340 to 339 across and -620 to 619 down. Plain
      // arithmetic instead of random numbers gives the same scene in every run.
      n->SetSize({float(60 + (i * 37) % 140), float(60 + (i * 53) % 140)});
      n->SetAnchoredPosition({float((i * 97) % 680) - 340, float((i * 131) % 1240) - 620});
      auto* image = n->AddComponent<Image>();
      // Every fifth image stays without a sprite, with a colour only.
      if (i % 5 != 0) image->SetSprite("prop" + std::to_string(i % 8));
      image->SetColor({1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f});
      // Picks 3, 10, 17 and so on; the twentieth is 136, and the limit leaves out 143.
      if (rotate && i % 7 == 3 && spinning.size() < 20) spinning.push_back(n);
    }
    for (int i = 0; i < 10; ++i) {
      Node* n = Node::Create("txt" + std::to_string(i), street);
      n->SetSize({500, 80});
      // Ten rows 110 apart, from -500 to 490.
      n->SetAnchoredPosition({0, float(i * 110) - 500});
      auto* text = n->AddComponent<Text>();
      text->SetText(i % 2 ? "Level 7: out over the live fence" : "Tap the bag, then drag the item");
      text->SetFontSize(36);
      text->SetAlignment(TextAlignment::MiddleCenter);
      text->SetColor({0.1f, 0.1f, 0.1f, 1});
    }
  }
  ~BusyScene() {
    // The provider captured this scene, so it must go before the sprite map does.
    SpriteProvider::Set(nullptr);
    Display::Close();
  }
  void Frame(float angle) {
    // Each node turns at its own rate: at angle 1.5 the first is set to 1.5 and the twentieth to
    // 30.
    for (size_t k = 0; k < spinning.size(); ++k) spinning[k]->SetLocalEuler({0, 0, angle * float(k + 1)});
    Display::DrawNow();
    if (!Display::IsHeadless()) {
      Display::EndFrame();
    }
  }
  // Declared first, so it is destroyed last, after the sprite map and the plain node pointers in
  // spinning.
  World world;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::vector<Node*> spinning;
};

void BM_BusySceneFrame(benchmark::State& state) {
  // Argument 1 spins the twenty nodes; 0 leaves the scene still, for comparison.
  BusyScene scene(state.range(0) != 0);
  float angle = 0;
  scene.Frame(angle);  // first frame decodes and uploads
  Renderer& renderer = *Display::GetRenderer();
  // Leaves the warm-up frame out, so the culled count divided by the iterations covers timed
  // frames only.
  renderer.ResetCounters();
  for (auto _ : state) scene.Frame(angle += 1.5f);
  state.counters["culled_per_frame"] = double(renderer.CommandsCulled()) / double(state.iterations());
  // The cache pointer may be null, and then the counter is not reported.
  if (const ScaledCopyCache* copies = renderer.ScaledCopies())
    state.counters["scaled_copies_kib"] = double(copies->PeakBytes()) / 1024;
  state.SetLabel(std::string(Display::IsHeadless() ? "software 450x800" : "window 450x800") +
                 (state.range(0) ? ", 20 rotating" : ", none rotating"));
}
BENCHMARK(BM_BusySceneFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TextRelayout(benchmark::State& state) {
  BusyScene scene;
  // The canvas is created after the camera, so it is taken as the last root; the labels are below
  // it.
  Text* text = scene.world.Roots().back()->GetComponentInChildren<Text>();
  const std::string a = "Tap the bag, then drag the item onto the man", b = "Long text that wraps over two lines here";
  bool flip = false;
  for (auto _ : state) {
    // Alternates two texts, so each pass lays out something other than the one before.
    text->SetText((flip = !flip) ? a : b);
    text->ForceRebuild();
    benchmark::DoNotOptimize(text->PreferredWidth());
  }
}
BENCHMARK(BM_TextRelayout)->Unit(benchmark::kMicrosecond);

void BM_TextRelayoutAndRaster(benchmark::State& state) {
  BusyScene scene;
  Text* text = scene.world.Roots().back()->GetComponentInChildren<Text>();
  bool flip = false;
  for (auto _ : state) {
    // flip starts false, so the first pass sets the "Tap the bag" text.
    text->SetText((flip = !flip) ? "Tap the bag, then drag the item" : "Level 7: out over the live fence");
    // Draws this one label directly, without the rest of the scene or the end of a frame.
    text->Draw(*Display::GetRenderer());
  }
}
BENCHMARK(BM_TextRelayoutAndRaster)->Unit(benchmark::kMicrosecond);

}  // namespace
