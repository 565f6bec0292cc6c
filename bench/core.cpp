// Costs of the engine core: instantiating a large template and one idle frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Has one registered field for the template to fill and an empty Update, so the frame benchmark
// measures the engine's own cost per component.
class Idle : public Component {
 public:
  static const TypeInfo& StaticType() {
    // The static reference makes the registration run once, on the first call; later calls return
    // the same type.
    static const TypeInfo& t = TypeRegistry::Define<Idle>("BenchIdle").Field("m_Value", &Idle::m_Value).Build();
    return t;
  }
  const TypeInfo* Type() const override { return &StaticType(); }
  void Update() override {}
  int m_Value = 0;
};

// A tree of 500 nodes, 20 wide at the second level, each with one component.
std::string MakeTemplate(int nodes) {
  std::string json = R"({"name":"Root","children":[)";
  int made = 1;
  // The root counts as 1 and a full group adds 25, a parent and 24 leaves. For 500 nodes, 19 full
  // groups bring made to 476, and the 20th adds its parent and the last 23 leaves.
  for (int group = 0; made < nodes; ++group) {
    if (group) json += ",";
    json += R"({"name":"G)" + std::to_string(group) + R"(","children":[)";
    ++made;
    for (int i = 0; i < 24 && made < nodes; ++i, ++made) {
      if (i) json += ",";
      json += R"({"name":"N)" + std::to_string(i) +
              R"(","rect":{"pos":[1,2],"size":[30,40]},"components":[{"type":"BenchIdle","fields":{"m_Value":3}}]})";
    }
    json += "]}";
  }
  return json + "]}";
}

void BM_Instantiate500NodeTemplate(benchmark::State& state) {
  // Registers "BenchIdle" first, because the template refers to the component by that name only.
  Idle::StaticType();
  auto tpl = Template::Parse(MakeTemplate(500), "bench");
  World world;
  for (auto _ : state) {
    Node* root = tpl->Instantiate(nullptr);
    benchmark::DoNotOptimize(root);
    // Removing the tree is not timed, and doing it in each iteration keeps the world from growing
    // by 500 nodes a pass.
    state.PauseTiming();
    root->Destroy();
    world.FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate500NodeTemplate)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWith2000Components(benchmark::State& state) {
  World world;
  for (int i = 0; i < 2000; ++i) Node::Create("N")->AddComponent<Idle>();
  auto& loop = FrameLoop::Instance();
  for (auto _ : state) loop.RunFrame(1.0 / 60);
}
BENCHMARK(BM_IdleFrameWith2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
