/*
 * Runs one obstacle on a cell: it sets up a pooled mesh from a definition record, hides it until
 * the player is near, then moves and turns it along the record's nodes. Node values are turned to
 * the cell's direction, and the animated position is kept as an offset from the cell. Each update
 * goes through reveal, movement and rotation in that order, with distance measured along z.
 * Release returns the mesh and drops the record, so the obstacle does no more work afterwards.
 */
#include "run/track/KDObstacle.h"

#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/track/CellTurning.h"
#include "run/track/ObstacleOverride.h"
#include "shared/progress/GameData.h"

namespace {
using Vec = engine::Vector3;

// One step of `speed` from `from` towards `to`; true (and `from` = `to`) on arrival.
bool StepTowards(Vec& from, Vec to, float speed) {
  const Vec d = to - from;
  const float distance = d.magnitude();
  // With speed 0.5 and distance 2, the step is a quarter of the way. A distance of zero gives a
  // zero step, which avoids the division and counts as arrival.
  const Vec step = distance > 0.0f ? d * (speed / distance) : Vec::zero();
  if (step.sqrMagnitude() >= d.sqrMagnitude()) {
    from = to;
    return true;
  }
  from = from + step;
  return false;
}

Vec Lerp(Vec a, Vec b, float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return a + (b - a) * t;
}
}  // namespace

KDObstacle::KDObstacle(PoolingManager::Handle mesh, const KDObstacleDefinition& record,
                       const std::shared_ptr<stCell>& cell)
    : ObstacleDefinition(&record), ObjectMesh(std::move(mesh)), m_ParentCell(cell) {
  // Without a cell the position and direction keep their defaults.
  if (cell) {
    m_CellPosition = cell->CellPosition;
    m_CellDirection = cell->CellDirection;
  }
  engine::GameObject* object = Object();
  if (object == nullptr)
    return;
  m_CachedTransform = &object->transform();
  m_AnimationPosition = PositionForNode(0);
  m_CachedTransform->SetPosition(m_CellPosition + m_AnimationPosition);
  // A record without rotation nodes still has to face along its cell.
  m_AnimationRotation = !record.RotationNodes.empty()
                            ? RotationForNode(0)
                            : Vec{0.0f, CellTurning::Yaw(m_CellDirection), 0.0f};
  m_CachedTransform->SetEulerAngles(m_AnimationRotation);

  // The mesh is pooled, so each setting is either taken from the record or put back to its
  // default; otherwise it would keep the choice of an earlier obstacle.
  if (auto* o = object->GetComponent<ObstacleOverride>()) {
    using R = KDObstacleDefinition;
    if (record.animationToPlay != R::AnimationType::DEFAULT)
      o->animationToPlay = record.animationToPlay;
    else
      o->ResetAnimationToDefault();
    if (record.idleSoundToPlay != R::IdleSound::DEFAULT)
      o->idleSoundToPlay = record.idleSoundToPlay;
    else
      o->ResetIdleSoundToDefault();
    if (record.hitSoundToPlay != R::HitSound::DEFAULT)
      o->hitSoundToPlay = record.hitSoundToPlay;
    else
      o->ResetHitSoundToDefault();
  }
  if (auto* source = object->GetComponent<engine::AudioSource>()) {
    m_AudioSource = source;
    if (record.idleSoundToPlay != KDObstacleDefinition::IdleSound::DEFAULT) {
      source->SetEnabled(true);
      source->SetClip(GameAudioController::GetIdleSound(record.idleSoundToPlay));
      source->loop = true;
      if (object->activeInHierarchy())
        source->Play();
    } else {
      // The disabled state is also what later stops UnPause and the reveal step from playing this
      // source.
      source->SetEnabled(false);
    }
  }
  // The true argument includes inactive children, so a collider on a hidden part is found as well.
  m_ObjectCollider = object->GetComponentInChildren<engine::BoxCollider>(true);
  // Hidden until OnUpdate finds the player within the reveal distance.
  object->SetActive(false);
  canMove = true;
  AudioManager::SFXMuted ? Mute() : UnMute();
}

