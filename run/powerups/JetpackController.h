#pragma once
// On every car: the jetpack shown while the double-jump power-up runs (the cape hides
// meanwhile). Set up once per run from the template "Powerups/Jetpack", whose
// JetpackParticles names its two flames.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/particles/ParticleSystem.h"

class JetpackParticles : public engine::Component {
 public:
  std::string LeftFlameName, RightFlameName;
  engine::Handle<engine::ParticleSystem> LeftFlame;
  engine::Handle<engine::ParticleSystem> RightFlame;
  // Finds the named flames among the jetpack's children.
  void FindFlames();
};

class JetpackController : public engine::Component {
 public:
  static constexpr const char* kJetpackPath = "Powerups/Jetpack";

  std::string JetpackBoneName, CapeName;
  engine::Handle<engine::GameObject> JetpackBone;
  engine::Handle<engine::ParticleSystem> leftFlame;
  engine::Handle<engine::ParticleSystem> rightFlame;
  engine::Handle<engine::GameObject> Cape;
  engine::Handle<engine::GameObject> Jetpack;
  bool isActive = false;

  void Setup(engine::Transform* kvrBoy);
  void ShowJetpack();
  void HideJetpack();
  // Called on every double jump; the flames need nothing more.
  void Jump() {}
  // Forgets the jetpack; it goes with the car.
  void Cleanup() { Jetpack = nullptr; }
  bool IsActive() const { return isActive; }
};

// Lets car templates hold the helmet and jetpack controllers and the jetpack its flames.
void RegisterPowerupComponents();
