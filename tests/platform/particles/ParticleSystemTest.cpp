#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

class ParticleSystemTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* object = LoadEmptyScene().CreateGameObject("Emitter");
    object->transform().SetPosition({1, 2, 3});
    particles = object->AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = particles->settings;
    s.lifetime = 1.0f;
    s.speed = 2.0f;
    s.spread = 0.0f;
  }

  static constexpr float kStep = 1.0f / 64.0f;
  ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, EmittedParticlesFlyUpFromTheEmitterFallAndGo) {
  particles->settings.gravity = 10.0f;
  particles->Emit(5);
  ASSERT_EQ(particles->particles().size(), 5u);
  EXPECT_EQ(particles->emittedCount(), 5);
  for (const ParticleSystem::Particle& p : particles->particles()) {
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
    // Straight up, between half the speed and all of it; they live 0.7 to 1 lifetime.
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);
    EXPECT_GE(p.velocity.y, 1.0f);
    EXPECT_LE(p.velocity.y, 2.0f);
    EXPECT_GE(p.lifetime, 0.7f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  const float rise = particles->particles()[0].velocity.y;
  StepFrames(1, 0.1f);
  // One step: gravity slows it, then it moves by the new speed.
  EXPECT_NEAR(particles->particles()[0].position.y, 2.0f + (rise - 1.0f) * 0.1f, 1e-4f);
  StepFrames(10, 0.1f);
  EXPECT_TRUE(particles->particles().empty());
  // The record keeps what was asked for.
  EXPECT_EQ(particles->emittedCount(), 5);
}

TEST_F(ParticleSystemTest, PlayBurstsThenStreamsForItsDurationAndStopEndsIt) {
  ParticleSystem::Settings& s = particles->settings;
  s.burst = 10;
  s.rate = 64.0f;  // one a frame of 1/64 s
  s.duration = 0.5f;
  s.lifetime = 5.0f;
  particles->Play();
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(particles->particles().size(), 10u);
  // Playing again while it plays bursts no more.
  particles->Play();
  EXPECT_EQ(particles->particles().size(), 10u);
  StepFrames(40, kStep);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->particles().size(), 10u + 32u);

  // Without a duration it streams until stopped; the live ones then fade out.
  s.duration = 0.0f;
  s.burst = 0;
  particles->Play();
  StepFrames(50, kStep);
  EXPECT_TRUE(particles->isPlaying());
  const std::size_t live = particles->particles().size();
  EXPECT_EQ(live, 42u + 50u);
  particles->Stop();
  StepFrames(5, kStep);
  EXPECT_EQ(particles->particles().size(), live);
  // Emit leaves no record for what Play sends out.
  EXPECT_EQ(particles->emittedCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesBlendToTheirEndLookAndAreCapped) {
  ParticleSystem::Settings& s = particles->settings;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  s.startSize = 1.0f;
  s.endSize = 3.0f;
  s.maxParticles = 8;
  particles->Emit(20);
  ASSERT_EQ(particles->particles().size(), 8u);
  ParticleSystem::Particle p = particles->particles()[0];
  p.lifetime = 2.0f;
  p.age = 1.0f;
  const engine::Color c = particles->ColorOf(p);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_FLOAT_EQ(particles->SizeOf(p), 2.0f);
  particles->Emit(-3);
  EXPECT_EQ(particles->emittedCount(), 20);
}

TEST_F(ParticleSystemTest, ALongGameKeepsTheListsInTheirRoom) {
  particles->settings.maxParticles = 50;
  const int emits = static_cast<int>(ParticleSystem::kRecordedEmissions) + 5;
  particles->Emit(1);
  const ParticleSystem::Particle* room = particles->particles().data();
  const ParticleSystem::Emission* record = particles->emissions().data();
  int asked = 1;
  for (int i = 2; i <= emits; ++i) {
    particles->transform().SetPosition({static_cast<float>(i), 0, 0});
    particles->Emit(i);
    asked += i;
    if (i % 7 == 0)
      StepFrames(70, kStep);  // the live ones go, and the next come into the same room
  }
  EXPECT_EQ(particles->particles().data(), room);
  EXPECT_EQ(particles->emissions().data(), record);
  // The record holds the latest, oldest first; the count holds them all.
  ASSERT_EQ(particles->emissions().size(), ParticleSystem::kRecordedEmissions);
  EXPECT_EQ(particles->emissions().front().count, 6);
  EXPECT_EQ(particles->emissions().front().position, Vector3(6, 0, 0));
  EXPECT_EQ(particles->emissions().back().count, emits);
  EXPECT_EQ(particles->emittedCount(), asked);
  particles->Clear();
  EXPECT_EQ(particles->emittedCount(), 0);
  EXPECT_TRUE(particles->emissions().empty());
}

TEST_F(ParticleSystemTest, EffectsTakeNoNumbersFromTheGamesRandomSource) {
  engine::Random::InitState(7);
  const float expected = engine::Random::Value();
  engine::Random::InitState(7);
  particles->settings.spread = 1.0f;
  particles->settings.radius = 0.5f;
  particles->Emit(50);
  EXPECT_FLOAT_EQ(engine::Random::Value(), expected);
}

}  // namespace
