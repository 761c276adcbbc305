#pragma once
// A triangle mesh in its object's local space, placed by the object's transform.
// Triangles are hit from either side. With no mesh it is found by nothing.

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const Mesh> mesh) : sharedMesh(std::move(mesh)) {}

  std::shared_ptr<const Mesh> sharedMesh;

  Bounds bounds() const override;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
};

}  // namespace engine
