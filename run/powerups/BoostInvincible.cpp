#include "run/powerups/BoostInvincible.h"

#include "platform/core/Time.h"
#include "platform/templates/ObjectTemplate.h"
#include "run/player/GamePlayer.h"
#include "shared/progress/GameData.h"

engine::Transform* BoostInvincible::PlayerTransform() const {
  return gamePlayer != nullptr ? gamePlayer->PlayerTransform() : nullptr;
}

void BoostInvincible::Start() {
  if (invincibilityShieldPrefab == nullptr)
    return;
  engine::GameObject* shield = invincibilityShieldPrefab->Instantiate();
  if (shield == nullptr)
    return;
  if (engine::Transform* car = PlayerTransform())
    shield->transform().SetParent(car, false);
  shield->transform().SetPosition(engine::Vector3());
  // Shown only while the boost runs.
  shield->SetActive(false);
  invincibilityShield = shield;
}

void BoostInvincible::Update() {
  if (!GameData::IsInvincible)
    return;
  if (gamePlayer != nullptr)
    gamePlayer->PlayerUpdateTimeMultiplier = 2.0f;
  // The shield goes with the car at a run's end; the next boost hangs a new one on the
  // car of its run. One made before there was a car is hung on it the same way, so the
  // shield never stays behind where the boost found it.
  if (!invincibilityShield.Get() && invincibilityShieldPrefab != nullptr)
    invincibilityShield = invincibilityShieldPrefab->Instantiate();
  engine::Transform* car = PlayerTransform();
  if (engine::GameObject* shield = invincibilityShield.Get();
      shield != nullptr && car != nullptr && shield->transform().parent() != car) {
    shield->transform().SetParent(car, false);
    shield->transform().SetLocalPosition(engine::Vector3());
    shield->transform().SetLocalScale(engine::Vector3::one() * 0.5f);
  }
  if (engine::GameObject* shield = invincibilityShield.Get())
    shield->SetActive(true);
  timer += engine::Time::deltaTime();
  if (timer > invincibilityDuration) {
    GameData::IsInvincible = false;
    if (engine::GameObject* shield = invincibilityShield.Get())
      shield->SetActive(false);
    timer = 0.0f;
    if (gamePlayer != nullptr)
      gamePlayer->PlayerUpdateTimeMultiplier = 1.0f;
  }
}
