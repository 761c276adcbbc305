#pragma once
// A power-up slot on a tile: which kind, where, and how likely.

#include <string>

#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/PowerUpType.h"

namespace DazIvoz {

class REPowerupData {
 public:
  REPowerupData() = default;
  // Copies the kind, the chance, the position and the global-chance switch.
  REPowerupData(const REPowerupData& toCopy);
  // Reads one element of a tile's "Powerups" as the run's loader does (chance 100 and
  // the global chance on when absent, the zero vector for an absent location); what the
  // run refuses raises LevelDataError.
  explicit REPowerupData(const LevelValue& node);
  REPowerupData& operator=(const REPowerupData&) = delete;

  PowerUpType PowType() const { return m_Type; }
  float SpawnChance() const { return m_SpawnChance; }
  engine::Vector3 Position() const { return m_Position; }
  bool UseGlobalChance() const { return m_UseGlobalChance; }

  void SetPowType(PowerUpType value);
  void SetSpawnChance(float value);
  void SetPosition(engine::Vector3 value);
  void SetUseGlobalChance(bool value);

  std::string ConstructJSONString() const;

  engine::Event<PowerUpType> OnTypeChanged;
  engine::Event<float> OnSpawnChanceChanged;
  engine::Event<engine::Vector3> OnPositionChanged;
  engine::Event<bool> OnUseGlobalSpawnChanged;

 private:
  PowerUpType m_Type = PowerUpType::CoinMultiplier;
  float m_SpawnChance = 0.0f;
  engine::Vector3 m_Position;
  bool m_UseGlobalChance = false;
};

}  // namespace DazIvoz
