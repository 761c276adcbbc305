#pragma once
// The node of one obstacle on a tile: its mesh at the start pose, a copy at the end pose
// while it is selected and moves, and keyboard posing. Every change goes through the
// model's setters, so every node that shows the tile follows and the tile turns dirty.

#include <memory>
#include <string>
#include <vector>

#include "editor/kit/REGUIFloatWidget.h"
#include "editor/kit/REGUIVector3Widget.h"
#include "editor/kit/REScopedSubscription.h"
#include "editor/kit/RESelectableObject.h"
#include "editor/models/REObstacleData.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REChildNodes.h"
#include "editor/nodes/RECoinNodes.h"
#include "platform/core/Handle.h"

namespace DazIvoz {

class RETileInstance;

class REObstacleInstance : public REBaseInstance {
 public:
  REObstacleInstance(RETileInstance& parent, std::shared_ptr<REObstacleData> data);
  ~REObstacleInstance() override;

  std::shared_ptr<REObstacleData> Data;
  RETileInstance& TileParent;
  // Handles, not pointers: the tile's mesh takes these with it when it goes.
  engine::Handle<engine::GameObject> ObstacleMesh;
  engine::Handle<engine::GameObject> ObstacleEndMesh;
  // Coin sets riding on the obstacle; Ctrl+D on one of them copies nothing, as before.
  REChildNodes<RECoinSetInstance, RECoinSetData> EditorCoinSets;

  static std::string GetMeshResourcePathFromType(KDObstacleType type);
  // Every obstacle mesh the editor can show, for the check at start.
  static std::vector<std::string> AllMeshResourcePaths();

  std::string _GetHeirarchyName() const override;
  void _OnLostFocusInHeirarchy() override;
  // The mesh hangs under the tile and takes the model's start pose; the arguments are
  // the base's and not needed.
  void _AddToScene(engine::GameObject* parent, engine::Vector3 position) override;
  void _RemoveFromScene() override;
  // With Shift held and an end copy shown, the end pose, so the camera can go there.
  engine::Vector3 _GetWorldPosition() const override;
  engine::Transform* GetCurrentTransform() override;
  // The tile's grid, the path from start to end and the bounds (REObstacleInstanceGizmos.cpp).
  void _OnPostRender() override;
  void _Update(float dt, const REKeys& keys) override;
  void _SetDirty() override;

  bool m_LastShiftHeld = false;
  // Around the mesh's colliders, taken as the mesh is made (before it is placed).
  REColliderBounds m_Bounds;

  // --- Hierarchy row and inspector (REObstacleInstanceGUI.cpp).
  void _DrawGUIInHierarchy(int level) override;
  void _DrawExpandedGUI(int level) override;
  bool _DrawInspectorWindow() override;
  // The widgets take the model's values; the inspector does it before each draw, so
  // they show what the keys or another node changed.
  void _UpdateGUIWidgets() override;
  void RemoveChild(REBaseInstance& child) override;
  // Queued: the coin set's node is unselected, then the model drops the set.
  void RemoveFromTile(RECoinSetInstance& coinSet);
  REGUIVector3Widget m_StartPositionWidget;
  REGUIVector3Widget m_EndPositionWidget;
  REGUIVector3Widget m_StartRotationWidget;
  REGUIVector3Widget m_EndRotationWidget;
  REGUIFloatWidget m_ActivationDistanceWidget{"Activation Distance", 0.0f};
  REGUIFloatWidget m_RotationActivationDistanceWidget{"Rotation Activation Distance", 0.0f};
  REGUIFloatWidget m_SpeedWidget{"Speed", 0.0f};
  REGUIFloatWidget m_RotationSpeedWidget{"Rotation Speed", 0.0f};

 private:
  void SetMeshFromType(KDObstacleType type);
  void ParentObjectToTile(engine::GameObject& object);
  void UpdateEndMesh();
  void MarkTileDirty();

  REScopedSubscription<KDObstacleType> m_TypeSubscription;
  REScopedSubscription<float> m_ScaleSubscription;
  REScopedSubscription<engine::Vector3, engine::Vector3> m_PositionsSubscription;
  REScopedSubscription<engine::Vector3, engine::Vector3> m_RotationsSubscription;
  REScopedSubscription<float> m_SpeedSubscription;
  REScopedSubscription<float> m_RotationSpeedSubscription;
  REScopedSubscription<float> m_ActivationSubscription;
  REScopedSubscription<float> m_RotationActivationSubscription;
  REScopedSubscription<REObstacleData::AnimationType> m_AnimationSubscription;
  REScopedSubscription<REObstacleData::HitSound> m_HitSoundSubscription;
  REScopedSubscription<REObstacleData::IdleSound> m_IdleSoundSubscription;
};

}  // namespace DazIvoz
