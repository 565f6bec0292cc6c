// Opening all five bundles and indexing them (what the game does at start),
// loading every sprite of the textures bundle, and decoding the pictures of
// one level, on the packed content/.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleRequest.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteImpl.h"
#include "tools/pack/Packer.h"

namespace {

namespace fs = std::filesystem;

// The lambda initialises a static, so the bundles are packed once per process, on the first call,
// and shared by the benchmarks. Each of them calls this ahead of its timed loop, which keeps the
// packing out of the figures. A failed pack prints its diagnostics and still returns the folder.
const fs::path& PackedContent() {
  static const fs::path out = [] {
    const fs::path folder = fs::temp_directory_path() / "closecall-bench-assets/AssetBundles/Linux";
    pack::PackReport report;
    pack::Diagnostics diagnostics;
    if (!pack::Pack({fs::path(CLOSECALL_SOURCE_DIR) / "content", folder, {}}, pack::TypeCatalog(), report, diagnostics))
      std::fprintf(stderr, "%s", diagnostics.Text().c_str());
    for (const char* name : pack::kBundleNames) {
      const fs::path file = folder / (std::string(name) + ".bundle");
      // A missing bundle is shown as 0 bytes; asking file_size for it would throw.
      std::fprintf(stderr, "%s: %ju bytes\n", file.filename().c_str(),
                   fs::exists(file) ? static_cast<uintmax_t>(fs::file_size(file)) : 0);
    }
    return folder;
  }();
  return out;
}

// All requests are started before the first is waited for, so their work can overlap.
void OpenAllBundlesOnWorkers(benchmark::State& state) {
  const fs::path& folder = PackedContent();
  engine::Log::SetQuiet(true);
  for (auto _ : state) {
    std::vector<std::shared_ptr<engine::BundleRequest>> requests;
    for (const char* name : pack::kBundleNames)
      requests.push_back(engine::BundleRequest::Start(folder / (std::string(name) + ".bundle")));
    // Waiting in list order adds nothing to the figure: the iteration ends when the slowest
    // request is done, whichever that is.
    for (auto& r : requests) {
      while (!r->IsDone()) std::this_thread::yield();
      benchmark::DoNotOptimize(r->Result());
    }
  }
}
BENCHMARK(OpenAllBundlesOnWorkers)->Unit(benchmark::kMillisecond);

// The serial counterpart of OpenAllBundlesOnWorkers: the same files, each opened on the calling
// thread before the next begins.
void OpenAllBundlesInTurn(benchmark::State& state) {
  const fs::path& folder = PackedContent();
  for (auto _ : state)
    for (const char* name : pack::kBundleNames)
      benchmark::DoNotOptimize(engine::Bundle::Open(folder / (std::string(name) + ".bundle")));
}
BENCHMARK(OpenAllBundlesInTurn)->Unit(benchmark::kMillisecond);

void LoadEverySprite(benchmark::State& state) {
  const fs::path& folder = PackedContent();
  size_t count = 0;
  for (auto _ : state) {
    // Opened anew in each iteration, so the figure holds the cost of opening the bundle as well as
    // that of loading its sprites.
    auto textures = engine::Bundle::Open(folder / "textures.bundle");
    if (!textures) break;
    count = textures->LoadAll<engine::Sprite>().size();
  }
  state.counters["sprites"] = static_cast<double>(count);
}
BENCHMARK(LoadEverySprite)->Unit(benchmark::kMillisecond);

// What the first frame of a level pays for its pictures: decoding every
// sprite of level 0 from its PNG bytes (the renderer does this on first draw).
void DecodeTheSpritesOfLevel0(benchmark::State& state) {
  // The bundle is opened and the names are picked before the loop, which leaves loading, decoding
  // and freeing to be timed.
  auto textures = engine::Bundle::Open(PackedContent() / "textures.bundle");
  if (!textures) return state.SkipWithError("no textures bundle");
  std::vector<std::string> level0;
  // rfind from position 0 can match only at the start, so this is a prefix test: "L0H1" passes and
  // "XL0" does not.
  for (const std::string& name : textures->Names(engine::AssetType::Sprite))
    if (name.rfind("L0", 0) == 0) level0.push_back(name);
  size_t pixels = 0;
  for (auto _ : state) {
    // Reset in each pass so that the counter describes one pass, not the sum. Three passes over
    // 2,000,000 pixels still report 2 megapixels.
    pixels = 0;
    for (const std::string& name : level0) {
      std::shared_ptr<engine::Sprite> sprite = textures->LoadSprite(name);  // fresh: still encoded
      SDL_Surface* surface = sprite ? sprite->GetImpl().Decode(name) : nullptr;
      if (!surface) continue;
      pixels += size_t(surface->w) * size_t(surface->h);
      // The decoded surface belongs to this loop; without the free, each pass would leave a full
      // set of pictures in memory.
      SDL_FreeSurface(surface);
    }
  }
  state.counters["sprites"] = static_cast<double>(level0.size());
  state.counters["megapixels"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(DecodeTheSpritesOfLevel0)->Unit(benchmark::kMillisecond);

}  // namespace
