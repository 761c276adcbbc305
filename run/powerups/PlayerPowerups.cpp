/*
 * Turns the pick-ups the car touches into effects and ends the timed effects when their time is
 * up. UpdatePowerUpCollisions tests the current cell's list and passes each hit to Collect, which
 * for a timed kind writes the remaining seconds into GameData and switches on what shows on the
 * car. UpdatePowerups takes the frame's time off those values and undoes the effects. Start
 * supplies the controllers and particles that both sides use, so it belongs before either.
 */
#include "run/powerups/PlayerPowerups.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "run/audio/GameAudioController.h"
#include "run/daily/DailyTaskManager.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/track/PowerUpObject.h"
#include "run/track/stCell.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/Tokens.h"
#include "shared/seams/menus/IMenuManager.h"
#include "shared/seams/runmenus/IMenuPlay.h"

namespace {

constexpr int kAllPowerupKinds = 3;

// A timed power-up starts at its full length, on the car's timer and the display's.
void StartTimer(float& remaining, float length, PowerUpType type, IMenuPlay* hud) {
  // Sets, not adds: a pick-up taken with 3 s left of a 10 s length puts the timer back to 10, not
  // 13.
  remaining = length;
  if (hud != nullptr)
    hud->ActivatePowerup(type, length);
}

}  // namespace

IMenuPlay* PowerupHud() {
  return IMenuManager::Manager != nullptr ? IMenuManager::Manager->GetMenuPlay() : nullptr;
}

void PlayerPowerups::Start(HelmetController* helmet, JetpackController* jetpack,
                           engine::ParticleSystem* particles) {
  helmetController = helmet;
  jetpackController = jetpack;
  multiplierParticles = particles;
  if (particles != nullptr)
    particles->Stop();
  CanDoubleJump = false;
}

