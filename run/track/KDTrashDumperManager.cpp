/*
 * Drives one pooled truck along a fixed path laid out from a cell and lets trash fly off behind it
 * in short arcs. CreateDumper places the truck and builds the nodes; OnUpdate then holds it still
 * until the player is on that cell, moves it from node to node and steps the trash. SpawnObstacle
 * runs alongside as a routine and adds items while the list exists. Passing the last node, or a
 * new CreateDumper, leads to _Release, which hands the objects back to the pool. The static calls
 * go to the one registered instance and do nothing without it.
 */
#include "run/track/KDTrashDumperManager.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "run/track/CellTurning.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

engine::Handle<KDTrashDumperManager> KDTrashDumperManager::s_Instance;

namespace {
const bool kRegistered = engine::StaticState::Register(&KDTrashDumperManager::ForgetInstance);

// The path: four cells ahead, less a little, then a step right and off to the side.
constexpr float kCellLength = 39.99f;
constexpr float kShortOfFourthCell = 5.712857f;
constexpr float kStepRight = 3.999f;
constexpr float kTurnSpeed = 15.0f;
constexpr float kSideOffset = 0.24f;
}  // namespace

void KDTrashDumperManager::Awake() {
  (void)kRegistered;
  s_Instance = this;
}

void KDTrashDumperManager::OnDestroy() {
  // Only the current instance clears the handle, so destroying an older one does not cut off its
  // successor.
  if (s_Instance.Get() == this)
    s_Instance.Reset();
}

void KDTrashDumperManager::OnUpdate() {
  if (KDTrashDumperManager* m = s_Instance.Get())
    m->OnInternalUpdate();
}

void KDTrashDumperManager::CreateDumper(const std::shared_ptr<stCell>& cell) {
  if (KDTrashDumperManager* m = s_Instance.Get())
    m->CreateInternalDumper(cell);
}

void KDTrashDumperManager::Release() {
  if (KDTrashDumperManager* m = s_Instance.Get())
    m->_Release();
}

// Without a start cell the direction falls back to North, so m_StartCell must be set before the
// path is laid out.
engine::Vector3 KDTrashDumperManager::ReOrient(engine::Vector3 v) const {
  const std::shared_ptr<stCell> start = m_StartCell.lock();
  return CellTurning::Turn(v, start ? start->CellDirection : enCellDir::North);
}

engine::Vector3 KDTrashDumperManager::RotReOrient(engine::Vector3 euler) const {
  const std::shared_ptr<stCell> start = m_StartCell.lock();
  return CellTurning::TurnRotation(euler, start ? start->CellDirection : enCellDir::North);
}

engine::Vector3 KDTrashDumperManager::PositionForNode(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= PositionNodes.size())
    return engine::Vector3::zero();
  return ReOrient(PositionNodes[static_cast<std::size_t>(index)]);
}

engine::Vector3 KDTrashDumperManager::RotationForNode(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= RotationNodes.size())
    return engine::Vector3::zero();
  return RotReOrient(RotationNodes[static_cast<std::size_t>(index)]);
}

void KDTrashDumperManager::CreateInternalDumper(const std::shared_ptr<stCell>& cell) {
  if (cell == nullptr) {
    engine::Console::Error("KDTrashDumperManager: no cell to start a dumper at");
    return;
  }
  // One truck at a time: a running one goes back to the pool with its trash
  // first, or its objects would stay handed out for good.
  if (m_DumperGameObject)
    _Release();

  m_HasHitPlayerCell = false;
  PoolingManager::Handle truck = PoolingManager::Create(DumperTemplate, cell->CellPosition);
  if (!truck || truck->gameObject() == nullptr)
    return;  // the pool has said why
  m_DumperGameObject = truck;
  m_AnimationPosition = truck->transform()->position();
  m_AnimationRotation = truck->transform()->eulerAngles();
  m_StartCell = cell;

  const engine::Vector3 f = ReOrient(engine::Vector3::forward());
  const engine::Vector3 r = ReOrient(engine::Vector3::right());
  PositionNodes.assign(kNodeCount, engine::Vector3::zero());
  // Along the cell's direction the first nodes lie at 0, 39.99, 79.98 and 119.97. Node 4 stops at
  // 159.96 - 5.712857, about 154.247; node 5 makes up that shortfall while moving 3.999 right, and
  // node 6 lies 43.989 to the right, still at 159.96.
  PositionNodes[0] = cell->CellPosition;
  PositionNodes[1] = PositionNodes[0] + f * kCellLength;
  PositionNodes[2] = PositionNodes[1] + f * kCellLength;
  PositionNodes[3] = PositionNodes[2] + f * kCellLength;
  PositionNodes[4] = PositionNodes[3] + f * kCellLength - f * kShortOfFourthCell;
  PositionNodes[5] = PositionNodes[4] + r * kStepRight + f * kShortOfFourthCell;
  PositionNodes[6] = PositionNodes[5] + r * kCellLength;

  RotationNodes.assign(kNodeCount, engine::Vector3::zero());
  for (int i = 0; i < 5; ++i)  // a small roll, drawn anew for each node
    RotationNodes[static_cast<std::size_t>(i)] =
        RotReOrient({0.0f, 0.0f, static_cast<float>(engine::Random::RangeInclusive(-5, 4))});
  RotationNodes[5] = RotReOrient({0.0f, 60.0f, 0.0f});
  RotationNodes[6] = RotReOrient({0.0f, 120.0f, 0.0f});

  m_ObstacleObjects.emplace();
}

