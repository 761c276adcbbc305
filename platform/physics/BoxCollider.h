#pragma once
// A box in its object's local space (centre and size), turned and scaled with
// the object, so in the world it is an oriented box.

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
};

}  // namespace engine
