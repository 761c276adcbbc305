#pragma once
// What draws an object: its materials, its sorting and, for the mesh renderers,
// the mesh. Headless, a renderer is state that tests read.
//
// `sharedMaterial` may be shared by many renderers; `material()` gives this
// renderer its own copy of it the first time it is asked (named "... (Instance)"),
// so changing it changes nothing else.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  explicit Renderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // This renderer's own first material (a new default one when it had none).
  Material& material();
  // Its own copies of every material.
  const std::vector<std::shared_ptr<Material>>& materials();

  int sortingOrder = 0;

  // World-space box around what it draws (its position alone without a mesh).
  virtual Bounds bounds() const;

 protected:
  Bounds MeshBounds(const Mesh* mesh) const;

 private:
  std::shared_ptr<Material> OwnCopy(std::size_t index);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

// Draws the mesh of its object's MeshFilter.
class MeshRenderer : public Renderer {
 public:
  using Renderer::Renderer;
  Bounds bounds() const override;
};

// Draws a deforming mesh it holds itself (vehicles and characters swap it).
class SkinnedMeshRenderer : public Renderer {
 public:
  using Renderer::Renderer;
  std::shared_ptr<Mesh> sharedMesh;
  Bounds bounds() const override { return MeshBounds(sharedMesh.get()); }
};

}  // namespace engine
