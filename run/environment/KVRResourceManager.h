#pragma once
// The scene's holder of the city theme's resource-backed materials, with operations
// that load or unload a whole list (nothing calls them yet).

#include <vector>

#include "foundation/assets/TWSmartMaterial.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class KVRResourceManager : public engine::Component {
 public:
  std::vector<TWSmartMaterial> NewYorkMaterials;

  // The scene's holder: set when it wakes, else found in the scene on first use.
  static KVRResourceManager* Instance();
  static bool SimulateLoadingInEditor;
  static bool IsInEditor() { return false; }

  // Loads every entry that has a material.
  static void LoadTextureList(std::vector<TWSmartMaterial>& list);
  // Unloads every entry that has a material, then asks the platform to free what
  // nothing uses.
  static void UnloadTextureList(std::vector<TWSmartMaterial>& list);

  static void ResetStatics();

 protected:
  void Awake() override;
};