Vec KDObstacle::ReOrient(Vec v) const {
  return CellTurning::Turn(v, m_CellDirection);
}

Vec KDObstacle::RotReOrient(Vec euler) const {
  return CellTurning::TurnRotation(euler, m_CellDirection);
}

Vec KDObstacle::PositionForNode(int index) const {
  const auto& nodes = ObstacleDefinition->PositionNodes;
  // An index outside the list gives zero, so a record without position nodes stands at the cell's
  // position.
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.size())
    return Vec::zero();
  return ReOrient(nodes[static_cast<std::size_t>(index)]);
}

Vec KDObstacle::RotationForNode(int index) const {
  const auto& nodes = ObstacleDefinition->RotationNodes;
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.size())
    return Vec::zero();
  return RotReOrient(nodes[static_cast<std::size_t>(index)]);
}

void KDObstacle::OnUpdate() {
  if (!ObjectMesh) {
    // Reported once per obstacle, as this runs on every update.
    if (!m_ReportedNoMesh)
      engine::Console::Error("Obstacle was created without any mesh data!");
    m_ReportedNoMesh = true;
    return;
  }
  engine::GameObject* object = Object();
  if (object == nullptr || ObstacleDefinition == nullptr)
    return;
  const KDObstacleDefinition& record = *ObstacleDefinition;
  const float dt = engine::Time::deltaTime();
  float dz = std::abs(GameData::PlayerPosition.z - m_CachedTransform->position().z);
  if (dz < kRevealDistance && !object->activeSelf()) {
    object->SetActive(true);
    // Hiding the object stopped its idle loop; it sounds again once shown.
    if (auto* s = m_AudioSource.Get();
        s != nullptr && s->enabled() &&
        record.idleSoundToPlay != KDObstacleDefinition::IdleSound::DEFAULT)
      s->Play();
  }

  // With fewer than two nodes there is no path, and the obstacle keeps the place the constructor
  // gave it.
  if (record.MovementActivationDistance > dz && canMove && record.PositionNodes.size() >= 2) {
    switch (record.NodeWrapMode) {
      case WrapMode::Once:
        MoveOnce(dt);
        break;
      case WrapMode::Loop:
        MoveAround(dt, false);
        break;
      case WrapMode::PingPong:
        MoveAround(dt, true);
        break;
      default:
        // Data error: the obstacle stands still; said once, not every frame.
        if (!m_ReportedWrapMode)
          engine::Console::Error("Wrap mode not set correctly for obstacle (" + ObjectMesh->name() +
                                 ")");
        m_ReportedWrapMode = true;
        return;
    }
    m_CachedTransform->SetPosition(m_CellPosition + m_AnimationPosition);
  }

  // Measured again because the movement above may have changed the distance.
  dz = std::abs(GameData::PlayerPosition.z - m_CachedTransform->position().z);
  if (record.RotationActivationDistance > dz && canMove) {
    if (record.RotationNodes.size() >= 2 && record.NodeWrapMode == WrapMode::Once)
      RotateOnce(dt);
    // Also applies the rotation that MoveAround worked out, so a looping obstacle turns visibly
    // only within this distance.
    m_CachedTransform->SetEulerAngles(m_AnimationRotation);
  }
}

void KDObstacle::MoveOnce(float dt) {
  const int count = static_cast<int>(ObstacleDefinition->PositionNodes.size());
  // Past the last node the path is finished and the obstacle rests there.
  if (m_CurrentMovementNode >= count)
    return;
  // Scaled by the run speed, so the obstacle keeps pace with a faster run; MoveAround does not do
  // this.
  const float speed = ObstacleDefinition->MovementSpeed * dt * GameData::PlayerRunSpeed;
  if (StepTowards(m_AnimationPosition, PositionForNode(m_CurrentMovementNode), speed))
    ++m_CurrentMovementNode;
}