void PlayerPowerups::UpdatePowerUpCollisions(engine::Vector3 p) {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell == nullptr || cell->PowerUps.empty())
    return;
  // Runs from the back so that erasing entry i leaves the entries still to be tested at their
  // places.
  for (std::size_t i = cell->PowerUps.size(); i-- > 0;) {
    PowerUpObject& pickUp = *cell->PowerUps[i];
    const engine::Transform* model = pickUp.mesh != nullptr ? pickUp.mesh->transform() : nullptr;
    if (model == nullptr)
      continue;
    const engine::Vector3 q = model->position();
    // A box test with open edges: 0.9 sideways, 0.9 along and 1.9 up is a hit, while exactly 1.0
    // on x or z is a miss.
    if (std::abs(p.x - q.x) >= kReach || std::abs(p.z - q.z) >= kReach ||
        std::abs(p.y - q.y) >= kReachUp) {
      continue;
    }
    Collect(pickUp.type);
    GameData::PowerupsCollected += 1;
    // The effect may have changed the list (a letter takes itself back), so the entry is
    // found again by what it holds.
    if (i < cell->PowerUps.size() && cell->PowerUps[i].get() == &pickUp) {
      // Release needs the object, which the erase may destroy.
      pickUp.Release();
      cell->PowerUps.erase(cell->PowerUps.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void PlayerPowerups::Collect(PowerUpType type) {
  IMenuPlay* hud = PowerupHud();
  switch (type) {
    case PowerUpType::Magnet: {
      StartTimer(GameData::MagnetTimeRemaining,
                 PowerupLength(PlayerData::MagnetLengths, GameData::MagnetLevel), type, hud);
      if (HelmetController* helmet = helmetController.Get())
        helmet->ShowMagnetHelmet();
      GameAudioController::PlayMagnetOn();
      GameAudioController::PlayPowerupPickup();
      Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
      PlayerData::SetPickedUpMagnet(true);
      CheckAllPowerupsUsed();
      break;
    }
    case PowerUpType::ScoreMultiplier: {
      StartTimer(GameData::ScoreMultiplierTimeRemaining,
                 PowerupLength(PlayerData::ScoreDoublerLengths, GameData::ScoreDoublerLevel), type,
                 hud);
      GameData::PickupMultipier = 2;
      if (IMenuManager::Manager != nullptr)
        IMenuManager::Manager->UpdateMultiplier();
      GameAudioController::PlayPowerupPickup();
      Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
      if (engine::ParticleSystem* particles = multiplierParticles.Get()) {
        if (!particles->isPlaying())
          particles->Play();
      }
      PlayerData::SetPickedUpScoreMultiplier(true);
      CheckAllPowerupsUsed();
      break;
    }
    case PowerUpType::DailyTaskLetter:
      if (DailyTaskManager::Manager != nullptr)
        DailyTaskManager::Manager->AwardLetter();
      GameAudioController::PlayPickupLetter();
      break;
    case PowerUpType::MysteryBox:
      GameData::GotMysteryBoxThisRun = true;
      GameAudioController::PlayMysteryCardPickup();
      break;
    case PowerUpType::DoubleJump: {
      StartTimer(GameData::DoubleJumpTimeRemaining,
                 PowerupLength(PlayerData::DoubleJumpLengths, GameData::DoubleJumpLevel), type,
                 hud);
      if (JetpackController* jetpack = jetpackController.Get())
        jetpack->ShowJetpack();
      CanDoubleJump = true;
      GameAudioController::PlayPowerupPickup();
      Mission::AddProgressToMissions(MissionType::PickUpPowerup, 1.0f);
      PlayerData::SetPickedUpJetpack(true);
      CheckAllPowerupsUsed();
      break;
    }
    case PowerUpType::ChristmasPresent: {
      GameAudioController::PlayMysteryCardPickup();
      SantaToken* santa = SantaToken::Instance();
      if (santa != nullptr && santa->CanReceive()) {
        santa->SetCurrentTokens(santa->CurrentTokens() + 1);
        // Asked again after the token is added, so the unlock comes with the token that turns
        // CanReceive false.
        if (!santa->CanReceive())
          GameData::UnlockedSanta = true;
      }
      break;
    }
    // These kinds have no effect here, yet the caller still counts them and takes them off the
    // cell.
    case PowerUpType::CoinMultiplier:
    case PowerUpType::Random:
    case PowerUpType::MonthlyCollectable:
    case PowerUpType::Helmet:
      break;
  }
}

// Adds progress only at exactly 3 kinds, then stores 4, so that the equality fails for later
// pick-ups and the progress is not given twice.
void PlayerPowerups::CheckAllPowerupsUsed() {
  if (PlayerData::LocalNumDiffPowerupsUsed() != kAllPowerupKinds)
    return;
  Achievements::AddProgressToAchievements(AchievementType::UseAllPowerups, 1.0f);
  PlayerData::SetNumDiffPowerupsUsed(kAllPowerupKinds + 1);
}

void PlayerPowerups::UpdatePowerups(float dT) {
  // The outer test lets the inner one succeed only in the call that crosses zero: 0.01 s left less
  // a 0.016 s frame gives -0.006, so the helmet hides and the sound plays once, and the next call
  // skips the block.
  if (GameData::MagnetTimeRemaining > 0.0f) {
    GameData::MagnetTimeRemaining -= dT;
    if (GameData::MagnetTimeRemaining <= 0.0f) {
      if (HelmetController* helmet = helmetController.Get())
        helmet->HideMagnetHelmet();
      GameAudioController::PlayMagnetOff();
    }
  }
  if (GameData::CoinMultiplierTimeRemaining > 0.0f) {
    GameData::CoinMultiplierTimeRemaining -= dT;
  } else {
    // With no time left this is written in every call, so a multiplier set without a timer does
    // not last.
    GameData::CoinMultiplier = 1;
  }
  engine::ParticleSystem* particles = multiplierParticles.Get();
  if (GameData::ScoreMultiplierTimeRemaining > 0.0f) {
    GameData::ScoreMultiplierTimeRemaining -= dT;
    if (particles != nullptr && !particles->isPlaying())
      particles->Play();
  } else {
    // Reached from the call after the timer crosses zero, and then in each call until the next
    // pick-up, so the multiplier is held at 1 while this power-up is not running.
    GameData::SetScoreMultiplier(1);
    GameData::PickupMultipier = 1;
    if (IMenuManager::Manager != nullptr)
      IMenuManager::Manager->UpdateMultiplier();
    if (particles != nullptr && particles->isPlaying())
      particles->Stop();
  }
  if (GameData::DoubleJumpTimeRemaining > 0.0f) {
    GameData::DoubleJumpTimeRemaining -= dT;
    if (GameData::DoubleJumpTimeRemaining <= 0.0f) {
      if (JetpackController* jetpack = jetpackController.Get())
        jetpack->HideJetpack();
    }
  } else {
    // Comes one call after the jetpack is hidden: the call that crosses zero takes the branch
    // above and leaves the flag set.
    CanDoubleJump = false;
  }
}
