#pragma once
// A box in its object's local space (centre and size), turned and scaled with
// the object, so in the world it is an oriented box.

#include <cstdint>

#include "platform/core/math/Quaternion.h"
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(Vector3 boxCenter, Vector3 boxSize) : center(boxCenter), size(boxSize) {}

  Vector3 center;
  Vector3 size = Vector3::one();

  Bounds bounds() const override;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  Vector3 ClosestPoint(Vector3 p) const override;

  // The box as the world sees it.
  struct WorldBox {
    Vector3 center;
    Vector3 halfExtents;  // along the box's own axes, never negative
    Quaternion rotation;
  };
  WorldBox worldBox() const;

 private:
  // The world box and its bounds as last worked out, kept until the transform, one of
  // its parents, the centre or the size changes: ray casts ask many times a frame.
  struct Placement {
    bool valid = false;
    std::uint64_t tick = 0;  // Transform::Clock() when worked out
    Vector3 center;
    Vector3 size;
    WorldBox box;
    Bounds bounds;
  };
  const Placement& Placed() const;
  mutable Placement placement_;
};

}  // namespace engine
