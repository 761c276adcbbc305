// What creating and destroying many objects in one frame costs, with and
// without a routine on each: the time per object should stay flat as the count
// grows (the "per_object" counter), since one destroy or one routine stop costs
// the same however many others there are.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.0f; }
};

engine::Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

// range(0): objects created and destroyed per frame; range(1): 1 for a routine on each.
void BM_CreateAndDestroyPerFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool withRoutine = state.range(1) != 0;
  engine::Engine& e = engine::Engine::Create();
  e.RegisterScene("bench", [](engine::Scene& s) { s.CreateGameObject("floor"); });
  e.LoadScene("bench");
  int ticks = 0;
  std::vector<engine::GameObject*> made(static_cast<std::size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = engine::GameObject::Create("o");
      auto* spinner = go->AddComponent<Spinner>();
      if (withRoutine)
        spinner->StartCoroutine(Ticker(&ticks));
      made[static_cast<std::size_t>(i)] = go;
    }
    for (engine::GameObject* go : made)
      engine::Object::Destroy(go);
    e.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_CreateAndDestroyPerFrame)
    ->ArgsProduct({benchmark::CreateRange(1250, 10000, 2), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
