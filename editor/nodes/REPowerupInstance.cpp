#include "editor/nodes/REPowerupInstance.h"

#include <string>

#include "editor/nodes/RETileInstance.h"
#include "run/enums/EnumNames.h"

namespace DazIvoz {

REPowerupInstance::REPowerupInstance(RETileInstance& parent, std::shared_ptr<REPowerupData> data)
    : REPlacedObjectInstance(parent, std::move(data)), m_Tile(parent) {
  m_TypeSubscription.Subscribe(Data->OnTypeChanged, [this](PowerUpType) { OnModelChanged(); });
  m_ChanceSubscription.Subscribe(Data->OnSpawnChanceChanged, [this](float) { OnModelChanged(); });
  m_GlobalSubscription.Subscribe(Data->OnUseGlobalSpawnChanged, [this](bool) { OnModelChanged(); });
}

std::string REPowerupInstance::_GetHeirarchyName() const {
  return "Powerup: " + std::string(NameOf(Data->PowType()).value_or("?"));
}

void REPowerupInstance::DuplicateIntoParent() {
  m_Tile.Data->DuplicatePowerup(*Data);
}

}  // namespace DazIvoz
