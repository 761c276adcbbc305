#pragma once
// Scene queries over the active colliders (see Collider.h): ray casts and sphere
// overlaps, filtered by a mask of layers (bit n stands for layer n).
//
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(ray, hit, 5.0f, 1 << 14)) { ... hit.collider() ... }

#include <limits>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Ray.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // The nearest hit within maxDistance on a layer of the mask; of equal
  // distances the collider that became active first wins. On a miss `hit` is
  // reset to an empty record (point and normal zero, distance 0, no collider).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
  // One hit per collider within maxDistance, nearest first (ties as Raycast).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers);
  // Colliders touching or inside the sphere, in the order they became active.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              int layerMask = AllLayers);
  // The same into `results` (emptied first), so a caller asking every frame keeps its room.
  static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                            int layerMask = AllLayers);

  // Whether queries find trigger colliders (on by default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static void Reset();
};

}  // namespace engine
