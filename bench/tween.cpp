// Cost of the tween step: running moves and nested timelines against a plain
// loop of the same number of lerps (the floor), and the churn of making and
// finishing many short tweens. items_per_second counts tweens stepped.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  World world;
  std::vector<Node*> nodes;
  explicit Scene(int count) {
    Node* root = Node::Create("root");
    for (int i = 0; i < count; ++i) nodes.push_back(Node::Create("n", root));
  }
  ~Scene() { TweenManager::Instance().KillAll(); }
};

void LerpFloor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Item {
    float from, to, value;
  };
  std::vector<Item> items(count, Item{0, 100, 0});
  float t = 0;
  for (auto _ : state) {
    t += 1e-6f;
    for (Item& item : items) item.value = Lerp(item.from, item.to, t);
    benchmark::DoNotOptimize(items.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void RunningMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  for (Node* n : scene.nodes) DoLocalMoveX(n, 100, 1e6f);
  TweenManager& manager = TweenManager::Instance();
  manager.Step(kFrame, kFrame);
  for (auto _ : state) manager.Step(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}

void NestedSequences(benchmark::State& state) {
  // Timelines of two nested timelines of five moves each: ten tweens per outer timeline.
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  for (int i = 0; i + 10 <= count; i += 10) {
    Sequence outer = NewSequence();
    for (int half = 0; half < 2; ++half) {
      Sequence inner = NewSequence();
      for (int k = 0; k < 5; ++k) inner.Insert(k * 0.1, DoLocalMoveY(scene.nodes[i + half * 5 + k], 50, 1e6f));
      outer.Insert(half * 0.5, inner);
    }
  }
  TweenManager& manager = TweenManager::Instance();
  manager.Step(kFrame, kFrame);
  for (int i = 0; i < 60; ++i) manager.Step(kFrame, kFrame);  // every nested tween has started
  for (auto _ : state) manager.Step(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}

void CreateAndCompleteShortTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  TweenManager& manager = TweenManager::Instance();
  for (auto _ : state) {
    for (Node* n : scene.nodes) DoScale(n, 2, 2 * kFrame);
    for (int i = 0; i < 4; ++i) manager.Step(kFrame, kFrame);  // start, two frames, freed
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(LerpFloor)->Arg(1000)->Arg(10000);
BENCHMARK(RunningMoves)->Arg(1000)->Arg(10000);
BENCHMARK(NestedSequences)->Arg(1000)->Arg(10000);
BENCHMARK(CreateAndCompleteShortTweens)->Arg(10000);
