#pragma once
// A mesh named by resource path with its smart materials. Nothing in the game uses
// it yet.

#include <string>
#include <vector>

#include "foundation/assets/TWSmartMaterial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TWSmartMesh {
 public:
  engine::Handle<engine::GameObject> obj;
  std::string Name;
  std::string MeshPath;
  std::vector<TWSmartMaterial> Materials;

  // The mesh path, or "Unset" when there is none.
  std::string ToString() const { return MeshPath.empty() ? "Unset" : MeshPath; }
};
