/*
 * Makes the effect objects of a run and stores them in the player's fields. Each particle system
 * sits on an object of its own and is filled from one of the constant looks. Smoke and multiplier
 * glitter also carry a component that moves them to the car; the other emitters and the haze plane
 * get no such follower. Nothing in this code starts a particle system itself.
 */
#include "scenes/RunEffects.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "run/player/GamePlayer.h"

namespace scenes {

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

// Keeps its object where the run's car is (the player's own effects ride along with it,
// and the car is made anew for every run). Its particles stay where they were let go.
class RidesWithTheCar : public engine::Component {
 protected:
  // The car is looked up on every call and no pointer to it is kept, because a new run replaces
  // it. With no player, or no car transform, the object stays at its last position. A car at (2,
  // 0, 50) puts the emitter at (2, 0.4, 50).
  void LateUpdate() override {
    const GamePlayer* player = GamePlayer::m_GamePlayer;
    if (const engine::Transform* car = player != nullptr ? player->PlayerTransform() : nullptr)
      transform().SetPosition(car->position() + Vector3(0.0f, 0.4f, 0.0f));
  }
};

// The look is copied into the new system, so changing that system's settings later leaves the
// constant as it was. Without the follower, the emitter stays where it was created until other
// code moves it.
ParticleSystem* Emitter(engine::Scene& scene, const std::string& name,
                        const ParticleSystem::Settings& look, bool ridesWithTheCar = false) {
  engine::GameObject* object = scene.CreateGameObject(name);
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->settings = look;
  if (ridesWithTheCar)
    object->AddComponent<RidesWithTheCar>();
  return particles;
}

// The looks. Smoke rises (a negative gravity) and grows; the splash throws water up and
// leaves a mist; the grind's sparks are short-lived, so the car does not leave them all
// behind it, and fly out to both sides.
constexpr ParticleSystem::Settings kSmoke{.startColor = {0.38f, 0.38f, 0.4f, 0.9f},
                                          .endColor = {0.22f, 0.22f, 0.24f, 0.0f},
                                          .startSize = 0.8f,
                                          .endSize = 3.2f,
                                          .lifetime = 1.6f,
                                          .speed = 2.5f,
                                          .spread = 1.0f,
                                          .gravity = -0.8f,
                                          .radius = 0.6f,
                                          .rate = 50.0f,
                                          .burst = 45,
                                          .duration = 0.7f};
// Designated initialisers must follow the order in which Settings declares its fields, so a value
// added here has to go in its place. Taking gravity as a plain acceleration, a droplet thrown
// straight up at 7 against 12 peaks after about 0.58 and would be back at its starting height
// after 1.17, just past its lifetime of 1.1.
constexpr ParticleSystem::Settings kDroplets{.startColor = {0.75f, 0.88f, 1.0f, 0.95f},
                                             .endColor = {0.55f, 0.75f, 0.95f, 0.0f},
                                             .startSize = 0.3f,
                                             .endSize = 0.15f,
                                             .lifetime = 1.1f,
                                             .speed = 7.0f,
                                             .spread = 0.45f,
                                             .gravity = 12.0f,
                                             .radius = 0.6f,
                                             .burst = 90,
                                             .duration = 0.1f};
// Shares the droplets' duration of 0.1, but its particles live 1.4 against their 1.1, so the mist
// hangs on after the water has gone.
constexpr ParticleSystem::Settings kMist{.startColor = {0.9f, 0.95f, 1.0f, 0.6f},
                                         .endColor = {0.9f, 0.95f, 1.0f, 0.0f},
                                         .startSize = 0.8f,
                                         .endSize = 2.2f,
                                         .lifetime = 1.4f,
                                         .speed = 1.5f,
                                         .spread = 1.2f,
                                         .radius = 0.8f,
                                         .burst = 25,
                                         .duration = 0.1f};
// Rate, burst and duration are not set, so they keep the Settings defaults, and a change to those
// defaults alters this look.
constexpr ParticleSystem::Settings kCoinSparkle{.startColor = {1.0f, 0.9f, 0.35f, 1.0f},
                                                .endColor = {1.0f, 0.75f, 0.2f, 0.0f},
                                                .startSize = 0.7f,
                                                .endSize = 0.15f,
                                                .lifetime = 0.35f,
                                                .speed = 1.5f,
                                                .spread = 0.5f,
                                                .additive = true};
// At 24 particles a second, each living 0.7, about 17 are alive at once during steady emission.
constexpr ParticleSystem::Settings kMultiplierGlitter{.startColor = {1.0f, 0.55f, 1.0f, 0.9f},
                                                      .endColor = {0.6f, 0.4f, 1.0f, 0.0f},
                                                      .startSize = 0.25f,
                                                      .endSize = 0.05f,
                                                      .lifetime = 0.7f,
                                                      .speed = 1.2f,
                                                      .spread = 1.5f,
                                                      .radius = 0.7f,
                                                      .rate = 24.0f,
                                                      .additive = true};
// The short lifetime needs a high rate to look dense: 240 a second times 0.3 keeps about 72 sparks
// alive. Lengthening the lifetime alone raises that number in proportion.
constexpr ParticleSystem::Settings kGrindSparks{.startColor = {1.0f, 0.9f, 0.45f, 1.0f},
                                                .endColor = {1.0f, 0.4f, 0.05f, 0.0f},
                                                .startSize = 0.28f,
                                                .endSize = 0.08f,
                                                .lifetime = 0.3f,
                                                .speed = 5.5f,
                                                .spread = 1.4f,
                                                .gravity = 12.0f,
                                                .radius = 0.2f,
                                                .rate = 240.0f,
                                                .additive = true};

// A haze across the far end of the track, where new cells come into view.
engine::GameObject* BackPlane(engine::Scene& scene) {
  engine::GameObject* plane = scene.CreateGameObject("BackPlane");
  // Only the starting place; the returned object lets the player's code move the plane later.
  plane->transform().SetPosition({0.0f, 0.0f, 130.0f});
  plane->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // upright, facing the camera
  plane->AddComponent<engine::MeshFilter>(engine::Mesh::Quad(420.0f, 26.0f, "BackPlane"));
  auto material = std::make_shared<engine::Material>("BackPlane");
  material->SetColor(Color{0.78f, 0.85f, 0.92f, 0.55f});
  plane->AddComponent<engine::MeshRenderer>(material);
  return plane;
}

}  // namespace

// Meant to run once per scene: a second call would create another set and point the player at it,
// while the first set stayed in the scene.
void BuildRunEffects(engine::Scene& scene, GamePlayer& player) {
  player.SmokeParticles = Emitter(scene, "SmokeParticles", kSmoke, true);
  // One splash takes two systems, so code that plays or places it has to handle both entries,
  // droplets first and mist second.
  player.SplashParticles = {Emitter(scene, "SplashParticles", kDroplets),
                            Emitter(scene, "SplashMist", kMist)};
  player.CoinParticles = Emitter(scene, "CoinParticles", kCoinSparkle);
  player.MultiplierParticles = Emitter(scene, "MultiplierParticles", kMultiplierGlitter, true);
  player.GrindSparkParticles = Emitter(scene, "GrindSparks", kGrindSparks);
  player.backPlane = BackPlane(scene);
}

}  // namespace scenes
