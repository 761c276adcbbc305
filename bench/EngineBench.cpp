// What a frame of the kernel costs: stepping many updating components, resolving
// handles, raising events, resuming routines, and destroying many objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"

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

engine::Engine& SceneWith(int objects) {
  engine::Engine& e = engine::Engine::Create();
  e.RegisterScene("bench", [objects](engine::Scene& s) {
    for (int i = 0; i < objects; ++i) {
      engine::GameObject* parent = s.CreateGameObject("p");
      parent->AddComponent<Spinner>();
      engine::GameObject::Create("c", parent)->AddComponent<Spinner>();
    }
  });
  e.LoadScene("bench");
  e.Step(1.0f / 60.0f);
  return e;
}

void BM_StepFrame(benchmark::State& state) {
  engine::Engine& e = SceneWith(static_cast<int>(state.range(0)));
  for (auto _ : state)
    e.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_StepFrame)->Arg(100)->Arg(1000);

void BM_ResolveHandle(benchmark::State& state) {
  SceneWith(1000);
  engine::Handle<Spinner> h = engine::Object::FindObjectOfType<Spinner>();
  for (auto _ : state)
    benchmark::DoNotOptimize(h.Get());
  engine::Engine::Shutdown();
}
BENCHMARK(BM_ResolveHandle);

void BM_RoutinesPerFrame(benchmark::State& state) {
  engine::Engine& e = SceneWith(1);
  auto* host = engine::Object::FindObjectOfType<Spinner>();
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i)
    host->StartCoroutine(Ticker(&ticks));
  for (auto _ : state)
    e.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RoutinesPerFrame)->Arg(100);

void BM_RaiseEvent(benchmark::State& state) {
  engine::Event<int> e;
  int sum = 0;
  for (int i = 0; i < 8; ++i)
    e.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state)
    e.Raise(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseEvent);

// Objects created and destroyed in one frame, bare, with a routine or with a
// collider on each: the time per object (the "per_object" counter) stays flat as
// the count grows, since a destroy, a routine stop or a collider leaving the
// queries costs the same however many others there are.
// range(0): objects created and destroyed per frame; range(1): 0 bare, 1 a
// routine on each, 2 a box collider on each.
void BM_CreateAndDestroyPerFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool withRoutine = state.range(1) == 1;
  const bool withCollider = state.range(1) == 2;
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
      if (withCollider)
        go->AddComponent<engine::BoxCollider>();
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
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
