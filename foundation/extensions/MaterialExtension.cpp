/*
 * Makes one material look like another by taking over the source's shader name and then its
 * properties; when either pointer is null it logs a warning and returns first.
 */
#include "foundation/extensions/MaterialExtension.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/render/Material.h"

namespace Extensions::Materials {

void MaterialExtension::CopyMaterial(engine::Material* material, const engine::Material* source) {
  if (material == nullptr || source == nullptr) {
    TWUtils::EditorDebug::LogWarning(
        "MaterialExtension:/ CopyMaterial [material or source == null]");
    return;
  }
  material->shaderName = source->shaderName;
  material->CopyPropertiesFromMaterial(*source);
}

}  // namespace Extensions::Materials
