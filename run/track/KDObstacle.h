#pragma once
// An obstacle standing on a track cell: one pooled object made from its kind's
// template, placed and turned relative to its cell, hidden until the player is
// within 200 units along z, moved along the record's position and rotation nodes
// (Once, Loop or PingPong), with its looping idle sound. The cell owns it in its
// obstacle list and steps it each frame of play; its memory is recycled, as obstacles
// come and go with every cell.

#include "foundation/pooling/PoolingManager.h"
#include "foundation/pooling/RecycledBlocks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "run/track/stCell.h"

class KDObstacle : public RecycledAllocation<KDObstacle> {
 public:
  static constexpr float kRevealDistance = 200.0f;

  // Places the obstacle on the cell, sets up its idle sound and hides it.
  KDObstacle(PoolingManager::Handle mesh, const KDObstacleDefinition& record,
             const std::shared_ptr<stCell>& cell);

  const KDObstacleDefinition* ObstacleDefinition = nullptr;  // the tile's, shared
  engine::Handle<engine::AudioSource> m_AudioSource;
  PoolingManager::Handle ObjectMesh;
  bool m_PingPong = false;
  int m_CurrentMovementNode = 1;
  int m_CurrentRotationNode = 1;
  engine::Transform* m_CachedTransform = nullptr;  // null once the object is gone
  CellHandle m_ParentCell;
  engine::Vector3 m_AnimationPosition;
  engine::Vector3 m_AnimationRotation;  // Euler degrees
  bool canMove = true;
  engine::Handle<engine::BoxCollider> m_ObjectCollider;

  void OnUpdate();
  // The collider's transform when its world box holds the point and it is on the
  // default layer; else none.
  engine::Transform* CheckIfCollides(engine::Vector3 point) const;
  void Mute();
  void UnMute();
  void Pause();
  void UnPause();  // plays the idle sound again from its start
  void StopIdleSounds();
  void StopMovement() { canMove = false; }
  // Back to the pool; the obstacle is not stepped again.
  void Release();

  engine::Vector3 PositionForNode(int index) const;
  engine::Vector3 RotationForNode(int index) const;
  engine::Vector3 ReOrient(engine::Vector3 v) const;
  engine::Vector3 RotReOrient(engine::Vector3 euler) const;

 private:
  void MoveOnce(float dt);
  void MoveAround(float dt, bool pingPong);
  void RotateOnce(float dt);
  engine::GameObject* Object() const { return ObjectMesh ? ObjectMesh->gameObject() : nullptr; }

  engine::Vector3 m_CellPosition;
  enCellDir m_CellDirection = enCellDir::North;
  bool m_ReportedNoMesh = false;
  bool m_ReportedWrapMode = false;
};
