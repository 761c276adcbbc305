/*
 * Hands out shared meshes and materials as they are, and makes a private copy the first time a
 * caller asks for one it may change. `owned_` marks what is already private, so later calls return
 * the same copy, and setting a shared one clears the mark. World-space bounds are worked out from
 * a mesh's local box.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace engine {

Mesh& MeshFilter::mesh() {
  if (!sharedMesh_) {
    sharedMesh_ = std::make_shared<Mesh>("Mesh");
  } else if (!owned_) {
    auto copy = std::make_shared<Mesh>(*sharedMesh_);
    copy->name += " Instance";
    sharedMesh_ = std::move(copy);
  }
  owned_ = true;
  return *sharedMesh_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    owned_.front() = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // One flag per slot: OwnCopy uses the same index in both lists.
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t i) {
  if (!owned_[i]) {
    auto copy = materials_[i] ? std::make_shared<Material>(*materials_[i])
                              : std::make_shared<Material>("Default-Material");
    copy->name += " (Instance)";
    materials_[i] = std::move(copy);
    owned_[i] = true;
  }
  return materials_[i];
}

Material& Renderer::material() {
  if (materials_.empty()) {
    // The empty slot is there for OwnCopy to fill with the default material.
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  return *OwnCopy(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    OwnCopy(i);
  return materials_;
}

Bounds Renderer::bounds() const {
  return Bounds(transform().position(), Vector3::zero());
}

// The result is axis-aligned, so every corner has to be transformed, not just two: a unit cube
// turned 45 degrees about y comes out about 1.41 wide in x and z.
Bounds Renderer::MeshBounds(const Mesh* mesh) const {
  if (mesh == nullptr || mesh->vertexCount() == 0)
    return Renderer::bounds();
  const Bounds local = mesh->bounds();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  const Transform& t = transform();
  Bounds out(t.TransformPoint(lo), Vector3::zero());
  // Bits 0, 1 and 2 of i pick x, y and z: i = 5 takes hi.x, lo.y and hi.z.
  for (int i = 0; i < 8; ++i)
    out.Encapsulate(
        t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return MeshBounds(filter != nullptr ? filter->sharedMesh().get() : nullptr);
}

}  // namespace engine
