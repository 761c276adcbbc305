// What the player's collision probes cost: nearest and all-hits ray casts and
// sphere overlaps over a stretch of track full of boxes, and a ramp mesh.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

// Boxes three lanes wide every few units along z, on alternating layers.
engine::Engine& TrackWith(int boxes) {
  engine::Engine& e = engine::Engine::Create();
  e.RegisterScene("bench", [boxes](engine::Scene& s) {
    for (int i = 0; i < boxes; ++i) {
      engine::GameObject* go = s.CreateGameObject("box");
      // The index sets both lane and distance: box 4 has 4 % 3 - 1 = 0 and stands at x 0, z 8,
      // while box 5 stands at x 1.5, z 10.
      go->transform().SetPosition({static_cast<float>(i % 3 - 1) * 1.5f, 0.5f, i * 2.0f});
      go->transform().SetEulerAngles({0, static_cast<float>(i % 7) * 5.0f, 0});
      // Lane and layer share i % 3, so layers 13, 14 and 15 are the lanes at x -1.5, 0 and 1.5,
      // and a mask of one layer picks one lane.
      go->SetLayer(13 + i % 3);
      go->AddComponent<engine::BoxCollider>();
    }
    engine::GameObject* ramp = s.CreateGameObject("ramp");
    ramp->transform().SetEulerAngles({-20, 0, 0});
    ramp->AddComponent<engine::MeshCollider>(engine::Mesh::Quad(4, 20));
  });
  e.LoadScene("bench");
  e.Step(1.0f / 60.0f);
  return e;
}

void BM_RaycastNearest(benchmark::State& state) {
  TrackWith(static_cast<int>(state.range(0)));
  // The ray runs along the middle lane, which is what the mask for layer 14 keeps; the first box
  // there is box 1 at z 2. The reach of 50 ends at z 45.
  const engine::Ray ray({0, 0.5f, -5}, {0, 0, 1});
  engine::RaycastHit hit;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit, 50.0f, 1 << 14));
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RaycastNearest)->Arg(30)->Arg(300);

void BM_RaycastAll(benchmark::State& state) {
  TrackWith(static_cast<int>(state.range(0)));
  const engine::Ray ray({0, 0.5f, -5}, {0, 0, 1});
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray, 100.0f));
  engine::Engine::Shutdown();
}
BENCHMARK(BM_RaycastAll)->Arg(30)->Arg(300);

void BM_OverlapSphere(benchmark::State& state) {
  TrackWith(static_cast<int>(state.range(0)));
  // The sphere sits level with box 5 at either count, so a larger count adds boxes to search, not
  // neighbours.
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::OverlapSphere({0, 0.5f, 10}, 1.0f));
  engine::Engine::Shutdown();
}
BENCHMARK(BM_OverlapSphere)->Arg(30)->Arg(300);

}  // namespace
