// The power-up node's inspector: its kind, its chance, whether the run's global chance
// rules, its place, and the button that takes it off the tile.
#include "editor/kit/REGUIEnumList.h"
#include "editor/kit/REUtility.h"
#include "editor/nodes/REPowerupInstance.h"
#include "editor/nodes/RETileInstance.h"

namespace DazIvoz {

bool REPowerupInstance::_DrawInspectorWindow() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  REPowerupData& model = *Data;
  BeginInspector("Powerup Inspector");

  gui.BeginHorizontal();
  gui.Label(nullptr, "Type:");
  PowerUpType type = model.PowType();
  if (REEnumList("type", model.PowType(), type))
    model.SetPowType(type);
  gui.EndHorizontal();

  gui.Space(8);
  if (m_ShownSpawnChance != model.SpawnChance()) {
    m_ShownSpawnChance = model.SpawnChance();
    m_SpawnChanceStr = REUtility::JSONParsing::GeneralNumber(m_ShownSpawnChance);
  }
  gui.BeginHorizontal();
  gui.Label(nullptr, "Spawn Chance (%):");
  gui.TextField("spawn chance", m_SpawnChanceStr, 46);
  gui.EndHorizontal();
  // The chance follows the text at the keystroke that makes it a number; a text that is
  // none (an emptied field) leaves the last one.
  const auto chance = REUtility::ParseFloat(m_SpawnChanceStr);
  if (chance.has_value() && *chance != model.SpawnChance()) {
    model.SetSpawnChance(*chance);
    m_ShownSpawnChance = *chance;
  }

  gui.Space(8);
  bool global = model.UseGlobalChance();
  if (gui.Toggle("Use Global Spawn Chance", global))
    model.SetUseGlobalChance(global);

  gui.Space(8);
  DrawPositionField();
  gui.Space(8);
  if (gui.Button(nullptr, "Remove Powerup from Tile"))
    m_Tile.RemoveFromTile(*this);
  return EndInspector();
}

}  // namespace DazIvoz
