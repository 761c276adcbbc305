#include "editor/nodes/REPowerupInstance.h"

#include <algorithm>
#include <string>

#include "editor/nodes/RECoinNodes.h"
#include "editor/nodes/RETileInstance.h"
#include "run/track/TrackTemplates.h"
#include "shared/enums/EnumNames.h"

namespace DazIvoz {

namespace {

using Pickups = VellDashPowerups;

// The run's pick-up template of a kind, by the field the run makes it from.
const engine::ObjectTemplate* Pickups::*RunPickup(PowerUpType type) {
  switch (type) {
    case PowerUpType::Magnet:
      return &Pickups::MagnetPrefab;
    case PowerUpType::ScoreMultiplier:
      return &Pickups::ScoreMultiplierPrefab;
    case PowerUpType::MonthlyCollectable:
      return &Pickups::MonthlyCollectable;
    case PowerUpType::DoubleJump:
      return &Pickups::DoubleJump;
    case PowerUpType::ChristmasPresent:
      return &Pickups::ChristmasPresent;
    // The run draws a random kind for Random, and has no pick-up of its own for a coin
    // multiplier: both show the mystery box.
    default:
      return &Pickups::MysteryBox;
  }
}

}  // namespace

REPowerupInstance::REPowerupInstance(RETileInstance& parent, std::shared_ptr<REPowerupData> data)
    : REPlacedObjectInstance(parent, std::move(data)), m_Tile(parent) {
  m_TypeSubscription.Subscribe(Data->OnTypeChanged, [this](PowerUpType) {
    FollowModel(true);
    OnModelChanged();
  });
  m_ChanceSubscription.Subscribe(Data->OnSpawnChanceChanged, [this](float) { OnModelChanged(); });
  m_GlobalSubscription.Subscribe(Data->OnUseGlobalSpawnChanged, [this](bool) { OnModelChanged(); });
}

std::string REPowerupInstance::GetMeshResourcePathFromType(PowerUpType type) {
  // The letter and the helmet are shipped pick-ups that the run places by other means.
  if (type == PowerUpType::DailyTaskLetter) {
    return "Powerups/Letter";
  }
  if (type == PowerUpType::Helmet) {
    return "Powerups/Helmet";
  }
  const auto member = RunPickup(type);
  for (const Pickups::Field& field : Pickups::kFields) {
    if (field.member == member) {
      return std::string("Powerups/") + field.name;
    }
  }
  return "Powerups/MysteryBox";
}

std::vector<std::string> REPowerupInstance::AllMeshResourcePaths() {
  std::vector<std::string> paths{kCoinMeshPath};
  for (const auto& entry : EnumNames<PowerUpType>::kEntries) {
    std::string path = GetMeshResourcePathFromType(entry.value);
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

std::string REPowerupInstance::_GetHeirarchyName() const {
  return "Powerup: " + std::string(NameOf(Data->PowType()).value_or("?"));
}

void REPowerupInstance::DuplicateIntoParent() {
  m_Tile.Data->DuplicatePowerup(*Data);
}

}  // namespace DazIvoz
