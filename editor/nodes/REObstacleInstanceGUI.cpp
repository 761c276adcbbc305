// The obstacle node's hierarchy row (with its coin sets beneath it) and its inspector:
// type, sounds and animation, the movement numbers, the start and end poses, and the
// buttons that remove it or give it a coin set.
#include "editor/kit/REGUIEnumList.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RETileInstance.h"

namespace DazIvoz {

namespace {

// A labelled drop-down row over an enumeration; a different choice goes to the setter.
template <class E, class Set>
void ChoiceRow(const std::string& label, const std::string& id, E current, Set set) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  gui.Label(nullptr, label);
  E chosen = current;
  if (REEnumList(id, current, chosen))
    set(chosen);
  gui.EndHorizontal();
}

}  // namespace

void REObstacleInstance::_DrawGUIInHierarchy(int level) {
  DrawHierarchyRow(level, !EditorCoinSets.Nodes.empty());
}

void REObstacleInstance::_DrawExpandedGUI(int level) {
  if (!_Expanded)
    return;
  for (const auto& coinSet : EditorCoinSets.Nodes)
    coinSet->_DrawGUIInHierarchy(level);
}

void REObstacleInstance::_UpdateGUIWidgets() {
  m_StartPositionWidget.SetPosition(Data->StartPosition());
  m_EndPositionWidget.SetPosition(Data->EndPosition());
  m_StartRotationWidget.SetPosition(Data->StartRotation());
  m_EndRotationWidget.SetPosition(Data->EndRotation());
  m_ActivationDistanceWidget.Follow(Data->ActivationDistance());
  m_RotationActivationDistanceWidget.Follow(Data->RotationActivationDistance());
  m_SpeedWidget.Follow(Data->Speed());
  m_RotationSpeedWidget.Follow(Data->RotationSpeed());
}

bool REObstacleInstance::_DrawInspectorWindow() {
  _UpdateGUIWidgets();
  engine::gui::GuiBackend& gui = engine::gui::Current();
  REObstacleData& model = *Data;
  BeginInspector("Obstacle Inspector");

  ChoiceRow("Type:", "type", model.ObsType(), [&](auto v) { model.SetObsType(v); });
  ChoiceRow("Hit Sound:", "hit sound", model.GetHitSound(), [&](auto v) { model.SetHitSound(v); });
  ChoiceRow("Idle Sound:", "idle sound", model.GetIdleSound(),
            [&](auto v) { model.SetIdleSound(v); });
  ChoiceRow("Animation Override:", "animation override", model.AnimationOverride(),
            [&](auto v) { model.SetAnimationOverride(v); });

  REFloatField(m_ActivationDistanceWidget, model.ActivationDistance(),
               [&](float v) { model.SetActivationDistance(v); });
  REFloatField(m_RotationActivationDistanceWidget, model.RotationActivationDistance(),
               [&](float v) { model.SetRotationActivationDistance(v); });
  REFloatField(m_SpeedWidget, model.Speed(), [&](float v) { model.SetSpeed(v); });
  REFloatField(m_RotationSpeedWidget, model.RotationSpeed(),
               [&](float v) { model.SetRotationSpeed(v); });

  gui.Label(nullptr, "Start/End Position:");
  if (m_StartPositionWidget.OnDraw())
    model.SetStartPosition(m_StartPositionWidget.Position());
  if (m_EndPositionWidget.OnDraw())
    model.SetEndPosition(m_EndPositionWidget.Position());
  gui.Label(nullptr, "Start/End Rotation:");
  if (m_StartRotationWidget.OnDraw())
    model.SetStartRotation(m_StartRotationWidget.Position());
  if (m_EndRotationWidget.OnDraw())
    model.SetEndRotation(m_EndRotationWidget.Position());

  gui.Space(8);
  if (gui.Button(nullptr, "Remove Obstacle from Tile"))
    TileParent.RemoveFromTile(*this);
  if (gui.Button(nullptr, "Add Coin Set"))
    QueueGUIOperation([data = Data] { data->CreateNewCoinSet(); });
  return EndInspector();
}

void REObstacleInstance::RemoveChild(REBaseInstance& child) {
  if (auto* coinSet = dynamic_cast<RECoinSetInstance*>(&child))
    RemoveFromTile(*coinSet);
}

void REObstacleInstance::RemoveFromTile(RECoinSetInstance& coinSet) {
  // The coin set's node lives no longer than this one.
  coinSet.QueueWhileAlive([this, &coinSet, model = coinSet.Data] {
    if (REEditorHost* host = REEditorHost::Current())
      host->UnselectObjectIfSelected(coinSet);
    Data->RemoveCoinSet(model);
    // The tile's text holds its obstacles' coin sets: the tile has to go up again.
    _SetDirty();
  });
}

}  // namespace DazIvoz
