// Packing content/ from scratch (every sprite rasterised, every sound
// synthesised), and re-packing after one sprite changed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "tools/pack/Packer.h"

namespace {

namespace fs = std::filesystem;

// A copy of content/, so the benchmark can change a sprite.
const fs::path& ContentCopy() {
  // The lambda fills a function-local static, so the copy is made once per process, on the first
  // call. Clearing the folder first drops what an earlier run left, including its overwritten
  // sprite.
  static const fs::path copy = [] {
    const fs::path folder = fs::temp_directory_path() / "closecall-bench-pack/content";
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(CLOSECALL_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
    return folder;
  }();
  return copy;
}

// Prints the collected diagnostics only on failure; callers turn false into a skipped benchmark.
bool RunPack(const fs::path& out) {
  pack::PackReport report;
  pack::Diagnostics diagnostics;
  const bool ok = pack::Pack({ContentCopy(), out, {}}, pack::TypeCatalog(), report, diagnostics);
  if (!ok) std::fprintf(stderr, "%s", diagnostics.Text().c_str());
  return ok;
}

void PackFromScratch(benchmark::State& state) {
  const fs::path out = ContentCopy().parent_path() / "scratch";
  for (auto _ : state) {
    state.PauseTiming();
    // Deleted while the clock is paused, so each iteration starts without an output folder and the
    // deletion is not counted.
    fs::remove_all(out);
    state.ResumeTiming();
    if (!RunPack(out)) return state.SkipWithError("pack failed");
  }
}
BENCHMARK(PackFromScratch)->Unit(benchmark::kMillisecond);

void RepackAfterOneSpriteChanged(benchmark::State& state) {
  const fs::path out = ContentCopy().parent_path() / "incremental";
  const fs::path sprite = ContentCopy() / "levels/L0/L0Street.svg";
  // Packed once before the timed loop, so that even the first iteration is a re-pack.
  if (!RunPack(out)) return state.SkipWithError("pack failed");
  // Added to 0x100000 to keep six hex digits: round 0 writes #100000, round 1 #100001.
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh colour each round, so the cache never already holds the result.
    std::ofstream(sprite) << "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'><rect width='720' "
                             "height='1280' fill='#"
                          << std::hex << (0x100000 + round++) << "'/></svg>";
    // The temporary stream closed at the end of its statement, so the whole sprite is written
    // before timing resumes.
    state.ResumeTiming();
    if (!RunPack(out)) return state.SkipWithError("pack failed");
  }
}
BENCHMARK(RepackAfterOneSpriteChanged)->Unit(benchmark::kMillisecond);

void RepackWithNoChange(benchmark::State& state) {
  // The same folder as the benchmark above; the pack before the loop brings it up to date,
  // whichever ran before.
  const fs::path out = ContentCopy().parent_path() / "incremental";
  if (!RunPack(out)) return state.SkipWithError("pack failed");
  for (auto _ : state)
    if (!RunPack(out)) return state.SkipWithError("pack failed");
}
BENCHMARK(RepackWithNoChange)->Unit(benchmark::kMillisecond);

}  // namespace
