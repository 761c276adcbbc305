/*
 * Plays optional animations, spins the object, and slides a moving one across its cell. Movement
 * is not accumulated: each update works out the position afresh from the cell and the player's
 * timer, so it cannot drift. The spin is separate and needs no cell.
 */
#include "run/track/GameSceneryObject.h"

#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "shared/progress/GameData.h"

void GameSceneryObject::Start() {
  if (!AnimationToPlayOnStart.empty())
    if (auto* anim = GetComponent<engine::Animation>())
      anim->Play(AnimationToPlayOnStart);
  m_Transform = &transform();
  if (IsMoving)
    UpdatePositionForTime(0.0f);
}

void GameSceneryObject::Update() {
  const std::shared_ptr<stCell> cell = CurrentCell.lock();
  // The cell is tested first because two expired handles would compare equal.
  if (IsMoving && cell && cell == GameData::PlayerCurrentCell.lock()) {
    if (!AnimationToPlayOnActivate.empty())
      if (auto* anim = GetComponent<engine::Animation>())
        anim->Play(AnimationToPlayOnActivate);
    UpdatePositionForTime(GameData::PlayerTimer);
  }
  if (Rotation != 0.0f)
    transform().Rotate({Rotation * engine::Time::deltaTime(), 0.0f, 0.0f}, engine::Space::Self);
}

void GameSceneryObject::UpdatePositionForTime(float t) {
  const std::shared_ptr<stCell> cell = CurrentCell.lock();
  if (!cell || m_Transform == nullptr)
    return;
  m_Position = cell->CellPosition;
  // Runs from plus half a cell at t 0 to minus half at t 1, against the cell's direction; at t
  // 0.25 it is a quarter cell ahead, times the multiplier.
  const float d = ((1.0f - t) * stCell::kLength - stCell::kLength / 2.0f) * OffsetMultiplier;
  // On a crossroad the same offset goes to the other horizontal axis, so the object crosses the
  // cell sideways.
  switch (cell->CellDirection) {
    case enCellDir::North:
      (IsOnCrossroad ? m_Position.x : m_Position.z) += d;
      break;
    case enCellDir::East:
      (IsOnCrossroad ? m_Position.z : m_Position.x) += d;
      break;
    case enCellDir::West:
      (IsOnCrossroad ? m_Position.z : m_Position.x) -= d;
      break;
    case enCellDir::South:
      (IsOnCrossroad ? m_Position.x : m_Position.z) -= d;
      break;
    default:
      break;
  }
  m_Transform->SetPosition(m_Position + PositionOffset);
}
