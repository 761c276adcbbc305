#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BroadPhase.h"

namespace engine {

namespace {
bool gHitTriggers = true;
const bool kRegistered = StaticState::Register(&Physics::Reset);

bool Eligible(const Collider& c, int layerMask) {
  if (!c.isActiveAndEnabled())
    return false;
  if (c.isTrigger && !gHitTriggers)
    return false;
  return (layerMask & (1 << c.gameObject().layer())) != 0;
}

// How far along z a ray reaches within maxDistance.
std::pair<float, float> ReachAlongZ(const Ray& ray, float maxDistance) {
  const float z = ray.origin.z;
  const float dz = ray.direction.z;
  if (dz == 0.0f)
    return {z, z};
  if (!(maxDistance < Physics::kInfinity))
    return dz > 0.0f ? std::pair{z, Physics::kInfinity} : std::pair{-Physics::kInfinity, z};
  const float end = ray.GetPoint(maxDistance).z;
  return {std::min(z, end), std::max(z, end)};
}

void Near(const Ray& ray, float maxDistance, FunctionRef<void(Collider&, std::uint64_t)> visit) {
  const auto [zMin, zMax] = ReachAlongZ(ray, maxDistance);
  BroadPhase::Shared().Near(zMin, zMax, visit);
}

// Kept between queries, so a query allocates nothing but what it returns (used as a
// stack: a query asked from inside another takes the room past the end).
std::vector<std::pair<std::uint64_t, Collider*>>& Found() {
  static std::vector<std::pair<std::uint64_t, Collider*>> found;
  return found;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  (void)kRegistered;
  // Callers read the record after a miss too (point and distance zero).
  hit = RaycastHit{};
  bool found = false;
  // Of equal distances the one that came first wins, as a look in that order gives.
  std::uint64_t foundArrival = 0;
  Near(ray, maxDistance, [&](Collider& c, std::uint64_t arrival) {
    if (!Eligible(c, layerMask))
      return;
    const float reach = found ? hit.distance : maxDistance;
    auto h = c.Raycast(ray, reach);
    if (!h)
      return;
    if (!found || h->distance < hit.distance ||
        (h->distance == hit.distance && arrival < foundArrival)) {
      hit = *h;
      found = true;
      foundArrival = arrival;
    }
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  static std::vector<std::pair<std::uint64_t, RaycastHit>> kept;
  const std::size_t start = kept.size();
  Near(ray, maxDistance, [&](Collider& c, std::uint64_t arrival) {
    if (!Eligible(c, layerMask))
      return;
    if (auto h = c.Raycast(ray, maxDistance))
      kept.emplace_back(arrival, *h);
  });
  const auto first = kept.begin() + static_cast<std::ptrdiff_t>(start);
  std::sort(first, kept.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                  : a.first < b.first;
  });
  std::vector<RaycastHit> hits;
  hits.reserve(kept.size() - start);
  for (std::size_t i = start; i < kept.size(); ++i)
    hits.push_back(kept[i].second);
  kept.resize(start);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  static std::vector<Collider*> kept;
  OverlapSphere(center, radius, kept, layerMask);
  return {kept.begin(), kept.end()};
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                            int layerMask) {
  out.clear();
  if (!(radius >= 0.0f))
    return;
  const float r2 = radius * radius;
  auto& found = Found();
  const std::size_t start = found.size();
  BroadPhase& broad = BroadPhase::Shared();
  // Room for all the colliders the broad phase has room for, taken only when that grew,
  // so a query that finds more than any before allocates nothing.
  found.reserve(start + broad.capacity());
  broad.Near(center.z - radius, center.z + radius, [&](Collider& c, std::uint64_t arrival) {
    if (!Eligible(c, layerMask))
      return;
    if (c.bounds().SqrDistance(center) > r2)
      return;  // cheap reject first
    if ((c.ClosestPoint(center) - center).sqrMagnitude() <= r2)
      found.emplace_back(arrival, &c);
  });
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // A kept list gets that room at its first query, found or not, so it grows no more
  // while the scene holds no more colliders than it had room for.
  out.reserve(std::max(found.size() - start, broad.capacity()));
  for (std::size_t i = start; i < found.size(); ++i)
    out.push_back(found[i].second);
  found.resize(start);
}

bool Physics::queriesHitTriggers() {
  return gHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  gHitTriggers = hit;
}

void Physics::Reset() {
  gHitTriggers = true;
}

}  // namespace engine
