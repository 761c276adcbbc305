#pragma once
// The in-run heads-up display as the run sees it: its power-up timer slots and whether a
// starting-consumable button still shows. The heads-up display menu implements it; the
// run reaches it through IMenuManager::GetMenuPlay (null without a heads-up display).

#include "shared/enums/PowerUpType.h"

class IMenuPlay {
 public:
  // At run start: every power-up timer slot inactive, hidden and forgotten.
  virtual void ResetPowerupFills() = 0;
  // Restarts the slots that show `type` at `length` seconds, or starts the first free one.
  virtual void ActivatePowerup(PowerUpType type, float length) = 0;
  // The slots that show `type` play their end.
  virtual void DeactivatePowerup(PowerUpType type) = 0;
  // True while either starting-consumable button is active in the scene.
  virtual bool PowerupsActive() const = 0;

 protected:
  ~IMenuPlay() = default;
};
