/*
 * Runs the car's helmet boost: its countdown in GameData, the hover mesh and particles, the
 * display slot and the separate magnet helmet. Setup has to come first, since it finds the parts
 * and remembers the normal mesh that HideHelmet puts back. ShowHelmet or ShowHelmetForMegaRamp
 * fills the countdown, then UpdateHelmet drains it and calls HideHelmet at its end. isActive
 * blocks a second start, while isMagnetActive keeps the hair hidden under the magnet helmet.
 */
#include "run/powerups/HelmetController.h"

#include "platform/core/Transform.h"
#include "run/audio/GameAudioController.h"
#include "run/powerups/CarParts.h"
#include "run/powerups/JetpackController.h"
#include "run/powerups/PlayerPowerups.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/runmenus/IMenuPlay.h"

namespace {

// The game's car templates hold these controllers; registering here, where the player
// controller's helmet code lives, makes sure every build that runs a car has them.
const bool kRegistered = (RegisterPowerupComponents(), true);

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get())
    live->SetActive(shown);
}

void HangUnder(engine::GameObject* child, engine::GameObject* bone) {
  if (child == nullptr)
    return;
  // With no bone the child keeps its place and is only hidden.
  if (bone != nullptr) {
    child->transform().SetParent(&bone->transform(), false);
    child->transform().SetLocalPosition(engine::Vector3());
  }
  child->SetActive(false);
}

}  // namespace

void HelmetController::FindParts() {
  if (partsFound_)
    return;
  // Set before the lookups, so a part the car lacks is not searched for again on a later Setup.
  partsFound_ = true;
  engine::GameObject& car = gameObject();
  if (!HelmetBone.Get())
    HelmetBone = NamedPart(car, HelmetBoneName);
  if (!HatHair.Get())
    HatHair = NamedPart(car, HatHairName);
  if (!hoverParticles.Get())
    hoverParticles = NamedPart(car, hoverParticlesName);
  if (!carRenderer.Get()) {
    if (engine::GameObject* body = NamedPart(car, carRendererName))
      carRenderer = body->GetComponent<engine::SkinnedMeshRenderer>();
  }
  // Must be taken before StartHover swaps the mesh, or HideHelmet would restore the hover mesh.
  if (driveMesh == nullptr) {
    if (engine::SkinnedMeshRenderer* renderer = carRenderer.Get())
      driveMesh = renderer->sharedMesh;
  }
}

void HelmetController::Setup(engine::GameObject* Helmet, engine::GameObject* magnetHelmet,
                             engine::Transform* /*kvrBoy*/) {
  FindParts();
  GameData::CanUseHelmet = true;
  MagnetHelmet = magnetHelmet;
  HangUnder(Helmet, HelmetBone.Get());
  HangUnder(magnetHelmet, HelmetBone.Get());
}

void HelmetController::StartHover() {
  isActive = true;
  if (hoverMesh != nullptr) {
    if (engine::SkinnedMeshRenderer* renderer = carRenderer.Get())
      renderer->sharedMesh = hoverMesh;
  }
}

// Spends one owned helmet, for example 3 to 2, only when it can take effect; a call while one is
// active returns false and costs nothing.
bool HelmetController::ShowHelmet() {
  IMenuPlay* hud = PowerupHud();
  if (GameData::HelmetQuantity() > 0 && !isActive && GameData::CanUseHelmet) {
    GameData::SetHelmetQuantity(GameData::HelmetQuantity() - 1);
    GameData::HelmetTimeRemaining = kHelmetSeconds;
    if (hud != nullptr)
      hud->ActivatePowerup(PowerUpType::Helmet, kHelmetSeconds);
    Mission::AddProgressToMissions(MissionType::UseHelmet, 1.0f);
    StartHover();
    SetShown(hoverParticles, true);
    GameAudioController::PlayHelmetEquip();
    return true;
  }
  if (GameData::HelmetQuantity() <= 0 && !isActive && GameData::CanUseHelmet) {
    // None left: the slot flashes to say so.
    if (hud != nullptr) {
      hud->ActivatePowerup(PowerUpType::Helmet, GameData::HelmetTimeRemaining);
      hud->DeactivatePowerup(PowerUpType::Helmet);
    }
  }
  return false;
}

// Costs no owned helmet and does not ask CanUseHelmet. With one already active it just refills the
// countdown, without counting for the mission or playing the sound again.
void HelmetController::ShowHelmetForMegaRamp() {
  GameData::HelmetTimeRemaining = kHelmetSeconds;
  if (IMenuPlay* hud = PowerupHud())
    hud->ActivatePowerup(PowerUpType::Helmet, kHelmetSeconds);
  if (!isActive) {
    Mission::AddProgressToMissions(MissionType::UseHelmet, 1.0f);
    StartHover();
    GameAudioController::PlayHelmetEquip();
  }
}

bool HelmetController::UpdateHelmet(float dT) {
  if (GameData::HelmetTimeRemaining <= 0.0f)
    return false;
  GameData::HelmetTimeRemaining -= dT;
  // True comes once, on the step that reaches or crosses zero: 0.01 s left minus 0.02 gives -0.01
  // and hides the helmet, and the next call stops at the first test.
  if (GameData::HelmetTimeRemaining > 0.0f)
    return false;
  HideHelmet();
  return true;
}

void HelmetController::HideHelmet() {
  if (IMenuPlay* hud = PowerupHud())
    hud->DeactivatePowerup(PowerUpType::Helmet);
  isActive = false;
  // The magnet helmet may still be on; HideMagnetHelmet brings the hair back then.
  if (!isMagnetActive)
    SetShown(HatHair, true);
  SetShown(hoverParticles, false);
  if (engine::SkinnedMeshRenderer* renderer = carRenderer.Get()) {
    if (driveMesh != nullptr)
      renderer->sharedMesh = driveMesh;
  }
}

void HelmetController::ShowMagnetHelmet() {
  isMagnetActive = true;
  SetShown(MagnetHelmet, true);
  SetShown(HatHair, false);
}

void HelmetController::HideMagnetHelmet() {
  isMagnetActive = false;
  SetShown(MagnetHelmet, false);
  SetShown(HatHair, true);
}

void HelmetControllerFootballer::Setup(engine::GameObject* Helmet, engine::GameObject* magnetHelmet,
                                       engine::Transform* kvrBoy) {
  HelmetController::Setup(Helmet, magnetHelmet, kvrBoy);
  HideOptionalItem();
}

void HelmetControllerFootballer::HideOptionalItem() {
  // FindParts does not cover this part, so it is looked up here, again on each call while the
  // handle is empty.
  if (!OptionalItemToDisable.Get())
    OptionalItemToDisable = NamedPart(gameObject(), OptionalItemToDisableName);
  SetShown(OptionalItemToDisable, false);
}
