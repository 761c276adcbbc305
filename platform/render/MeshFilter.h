#pragma once
// Holds the mesh its object's renderer draws. `sharedMesh` may be shared with
// other filters; `mesh()` makes it this filter's own copy first.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    owned_ = false;
  }
  // This filter's own mesh (an empty one when it had none).
  Mesh& mesh();

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  bool owned_ = false;
};

}  // namespace engine
