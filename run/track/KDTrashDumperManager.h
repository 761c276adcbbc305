#pragma once
// A dumper truck set piece: the truck waits at a chosen cell until the player
// reaches it, then drives four cells down the track and off to the right,
// dropping trash behind it. Each item flies a short arc to the road and raises a
// puff of dust where it lands. At the end of its path the truck and its trash go
// back to the pool. One truck at a time; nothing in the game starts one yet.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Gizmos.h"

class stCell;

class KDTrashDumperManager : public engine::Component, public engine::GizmoDrawer {
 public:
  static constexpr int kNodeCount = 7;
  static constexpr int kDustParticles = 20;

  // One dropped item and its flight.
  class TrashObstacle {
   public:
    engine::Handle<engine::ParticleSystem> DustParticles;
    PoolingManager::Handle ObstacleMesh;
    float Speed = 1.0f;  // curve parameter per second
    std::array<engine::Vector3, 3> BezierControlPoints{};
    float time = 0.0f;  // 0 at the truck, past 1 once landed

    // One frame of flight; on landing the dust puffs once.
    void Update();
    // The quadratic Bezier point at t (clamped to [0, 1]).
    engine::Vector3 GetBezierPointForT(float t) const;
  };

  static KDTrashDumperManager* m_Instance() { return s_Instance.Get(); }

  // Scene data.
  const ObjectTemplate* DumperTemplate = nullptr;
  std::vector<const ObjectTemplate*> TrashTemplates;
  engine::Handle<engine::ParticleSystem> DustParticles;
  float Speed = 6.6f;  // units per second at run speed 1

  // State.
  PoolingManager::Handle m_DumperGameObject;
  bool m_HasHitPlayerCell = false;
  // The cell the truck waits at; none once the chain has dropped it.
  std::weak_ptr<stCell> m_StartCell;
  int m_CurrentNode = 1;
  std::vector<engine::Vector3> PositionNodes;  // empty: no path
  std::vector<engine::Vector3> RotationNodes;
  engine::Vector3 m_AnimationPosition;
  engine::Vector3 m_AnimationRotation;
  bool m_CanSpawnObstacle = true;
  std::optional<std::vector<TrashObstacle>> m_ObstacleObjects;

  // The scene's manager does the work; without one these do nothing.
  static void OnUpdate();
  static void CreateDumper(const std::shared_ptr<stCell>& cell);
  static void Release();

  void OnInternalUpdate();
  void OnUpdateDumper();
  void CreateInternalDumper(const std::shared_ptr<stCell>& cell);
  void _Release();
  engine::Vector3 ReOrient(engine::Vector3 v) const;
  engine::Vector3 RotReOrient(engine::Vector3 euler) const;
  engine::Vector3 PositionForNode(int index) const;
  engine::Vector3 RotationForNode(int index) const;

  // Path nodes in cyan, each item's control polygon in magenta and arc in red.
  void OnDrawGizmos() override;

  static void ForgetInstance() { s_Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SpawnObstacle();

  static engine::Handle<KDTrashDumperManager> s_Instance;
};
