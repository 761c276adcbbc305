#pragma once
// A menu manager whose heads-up display keeps every power-up timer call and glider prompt
// it is sent, for the power-up, helicopter and glide tests.

#include <string>
#include <vector>

#include "shared/seams/menus/IMenuManager.h"
#include "shared/seams/runmenus/IMenuPlay.h"

class RecordingHud : public IMenuManager, public IMenuPlay {
 public:
  struct Call {
    std::string what;  // "on" or "off"
    PowerUpType type;
    float length;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  std::vector<std::string> glider;  // the glider prompts, in order
  int taps = 0;
  int multiplierUpdates = 0;

  IMenuPlay* GetMenuPlay() override { return this; }
  void ResetPowerupFills() override {}
  void ActivatePowerup(PowerUpType type, float length) override {
    calls.push_back({"on", type, length});
  }
  void DeactivatePowerup(PowerUpType type) override { calls.push_back({"off", type, 0.0f}); }
  bool PowerupsActive() const override { return false; }

  void UpdateMultiplier() override { ++multiplierUpdates; }
  void TapGlider(PlayerState) override { ++taps; }
  void HideGliderMeter() override { glider.push_back("hide meter"); }
  void HideTapGlider() override { glider.push_back("hide tap"); }
  void HiderTiltGlider() override { glider.push_back("hide tilt"); }
};
