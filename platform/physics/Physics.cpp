#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
bool gHitTriggers = true;
const bool kRegistered = StaticState::Register(&Physics::Reset);

bool Eligible(const Collider& c, int layerMask) {
  if (c.isTrigger && !gHitTriggers)
    return false;
  return (layerMask & (1 << c.gameObject().layer())) != 0;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  (void)kRegistered;
  // Callers read the record after a miss too (point and distance zero).
  hit = RaycastHit{};
  bool found = false;
  Collider::VisitActive([&](Collider& c) {
    if (!Eligible(c, layerMask))
      return;
    const float reach = found ? hit.distance : maxDistance;
    if (auto h = c.Raycast(ray, reach); h && (!found || h->distance < hit.distance)) {
      hit = *h;
      found = true;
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
  std::vector<RaycastHit> hits;
  Collider::VisitActive([&](Collider& c) {
    if (!Eligible(c, layerMask))
      return;
    if (auto h = c.Raycast(ray, maxDistance))
      hits.push_back(*h);
  });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  std::vector<Collider*> out;
  if (!(radius >= 0.0f))
    return out;
  const float r2 = radius * radius;
  Collider::VisitActive([&](Collider& c) {
    if (!Eligible(c, layerMask))
      return;
    if (c.bounds().SqrDistance(center) > r2)
      return;  // cheap reject first
    if ((c.ClosestPoint(center) - center).sqrMagnitude() <= r2)
      out.push_back(&c);
  });
  return out;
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
