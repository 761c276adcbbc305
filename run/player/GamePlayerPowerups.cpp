// The player's side of the power-ups: the run's power-ups made at the start and the car's
// helmet and jetpack set up, the pick-ups along the frame's path and the timers, and the
// helicopter boost stepped with the car.

#include <memory>

#include "platform/templates/ObjectTemplate.h"
#include "run/player/GamePlayer.h"
#include "run/powerups/BoostHelicopter.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/powerups/PlayerPowerups.h"
#include "shared/progress/GameData.h"

using engine::Vector3;

namespace {

// The helmets hang from the car's helmet bone turned upright.
engine::GameObject* HelmetCopy(const engine::ObjectTemplate* prefab) {
  return prefab != nullptr
             ? prefab->Instantiate(Vector3(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f))
             : nullptr;
}

}  // namespace

void GamePlayer::ResetPowerups() {
  // Before the car is built: its template holds the helmet and jetpack controllers.
  RegisterPowerupComponents();
  if (BoostHelicopter* helicopter = boostHelicopter.Get())
    helicopter->OnStart();
  playerPowerups = std::make_shared<PlayerPowerups>();
}

void GamePlayer::SetUpCarPowerups() {
  engine::GameObject* car = m_PlayerObject.Get();
  HelmetController* helmet = car != nullptr ? car->GetComponent<HelmetController>() : nullptr;
  JetpackController* jetpack = car != nullptr ? car->GetComponent<JetpackController>() : nullptr;
  helmetController = helmet;
  jetpackController = jetpack;
  if (helmet != nullptr)
    helmet->Setup(HelmetCopy(PlayerHelmetPrefab), HelmetCopy(MagnetHelmetPrefab),
                  PlayerTransform());
  if (jetpack != nullptr)
    jetpack->Setup(PlayerTransform());
  if (playerPowerups)
    playerPowerups->Start(helmet, jetpack, MultiplierParticles.Get());
}

void GamePlayer::UpdatePowerUpPickUps(Vector3 position) {
  if (currentPlayerState != PlayerState::DeathRocket && playerPowerups)
    playerPowerups->UpdatePowerUpCollisions(position);
}

void GamePlayer::UpdatePowerupTimers(float frameTime) {
  if (playerPowerups)
    playerPowerups->UpdatePowerups(frameTime);
  if (HelmetController* helmet = helmetController.Get())
    helmet->UpdateHelmet(frameTime);
}

void GamePlayer::UpdateBoosts(float step) {
  BoostHelicopter* helicopter = boostHelicopter.Get();
  const engine::Transform* car = PlayerTransform();
  if (helicopter == nullptr || car == nullptr)
    return;
  if (GameData::IsSuperBoosting)
    helicopter->OnUpdate(car->position(), step, currentPlayerState, playerAnim.get());
  if (GameData::IsBoosting)
    helicopter->OnUpdate(car->position(), step, currentPlayerState, playerAnim.get());
}
