/*
 * Places the box in the world and answers ray casts and closest-point queries against it. Placed
 * works out the oriented box and its axis-aligned bounds and keeps them for later calls. The
 * queries turn their input into the box's own axes, where the faces are plain limits on each
 * coordinate, and turn the answer back.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

const BoxCollider::Placement& BoxCollider::Placed() const {
  const Transform& t = transform();
  Placement& p = placement_;
  // The centre and size are public fields that change without notice, so they are compared with
  // the copies kept here.
  if (PlacementHolds(p.valid, p.tick, p.center == center && p.size == size))
    return p;
  p.center = center;
  p.size = size;
  // Abs keeps the half-extents positive under a mirroring scale: size 3 at scale -2 gives 3.
  p.box = {t.TransformPoint(center), Abs(Vector3::Scale(t.lossyScale(), size)) * 0.5f,
           t.rotation()};
  // Each world axis reaches as far as the turned half-extents project onto it.
  const WorldBox& box = p.box;
  const Vector3 ax = box.rotation * Vector3(box.halfExtents.x, 0, 0);
  const Vector3 ay = box.rotation * Vector3(0, box.halfExtents.y, 0);
  const Vector3 az = box.rotation * Vector3(0, 0, box.halfExtents.z);
  // A box with half-extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  // Bounds takes the full size, hence the doubling.
  const Vector3 reach = Abs(ax) + Abs(ay) + Abs(az);
  p.bounds = Bounds(box.center, reach * 2.0f);
  return p;
}

BoxCollider::WorldBox BoxCollider::worldBox() const {
  return Placed().box;
}

Bounds BoxCollider::bounds() const {
  return Placed().bounds;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  // Written as a negation so that a NaN distance is refused too.
  if (ray.direction == Vector3::zero() || !(maxDistance >= 0.0f))
    return std::nullopt;
  const WorldBox& box = Placed().box;
  const Quaternion toLocal = Quaternion::Inverse(box.rotation);
  const Vector3 o = toLocal * (ray.origin - box.center);
  // Turning keeps lengths, so distances found along the local ray hold for the world ray.
  const Vector3 d = toLocal * ray.direction;

  // Slabs: the ray is inside the box between the last entry and the first exit.
  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  float entrySign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float oa = o[axis];
    const float da = d[axis];
    const float h = box.halfExtents[axis];
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, otherwise this axis sets no limit.
    if (std::fabs(da) < 1e-12f) {
      if (oa < -h || oa > h)
        return std::nullopt;
      continue;
    }
    // With h = 1, a start of -3 and direction 1 give 2 and 4. A start of 3 and direction -1 give 4
    // and 2, so they are swapped and the entry is through the positive face.
    float t0 = (-h - oa) / da;
    float t1 = (h - oa) / da;
    float sign = -1.0f;  // entering through the negative face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    // The latest entry decides which face is hit.
    if (t0 > entry) {
      entry = t0;
      entryAxis = axis;
      entrySign = sign;
    }
    exit = std::fmin(exit, t1);
    // The ray has left one slab before entering another, so it misses.
    if (entry > exit)
      return std::nullopt;
  }
  // Starting inside (no entry ahead) is no hit, nor is an entry beyond reach.
  if (entryAxis < 0 || entry < 0.0f || entry > maxDistance)
    return std::nullopt;

  Vector3 localNormal;
  if (entryAxis == 0)
    localNormal.x = entrySign;
  else if (entryAxis == 1)
    localNormal.y = entrySign;
  else
    localNormal.z = entrySign;
  RaycastHit hit;
  hit.distance = entry;
  hit.point = ray.GetPoint(entry);
  hit.normal = box.rotation * localNormal;
  hit.collider_ = Handle<Collider>(const_cast<BoxCollider*>(this));
  return hit;
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
  const WorldBox& box = Placed().box;
  const Vector3 local = Quaternion::Inverse(box.rotation) * (p - box.center);
  // A point inside the box is not moved by the clamp, so it is its own closest point.
  const Vector3 clamped = Vector3::Max(-box.halfExtents, Vector3::Min(box.halfExtents, local));
  return box.center + box.rotation * clamped;
}

}  // namespace engine