void KDObstacle::MoveAround(float dt, bool pingPong) {
  const KDObstacleDefinition& record = *ObstacleDefinition;
  const int count = static_cast<int>(record.PositionNodes.size());
  const int rotations = static_cast<int>(record.RotationNodes.size());
  if (m_CurrentMovementNode < 0 || m_CurrentMovementNode >= count)
    m_CurrentMovementNode = 0;
  const float speed = record.MovementSpeed * dt;
  if (StepTowards(m_AnimationPosition, PositionForNode(m_CurrentMovementNode), speed)) {
    // Rotation nodes pair with position nodes by index. There may be fewer of them, in which case
    // the last rotation is kept.
    if (m_CurrentMovementNode < rotations)
      m_AnimationRotation = RotationForNode(m_CurrentMovementNode);
    if (!pingPong) {
      m_CurrentMovementNode = (m_CurrentMovementNode + 1) % count;
      return;
    }
    // With three nodes the order is 0, 1, 2, 1, 0, 1. Stepping to 3 is corrected to 1, and
    // stepping to -1 is corrected to 1 as well, with the direction flipped each time. The
    // corrections need at least two nodes, which OnUpdate checks.
    m_CurrentMovementNode += m_PingPong ? -1 : 1;
    if (m_CurrentMovementNode >= count) {
      m_CurrentMovementNode -= 2;
      m_PingPong = !m_PingPong;
    } else if (m_CurrentMovementNode < 0) {
      m_CurrentMovementNode += 2;
      m_PingPong = !m_PingPong;
    }
  } else if (m_CurrentMovementNode < rotations) {
    // Blends from the current rotation, not from the previous node, so the turn slows as it nears
    // its target.
    m_AnimationRotation = Lerp(m_AnimationRotation, RotationForNode(m_CurrentMovementNode),
                               dt * record.RotationSpeed);
  }
}

void KDObstacle::RotateOnce(float dt) {
  const int count = static_cast<int>(ObstacleDefinition->RotationNodes.size());
  if (m_CurrentRotationNode >= count)
    return;
  const float speed = ObstacleDefinition->RotationSpeed * dt * GameData::PlayerRunSpeed;
  // Angles are stepped as plain numbers, without wrapping: going from 350 to 10 turns back through
  // 340 degrees.
  if (StepTowards(m_AnimationRotation, RotationForNode(m_CurrentRotationNode), speed))
    ++m_CurrentRotationNode;
}

engine::Transform* KDObstacle::CheckIfCollides(Vec point) const {
  engine::BoxCollider* box = m_ObjectCollider.Get();
  if (box == nullptr)
    return nullptr;
  // A collider on another layer than 0 counts as no hit, even when the point is inside its box.
  if (box->gameObject().layer() != 0 || !box->bounds().Contains(point))
    return nullptr;
  return &box->transform();
}

// Sets the volume alone, so a playing loop carries on silently and UnMute need not restart it.
void KDObstacle::Mute() {
  if (auto* s = m_AudioSource.Get())
    s->volume = 0.0f;
}

void KDObstacle::UnMute() {
  if (auto* s = m_AudioSource.Get())
    s->volume = 1.0f;
}

void KDObstacle::Pause() {
  if (auto* s = m_AudioSource.Get())
    s->Pause();
}

void KDObstacle::UnPause() {
  // A source without an idle sound is disabled and has nothing to play.
  if (auto* s = m_AudioSource.Get();
      s != nullptr && s->enabled() && s->gameObject().activeInHierarchy())
    s->Play();
}

void KDObstacle::StopIdleSounds() {
  // Disabling rather than pausing means that UnPause and the reveal step pass this source over.
  if (auto* s = m_AudioSource.Get())
    s->SetEnabled(false);
}

void KDObstacle::Release() {
  PoolingManager::Recycle(ObjectMesh);
  // With the mesh gone, a further OnUpdate returns before it reaches the cleared record and
  // transform.
  ObjectMesh = nullptr;
  ObstacleDefinition = nullptr;
  m_CachedTransform = nullptr;
  m_ParentCell.reset();
}
