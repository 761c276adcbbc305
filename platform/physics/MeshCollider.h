#pragma once
// A triangle mesh in its object's local space, placed by the object's transform.
// Triangles are hit from either side. With no mesh it is found by nothing.

#include <cstdint>
#include <memory>
#include <vector>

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

 private:
  // The mesh's vertices in the world and their bounds as last worked out, kept until the
  // transform, one of its parents, the mesh or its contents change.
  struct Placement {
    bool valid = false;
    std::uint64_t tick = 0;  // Transform::Clock() when worked out
    const Mesh* mesh = nullptr;
    std::uint64_t version = 0;
    std::vector<Vector3> world;
    Bounds bounds;
  };
  // Needs a mesh.
  const Placement& Placed() const;
  mutable Placement placement_;
};

}  // namespace engine
