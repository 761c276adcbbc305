// What making copies of the catalogue's templates costs (the pool warm-up and every
// new cell do it), and what the animation phase costs with many animated objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/templates/TemplateStore.h"

namespace {

engine::Engine& EmptyScene() {
  engine::Engine& e = engine::Engine::Create();
  e.RegisterScene("bench", [](engine::Scene&) {});
  e.LoadScene("bench");
  e.Step(1.0f / 60.0f);
  return e;
}

// Shared body of the three copy benchmarks. The template is loaded before the loop, so the time
// holds no loading.
void Copies(benchmark::State& state, const std::string& path) {
  EmptyScene();
  const engine::ObjectTemplate* prefab = engine::TemplateStore::Load(path);
  if (prefab == nullptr) {
    state.SkipWithError("template missing");
    return;
  }
  for (auto _ : state) {
    engine::GameObject* copy = prefab->Instantiate();
    benchmark::DoNotOptimize(copy);
    // Destroying the copy within the iteration keeps the scene from filling up as the loop runs;
    // the reported time is therefore that of one copy and its destruction together.
    engine::Object::DestroyImmediate(copy);
  }
  engine::Engine::Shutdown();
}

void BM_InstantiateBus(benchmark::State& state) {
  Copies(state, "Obstacles/SceneryBusBendyFive");
}
BENCHMARK(BM_InstantiateBus);

void BM_InstantiateHillCell(benchmark::State& state) {
  Copies(state, "Env/NewYork/KVR_Tile_Hill");
}
BENCHMARK(BM_InstantiateHillCell);

void BM_InstantiateCar(benchmark::State& state) {
  Copies(state, "Characters/Cars/BelAir");
}
BENCHMARK(BM_InstantiateCar);

void BM_AnimationPhase(benchmark::State& state) {
  EmptyScene();
  const engine::ObjectTemplate* car = engine::TemplateStore::Load("Characters/Cars/BelAir");
  if (car == nullptr) {
    state.SkipWithError("template missing");
    return;
  }
  // The copies are made and set playing before the timed loop, so it measures only their advance.
  // They stay alive throughout: with an argument of 200, each iteration moves 200 cars.
  for (int i = 0; i < state.range(0); ++i)
    car->Instantiate()->GetComponent<engine::Animation>()->CrossFade("Jump");
  // One iteration stands for the animation phase of one frame at 60 frames a second, without the
  // rest of the engine's step.
  for (auto _ : state)
    engine::Animation::AdvanceAll(1.0f / 60.0f);
  engine::Engine::Shutdown();
}
BENCHMARK(BM_AnimationPhase)->Arg(10)->Arg(200);

}  // namespace
