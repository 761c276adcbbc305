/*
 * Places walking figures in cells and reuses them when they are done. ChavManager::AddChav takes a
 * Chav from InactiveChavs, or builds one, and OnStart resets and places it. Its update methods
 * walk it, or throw and shrink it until SetInactiveAfterSmash clears ChavActive. The manager's
 * next OnUpdate sees the cleared flag and moves the Chav from Chavs back to InactiveChavs.
 */
#include "run/track/ChavManager.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "run/track/CellTurning.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

namespace {
constexpr engine::Vector3 kOffscreen{-10000.0f, -10000.0f, -10000.0f};

engine::Vector3 Along(enCellDir dir, float d) {
  return CellTurning::Turn({0.0f, 0.0f, d}, dir);
}
}  // namespace

void Chav::Awake() {
  m_Renderer = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

void Chav::SetPosition(engine::Vector3 p) {
  _Position = p;
  transform().SetPosition(p);
}

void Chav::OnStart(engine::Vector3 position, enCellDir dir, int templateIndex) {
  float a = 0.27f * static_cast<float>(engine::Random::RangeInclusive(-1, 1));
  // Index 0 lies half a cell length before the centre and each further index 7.998 on, so index 4
  // is 31.992 from index 0.
  float b = static_cast<float>(templateIndex) * 7.998f - stCell::kLength / 2.0f;
  // The offsets are made for a cell running along z; in one running along x the sideways and
  // lengthwise parts change places.
  if (dir == enCellDir::East || dir == enCellDir::West)
    std::swap(a, b);
  transform().SetEulerAngles({0.0f, CellTurning::Yaw(dir), 0.0f});
  if (dir == enCellDir::North || dir == enCellDir::East || dir == enCellDir::West ||
      dir == enCellDir::South)
    position = position + engine::Vector3{a, 0.0f, b};
  transform().SetLocalScale(engine::Vector3::one());
  RandomSmashDirection = engine::Random::RangeInclusive(-0.5f, 0.5f);
  Smashed = AttackAnimationApplied = false;
  Direction = dir;
  SetPosition(position);
  SmashYSpeed = InitialSmashYSpeed;
  if (auto* anim = GetComponent<engine::Animation>())
    anim->Play("run");
  // The shadow waits off-screen until SetShadowAtChavPosition moves it under the figure.
  m_ShadowObject = PoolingManager::Create(ShadowTemplate, kOffscreen);
  m_ShadowTransform = m_ShadowObject ? m_ShadowObject->transform() : nullptr;
  ChavActive = true;
  m_SmashTime = 0.0f;
  m_SmashScale = 1.0f;
  m_CurrentScale = engine::Vector3::zero();
}

void Chav::UpdateWalkingPosition(float dt) {
  // Walks against the cell's direction at one unit a second: in a North cell, z falls by dt.
  SetPosition(_Position - Along(Direction, dt));
}

void Chav::UpdateSmashedPosition(float dt) {
  SmashYSpeed -= SmashYGravity * dt;
  const engine::Vector3 side =
      CellTurning::Turn({RandomSmashDirection * dt, 0.0f, 0.0f}, Direction);
  // Adding the player's run speed makes the thrown figure gain on the player by SmashSpeed.
  SetPosition(_Position + side + engine::Vector3{0.0f, SmashYSpeed * dt, 0.0f} +
              Along(Direction, (GameData::PlayerRunSpeed + SmashSpeed) * dt));
}

void Chav::UpdateSmashedSize(float dt) {
  m_SmashTime += dt;
  // After 0.5 s the scale is 0.5; at about 0.9 s it reaches 0.1 and the Chav is retired, before
  // its size is zero.
  m_SmashScale = 1.0f - std::clamp(m_SmashTime, 0.0f, 1.0f);
  m_CurrentScale = engine::Vector3::one() * m_SmashScale;
  transform().SetLocalScale(m_CurrentScale);
  if (m_SmashScale <= 0.1f)
    SetInactiveAfterSmash();
}

void Chav::SetInactiveAfterSmash() {
  ChavActive = false;
  SetShadowOffscreen();
}

void Chav::SetObjectActive() {
  if (auto* r = m_Renderer.Get())
    r->SetEnabled(true);
}

void Chav::SetObjectInactive() {
  if (auto* r = m_Renderer.Get())
    r->SetEnabled(false);
}

void Chav::SetShadowAtChavPosition() {
  // Only x and z are followed, so the shadow stays at ground height while the figure flies up.
  if (m_ShadowTransform != nullptr && m_ShadowObject && m_ShadowObject->gameObject() != nullptr)
    m_ShadowTransform->SetPosition({_Position.x, 0.001f, _Position.z});
}

void Chav::SetShadowOffscreen() {
  PoolingManager::Recycle(m_ShadowObject);
  m_ShadowObject = nullptr;
  m_ShadowTransform = nullptr;
}

Chav* ChavManager::InstantiateNewChav(int templateIndex) {
  const ObjectTemplate* prefab =
      templateIndex >= 0 && static_cast<std::size_t>(templateIndex) < ChavTemplates.size()
          ? ChavTemplates[static_cast<std::size_t>(templateIndex)]
          : nullptr;
  PoolingManager::Handle h = PoolingManager::Create(prefab);
  if (!h || h->gameObject() == nullptr)
    return nullptr;
  h->gameObject()->transform().SetParent(&transform());
  Chav* chav = h->gameObject()->AddComponent<Chav>();
  chav->index = templateIndex;
  chav->ShadowTemplate = ShadowTemplate;
  return chav;
}

Chav* ChavManager::Take() {
  // The one waiting longest goes first and keeps the model it was built with; a random template is
  // chosen only when none waits.
  if (!InactiveChavs.empty()) {
    Chav* chav = InactiveChavs.front();
    InactiveChavs.erase(InactiveChavs.begin());
    chav->SetObjectActive();
    return chav;
  }
  const int last = static_cast<int>(ChavTemplates.size()) - 1;
  return last < 0 ? nullptr : InstantiateNewChav(engine::Random::RangeInclusive(0, last));
}

void ChavManager::AddChav(const stCell& cell) {
  if (Chav* chav = Take()) {
    Chavs.push_back(chav);
    // The number from 0 to 4 sets the place along the cell, not the model, which Take has settled.
    chav->OnStart(cell.CellPosition, cell.CellDirection, engine::Random::RangeInclusive(0, 4));
    GameData::ChavsAboutToSpawn += 1;
  }
}

void ChavManager::AddChav(const stCell& cell, int templateIndex) {
  if (Chav* chav = Take()) {
    Chavs.push_back(chav);
    chav->OnStart(cell.CellPosition, cell.CellDirection, templateIndex);
    GameData::ChavsSpawned += 1;
  }
}

void ChavManager::DestroyAll() {
  // The figures are not deleted but parked for Take, with their shadows recycled and their
  // renderers switched off.
  while (!Chavs.empty()) {
    Chav* chav = Chavs.back();
    Chavs.pop_back();
    chav->SetShadowOffscreen();
    chav->ChavActive = false;
    InactiveChavs.push_back(chav);
    chav->SetObjectInactive();
  }
}

void ChavManager::OnUpdate() {
  dt = engine::Time::deltaTime();
  // Runs backwards, since UpdateChav may erase entry i.
  for (int i = static_cast<int>(Chavs.size()) - 1; i >= 0; --i)
    UpdateChav(i);
}

void ChavManager::UpdateChav(int i) {
  Chav* chav = Chavs[static_cast<std::size_t>(i)];
  if (chav->ChavActive)
    return;
  Chavs.erase(Chavs.begin() + i);
  InactiveChavs.push_back(chav);
  chav->SetObjectInactive();
}
