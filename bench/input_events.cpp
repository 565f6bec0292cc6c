// Costs of the per-frame input work: a tap's dispatch through a deep UI
// chain, and the network check the ad manager makes every frame.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"

namespace {

using namespace engine;

// Handles both exit and click, so every node of the chain below the root is a candidate for either
// event.
class ExitCounter : public Component, public PointerExitHandler, public PointerClickHandler {
 public:
  void OnPointerExit(const PointerEventData&) override { ++exits; }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  int exits = 0, clicks = 0;
};

void BM_TapThroughDeepChain(benchmark::State& state) {
  World world;
  Node* node = Node::Create("root");
  for (int depth = 0; depth < state.range(0); ++depth) {
    node = Node::Create("n" + std::to_string(depth), node);
    node->AddComponent<ExitCounter>();
  }
  Node* leaf = node;
  // Replaces hit testing with a fixed answer, the deepest node, whatever the position. The figure
  // is then the cost of dispatch along the chain.
  EventSystem::Instance().SetRaycaster([leaf](Vec2) { return std::vector<Node*>{leaf}; });
  for (auto _ : state) {
    // Press and release each get their own BeginFrame and Process, so the event system sees them
    // in two successive frames, as with a real tap.
    Input::Press({10, 10});
    Input::BeginFrame();
    EventSystem::Instance().Process();
    Input::Release({10, 10});
    Input::BeginFrame();
    EventSystem::Instance().Process();
  }
  benchmark::DoNotOptimize(leaf->GetComponent<ExitCounter>()->exits);
  // The event system outlives this function while the world does not, so the raycaster holding
  // leaf must be removed before returning.
  EventSystem::Instance().SetRaycaster(nullptr);
}
BENCHMARK(BM_TapThroughDeepChain)->Arg(4)->Arg(16);

// The bare scan, to be read beside BM_NetworkReachableEveryFrame, which asks the same question
// through Platform.
void BM_NetworkInterfaceScan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(HasNetworkInterface());
}
BENCHMARK(BM_NetworkInterfaceScan);

void BM_NetworkReachableEveryFrame(benchmark::State& state) {
  RunOptions desktop;
  desktop.headless = false;
  desktop.dataDir = "/tmp/closecall-bench-data";
  desktop.contentDir = "/tmp";
  desktop.language = "en";
  Log::SetQuiet(true);
  // Init runs before the loop, so its cost stays out of the figure for the query.
  Platform::Instance().Init(desktop);
  for (auto _ : state) benchmark::DoNotOptimize(Platform::Instance().IsNetworkReachable());
}
BENCHMARK(BM_NetworkReachableEveryFrame);

}  // namespace
