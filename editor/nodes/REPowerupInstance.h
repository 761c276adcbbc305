#pragma once
// The node of one power-up on a tile, shown with the run's pick-up of its kind. Every
// change marks the tile dirty; Ctrl+D gives the tile model a copy.

#include <string>
#include <vector>

#include "editor/models/REPowerupData.h"
#include "editor/nodes/REPlacedObjectInstance.h"

namespace DazIvoz {

class RETileInstance;

class REPowerupInstance : public REPlacedObjectInstance<REPowerupData> {
 public:
  REPowerupInstance(RETileInstance& parent, std::shared_ptr<REPowerupData> data);
  std::string _GetHeirarchyName() const override;

  static std::string GetMeshResourcePathFromType(PowerUpType type);
  // Every power-up and coin mesh the editor can show, for the check at start.
  static std::vector<std::string> AllMeshResourcePaths();

  // --- Inspector (REPowerupInstanceGUI.cpp).
  bool _DrawInspectorWindow() override;
  // The chance as typed; a text that reads as a number goes to the model at once.
  std::string m_SpawnChanceStr = "0";
  float m_ShownSpawnChance = 0.0f;

 protected:
  void DuplicateIntoParent() override;
  std::string MeshPath() const override { return GetMeshResourcePathFromType(Data->PowType()); }

 private:
  RETileInstance& m_Tile;
  REScopedSubscription<PowerUpType> m_TypeSubscription;
  REScopedSubscription<float> m_ChanceSubscription;
  REScopedSubscription<bool> m_GlobalSubscription;
};

}  // namespace DazIvoz
