/*
 * Moves the live particles by each frame's time step and adds new ones from Emit, from Play's
 * burst and from the stream that Update meters out. All three end in Spawn, which cuts the count
 * to the room left. Update removes dead particles before it spawns, so the stream can use their
 * room at once.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"

namespace engine {

namespace {

Color Blend(const Color& a, const Color& b, float t) {
  return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
          Mathf::Lerp(a.a, b.a, t)};
}

// A lifetime of zero counts as finished, which also avoids dividing by it.
float Progress(const ParticleSystem::Particle& p) {
  return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void ParticleSystem::Emit(int count) {
  if (count <= 0)
    return;
  // Dropping the oldest keeps the record within the room reserved for it.
  if (emissions_.size() == kRecordedEmissions)
    emissions_.erase(emissions_.begin());
  emissions_.push_back({transform().position(), count});
  // Counts what was asked for, even if Spawn makes fewer.
  emittedCount_ += count;
  Spawn(count);
}

void ParticleSystem::Play() {
  if (playing_)
    return;
  playing_ = true;
  playTime_ = 0.0f;
  owed_ = 0.0f;
  Spawn(settings.burst);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Blend(settings.startColor, settings.endColor, Progress(p));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return Mathf::Lerp(settings.startSize, settings.endSize, Progress(p));
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f)
    return;
  const Vector3 fall(0.0f, -settings.gravity * dt, 0.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + fall;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_)
    return;
  playTime_ += dt;
  // Whole particles are spawned and the fraction carried over: a rate of 5 at 0.25 s owes 1.25 a
  // frame, so three frames spawn one each and the fourth spawns two.
  owed_ += settings.rate * dt;
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Spawn(due);
  if (settings.duration > 0.0f && playTime_ >= settings.duration)
    playing_ = false;
}

void ParticleSystem::Spawn(int count) {
  // Negative when maxParticles was lowered below the live count; nothing spawns then.
  const int room = settings.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0)
    return;
  if (particles_.capacity() < static_cast<std::size_t>(settings.maxParticles))
    particles_.reserve(static_cast<std::size_t>(settings.maxParticles));
  const Transform& t = transform();
  const Vector3 up = t.up();
  for (int i = 0; i < count; ++i) {
    // A point in the unit ball, by rejection.
    Vector3 ball;
    do {
      ball = Vector3(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
    } while (ball.sqrMagnitude() > 1.0f);
    Vector3 direction = up + ball * settings.spread;
    // With enough spread the offset can cancel the up axis, leaving no direction to normalise.
    if (direction.sqrMagnitude() < 1e-8f)
      direction = up;
    Particle p;
    p.position = t.position() + ball * settings.radius;
    // A speed setting of 4 gives speeds from 2 up to 4.
    p.velocity = direction.normalized() * settings.speed * (0.5f + 0.5f * Random01());
    p.lifetime = settings.lifetime * (0.7f + 0.3f * Random01());
    particles_.push_back(p);
  }
}

// A xorshift step; the seed must never be zero, or it would stay zero. The top 24 bits fit a float
// exactly, so the result is at least 0 and below 1.
float ParticleSystem::Random01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
