#pragma once
// What the power-ups do to the player during one run: the pick-ups lying on the cell under
// the car, the timers of the timed ones, and what shows on the car. The player controller
// makes one per run; the car's helmet and jetpack controllers may be missing, and then
// their parts of the effects are left out.

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "shared/enums/PowerUpType.h"

class HelmetController;
class IMenuPlay;
class JetpackController;
class PowerUpObject;

// The length of a power-up at an upgrade level; a level beyond the table (an edited
// profile) gets the table's last length.
template <std::size_t N>
float PowerupLength(const std::array<float, N>& table, int level) {
  return table[std::min(static_cast<std::size_t>(std::max(level, 0)), N - 1)];
}

// The heads-up display's timer slots; null without a menu manager or a display.
IMenuPlay* PowerupHud();

class PlayerPowerups {
 public:
  // How close the car must come to a pick-up: sideways and along the track, and up.
  static constexpr float kReach = 1.0f;
  static constexpr float kReachUp = 2.0f;

  engine::Handle<HelmetController> helmetController;
  engine::Handle<JetpackController> jetpackController;
  bool CanDoubleJump = false;  // the double-jump power-up runs
  engine::Handle<engine::ParticleSystem> multiplierParticles;

  void Start(HelmetController* helmet, JetpackController* jetpack,
             engine::ParticleSystem* particles);
  // Takes the pick-ups of the current cell within reach of the position.
  void UpdatePowerUpCollisions(engine::Vector3 playerPosition);
  // Runs the timers down by a frame.
  void UpdatePowerups(float dT);

 private:
  void Collect(PowerUpType type);
  static void CheckAllPowerupsUsed();
};
