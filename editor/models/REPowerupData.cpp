/*
 * Carries one power-up slot from level JSON into the editor and back. The node constructor fills
 * the values, the setters raise the matching event only when SetIfChanged reports a difference,
 * and ConstructJSONString writes the same four keys the constructor reads. Nothing here reaches
 * the owning tile, so whoever edits a slot must mark its tile dirty.
 */
#include "editor/models/REPowerupData.h"

#include "editor/kit/REUtility.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/TWPowerupDefinition.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

// The events are left out on purpose of the list: the copy starts with no listeners, so nodes
// showing the source don't hear edits to the duplicate.
REPowerupData::REPowerupData(const REPowerupData& toCopy)
    : m_Type(toCopy.m_Type),
      m_SpawnChance(toCopy.m_SpawnChance),
      m_Position(toCopy.m_Position),
      m_UseGlobalChance(toCopy.m_UseGlobalChance) {}

REPowerupData::REPowerupData(const LevelValue& node) {
  // Fallbacks come from the run's definition, not from this class's initialisers, which differ: an
  // absent "chance" gives 100, not 0.
  const TWPowerupDefinition runDefaults;
  m_Position = JSONParsing::SafeParse(&node, "location", runDefaults.Position);
  m_SpawnChance = JSONParsing::SafeParse(&node, "chance", runDefaults.Chance);
  m_Type = TWTileLoader::GetPowerupTypeFromName(LevelFields::RequiredScalar(node, "type"));
  m_UseGlobalChance = JSONParsing::SafeParse(&node, "UseGlobalChance", runDefaults.UseGlobalChance);
}

void REPowerupData::SetPowType(PowerUpType value) {
  if (REUtility::SetIfChanged(m_Type, value)) {
    OnTypeChanged.Raise(m_Type);
  }
}

void REPowerupData::SetSpawnChance(float value) {
  if (REUtility::SetIfChanged(m_SpawnChance, value)) {
    OnSpawnChanceChanged.Raise(m_SpawnChance);
  }
}

void REPowerupData::SetPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_Position, value)) {
    OnPositionChanged.Raise(m_Position);
  }
}

void REPowerupData::SetUseGlobalChance(bool value) {
  if (REUtility::SetIfChanged(m_UseGlobalChance, value)) {
    OnUseGlobalSpawnChanged.Raise(m_UseGlobalChance);
  }
}

std::string REPowerupData::ConstructJSONString() const {
  std::string json = "{";
  JSONParsing::AppendKeyValueJSONPair(json, "type", ToString(m_Type));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "chance", JSONParsing::GeneralNumber(m_SpawnChance));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "location", m_Position);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "UseGlobalChance", m_UseGlobalChance);
  json += '}';
  return json;
}

}  // namespace DazIvoz