void KDTrashDumperManager::OnInternalUpdate() {
  if (!m_DumperGameObject)
    return;
  if (!m_HasHitPlayerCell) {
    const std::shared_ptr<stCell> current = GameData::PlayerCurrentCell.lock();
    // The null test matters: if both cells had expired, the two empty pointers would compare equal
    // and start the truck.
    if (current == nullptr || current != m_StartCell.lock())
      return;
    m_HasHitPlayerCell = true;
  }
  OnUpdateDumper();
  // OnUpdateDumper may just have released everything, so the list is tested after that call, not
  // before.
  if (m_ObstacleObjects)
    for (TrashObstacle& item : *m_ObstacleObjects)
      item.Update();
}

void KDTrashDumperManager::OnUpdateDumper() {
  // Release comes on the update after the last node is reached and also takes back trash still in
  // the air.
  if (m_CurrentNode >= kNodeCount || PositionNodes.size() != kNodeCount) {
    _Release();
    return;
  }
  const std::size_t node = static_cast<std::size_t>(m_CurrentNode);
  const engine::Vector3 target = PositionNodes[node];
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 toTarget = target - m_AnimationPosition;
  const engine::Vector3 step = toTarget.normalized() * (GameData::PlayerRunSpeed * Speed * dt);

  // A step that would reach or pass the node lands exactly on it: with 0.3 left and a step of 0.5,
  // 0.25 >= 0.09 holds. The unused 0.2 is dropped, so at most one node is passed per frame.
  if (step.sqrMagnitude() >= toTarget.sqrMagnitude() || m_AnimationPosition == target) {
    m_AnimationPosition = target;
    m_AnimationRotation = RotationNodes[node];
    ++m_CurrentNode;
  } else {
    m_AnimationPosition += step;
    // This closes a share of the remaining angle each frame. At a run speed of 0.5 and a dt of
    // 0.02 the share is 0.5 * 15 * 0.02 = 0.15; the exact node rotation is set on arrival.
    m_AnimationRotation = engine::Vector3::Lerp(m_AnimationRotation, RotationNodes[node],
                                                GameData::PlayerRunSpeed * kTurnSpeed * dt);
  }

  if (engine::Transform* t = m_DumperGameObject ? m_DumperGameObject->transform() : nullptr)
    t->SetPositionAndRotation(m_AnimationPosition, engine::Quaternion::Euler(m_AnimationRotation));

  if (m_CanSpawnObstacle)
    StartCoroutine(SpawnObstacle());
}

engine::Routine KDTrashDumperManager::SpawnObstacle() {
  m_CanSpawnObstacle = false;

  TrashObstacle item;
  item.ObstacleMesh = PoolingManager::CreateRandom(
      std::span<const ObjectTemplate* const>(TrashTemplates.data(), TrashTemplates.size()));
  const engine::Vector3 p0 = m_AnimationPosition;
  const float rise = engine::Random::RangeInclusive(0.2f, 0.8f);
  const int side = engine::Random::RangeInclusive(-1, 1);
  const float behind = engine::Random::RangeInclusive(0.25f, 1.0f);
  // The last offset is subtracted, so the item ends behind the truck's present position, at the
  // starting height, and 0.24 to one side, the other or neither. The middle point only pulls the
  // curve upward.
  item.BezierControlPoints = {
      p0, p0 + engine::Vector3(0.0f, rise, 0.0f),
      p0 - ReOrient({kSideOffset * static_cast<float>(side), 0.0f, behind})};
  item.Speed = engine::Random::RangeInclusive(2.0f, 3.0f);
  const int yaw = engine::Random::RangeInclusive(0, 359);
  const float size = engine::Random::RangeInclusive(0.75f, 1.5f);
  item.DustParticles = DustParticles;
  // An item without an object (no pool, no templates) is not kept: nothing could show it.
  if (engine::Transform* t = item.ObstacleMesh ? item.ObstacleMesh->transform() : nullptr) {
    t->SetRotation(engine::Quaternion::Euler(-90.0f, static_cast<float>(yaw), 0.0f));
    t->SetLocalScale(engine::Vector3(-5.0f, 5.0f, 5.0f) * size);
    // The list is gone once the dumper has been released; the new object then goes straight back
    // to the pool, as no later _Release would find it.
    if (m_ObstacleObjects)
      m_ObstacleObjects->push_back(std::move(item));
    else
      PoolingManager::Recycle(item.ObstacleMesh);
  }

  co_await engine::WaitForSeconds{engine::Random::RangeInclusive(0.25f, 1.0f)};
  m_CanSpawnObstacle = true;
}

