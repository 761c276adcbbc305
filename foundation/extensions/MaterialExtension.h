#pragma once
// Copying one material's look onto another.

namespace engine {
class Material;
}

namespace Extensions::Materials {

class MaterialExtension {
 public:
  // Gives the material the source's shader and every one of its properties; the
  // material keeps its name. A missing material or source is logged and changes
  // nothing.
  static void CopyMaterial(engine::Material* material, const engine::Material* source);
};

}  // namespace Extensions::Materials
