#pragma once
// The invincibility boost that the heads-up display gives after a rewarded video: while
// GameData::IsInvincible holds the player runs at twice its time factor (no lane changes,
// no crashes) inside a shield, for invincibilityDuration seconds of frame time.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class GamePlayer;
namespace engine {
class ObjectTemplate;
}

class BoostInvincible : public engine::Component {
 public:
  float invincibilityDuration = 9.0f;
  GamePlayer* gamePlayer = nullptr;                                   // scene value
  const engine::ObjectTemplate* invincibilityShieldPrefab = nullptr;  // scene value
  float timer = 0.0f;
  engine::Handle<engine::GameObject> invincibilityShield;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Transform* PlayerTransform() const;
};