// An item is placed before its time advances, so it comes to rest at or just short of the end.
// With Speed 2 and a dt of 0.03 it is last placed at 0.96; the next value, 1.02, sets off the dust
// once, and the item lies there until _Release.
void KDTrashDumperManager::TrashObstacle::Update() {
  if (time > 1.0f)
    return;
  engine::Transform* t = ObstacleMesh ? ObstacleMesh->transform() : nullptr;
  if (t != nullptr)
    t->SetPosition(GetBezierPointForT(time));
  time += Speed * engine::Time::deltaTime();
  if (time > 1.0f && t != nullptr) {
    // The items share one particle system, so it has to be moved to this item before it emits.
    if (engine::ParticleSystem* dust = DustParticles.Get()) {
      dust->transform().SetPosition(t->position());
      dust->gameObject().SetActive(false);
      dust->gameObject().SetActive(true);
      dust->Emit(kDustParticles);
    }
  }
}

// Blends along the two legs and then between the results, which gives a quadratic Bezier curve. It
// starts at p[0] and ends at p[2] but only leans toward p[1]: at t = 0.5 it has half the middle
// point's rise, so 0.6 gives a peak of 0.3.
engine::Vector3 KDTrashDumperManager::TrashObstacle::GetBezierPointForT(float t) const {
  const auto& p = BezierControlPoints;
  const engine::Vector3 a = engine::Vector3::Lerp(p[0], p[1], t);
  const engine::Vector3 b = engine::Vector3::Lerp(p[1], p[2], t);
  return engine::Vector3::Lerp(a, b, t);
}

// The trash handles are given back before the list holding them is dropped. The node index returns
// to 1 because node 0 is where the truck starts.
void KDTrashDumperManager::_Release() {
  if (m_DumperGameObject)
    PoolingManager::Recycle(m_DumperGameObject);
  if (m_ObstacleObjects)
    for (TrashObstacle& item : *m_ObstacleObjects)
      PoolingManager::Recycle(item.ObstacleMesh);
  m_ObstacleObjects.reset();

  m_AnimationPosition = engine::Vector3::zero();
  m_AnimationRotation = engine::Vector3::zero();
  m_DumperGameObject = nullptr;
  m_StartCell.reset();
  PositionNodes.clear();
  RotationNodes.clear();

  m_HasHitPlayerCell = false;
  m_CanSpawnObstacle = true;
  m_CurrentNode = 1;
}

void KDTrashDumperManager::OnDrawGizmos() {
  constexpr engine::Color kCyan{0, 1, 1, 1};
  constexpr engine::Color kMagenta{1, 0, 1, 1};
  constexpr engine::Color kRed{1, 0, 0, 1};
  constexpr float kNodeRadius = 0.01f;
  constexpr int kArcSegments = 20;
  engine::Gizmos::SetColor(kCyan);
  for (std::size_t i = 0; i < PositionNodes.size(); ++i) {
    engine::Gizmos::DrawSphere(PositionNodes[i], kNodeRadius);
    if (i + 1 < PositionNodes.size())
      engine::Gizmos::DrawLine(PositionNodes[i], PositionNodes[i + 1]);
  }
  if (!m_ObstacleObjects)
    return;
  for (const TrashObstacle& item : *m_ObstacleObjects) {
    const auto& p = item.BezierControlPoints;
    engine::Gizmos::SetColor(kMagenta);
    engine::Gizmos::DrawLine(p[0], p[1]);
    engine::Gizmos::DrawLine(p[1], p[2]);
    engine::Gizmos::SetColor(kRed);
    // Twenty pieces of 0.05 cover the arc from t = 0 to 1.
    for (int s = 0; s < kArcSegments; ++s) {
      const float t0 = static_cast<float>(s) * 0.05f;
      engine::Gizmos::DrawLine(item.GetBezierPointForT(t0), item.GetBezierPointForT(t0 + 0.05f));
    }
  }
}
