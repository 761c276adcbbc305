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
  void LateUpdate() override {
    const GamePlayer* player = GamePlayer::m_GamePlayer;
    if (const engine::Transform* car = player != nullptr ? player->PlayerTransform() : nullptr)
      transform().SetPosition(car->position() + Vector3(0.0f, 0.4f, 0.0f));
  }
};

ParticleSystem* Emitter(engine::Scene& scene, const std::string& name,
                        const ParticleSystem::Settings& look, bool ridesWithTheCar = false) {
  engine::GameObject* object = scene.CreateGameObject(name);
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->settings = look;
  if (ridesWithTheCar)
    object->AddComponent<RidesWithTheCar>();
  return particles;
}

ParticleSystem::Settings Smoke() {
  ParticleSystem::Settings s;
  s.startColor = {0.38f, 0.38f, 0.4f, 0.9f};
  s.endColor = {0.22f, 0.22f, 0.24f, 0.0f};
  s.startSize = 0.8f;
  s.endSize = 3.2f;
  s.lifetime = 1.6f;
  s.speed = 2.5f;
  s.spread = 1.0f;
  s.gravity = -0.8f;  // it rises
  s.radius = 0.6f;
  s.burst = 45;
  s.rate = 50.0f;
  s.duration = 0.7f;
  return s;
}

// Thrown-up water, then a mist that hangs a little longer.
ParticleSystem::Settings Droplets() {
  ParticleSystem::Settings s;
  s.startColor = {0.75f, 0.88f, 1.0f, 0.95f};
  s.endColor = {0.55f, 0.75f, 0.95f, 0.0f};
  s.startSize = 0.3f;
  s.endSize = 0.15f;
  s.lifetime = 1.1f;
  s.speed = 7.0f;
  s.spread = 0.45f;
  s.gravity = 12.0f;
  s.radius = 0.6f;
  s.burst = 90;
  s.duration = 0.1f;
  return s;
}

ParticleSystem::Settings Mist() {
  ParticleSystem::Settings s;
  s.startColor = {0.9f, 0.95f, 1.0f, 0.6f};
  s.endColor = {0.9f, 0.95f, 1.0f, 0.0f};
  s.startSize = 0.8f;
  s.endSize = 2.2f;
  s.lifetime = 1.4f;
  s.speed = 1.5f;
  s.spread = 1.2f;
  s.radius = 0.8f;
  s.burst = 25;
  s.duration = 0.1f;
  return s;
}

ParticleSystem::Settings CoinSparkle() {
  ParticleSystem::Settings s;
  s.startColor = {1.0f, 0.9f, 0.35f, 1.0f};
  s.endColor = {1.0f, 0.75f, 0.2f, 0.0f};
  s.startSize = 0.7f;
  s.endSize = 0.15f;
  s.lifetime = 0.35f;
  s.speed = 1.5f;
  s.spread = 0.5f;
  s.additive = true;
  return s;
}

ParticleSystem::Settings MultiplierGlitter() {
  ParticleSystem::Settings s;
  s.startColor = {1.0f, 0.55f, 1.0f, 0.9f};
  s.endColor = {0.6f, 0.4f, 1.0f, 0.0f};
  s.startSize = 0.25f;
  s.endSize = 0.05f;
  s.lifetime = 0.7f;
  s.speed = 1.2f;
  s.spread = 1.5f;
  s.radius = 0.7f;
  s.rate = 24.0f;
  s.additive = true;
  return s;
}

// Short-lived, so the car does not leave them all behind it; thrown out to both sides.
ParticleSystem::Settings GrindSparks() {
  ParticleSystem::Settings s;
  s.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
  s.endColor = {1.0f, 0.4f, 0.05f, 0.0f};
  s.startSize = 0.28f;
  s.endSize = 0.08f;
  s.lifetime = 0.3f;
  s.speed = 5.5f;
  s.spread = 1.4f;
  s.gravity = 12.0f;
  s.radius = 0.2f;
  s.rate = 240.0f;
  s.additive = true;
  return s;
}

// A haze across the far end of the track, where new cells come into view.
engine::GameObject* BackPlane(engine::Scene& scene) {
  engine::GameObject* plane = scene.CreateGameObject("BackPlane");
  plane->transform().SetPosition({0.0f, 0.0f, 130.0f});
  plane->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // upright, facing the camera
  plane->AddComponent<engine::MeshFilter>(engine::Mesh::Quad(420.0f, 26.0f, "BackPlane"));
  auto material = std::make_shared<engine::Material>("BackPlane");
  material->SetColor(Color{0.78f, 0.85f, 0.92f, 0.55f});
  plane->AddComponent<engine::MeshRenderer>(material);
  return plane;
}

}  // namespace

void BuildRunEffects(engine::Scene& scene, GamePlayer& player) {
  player.SmokeParticles = Emitter(scene, "SmokeParticles", Smoke(), true);
  player.SplashParticles = {Emitter(scene, "SplashParticles", Droplets()),
                            Emitter(scene, "SplashMist", Mist())};
  player.CoinParticles = Emitter(scene, "CoinParticles", CoinSparkle());
  player.MultiplierParticles = Emitter(scene, "MultiplierParticles", MultiplierGlitter(), true);
  player.GrindSparkParticles = Emitter(scene, "GrindSparks", GrindSparks());
  player.backPlane = BackPlane(scene);
}

}  // namespace scenes
