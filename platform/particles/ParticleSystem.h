#pragma once
// A small particle emitter: particles live in the world from where the emitter stood when
// they were emitted, fly off along its up axis (spread by `spread`), fall under `gravity`
// and fade and grow from their start look to their end look over their lifetime. Emit
// sends out a number at once; Play starts a burst and a steady stream that runs for
// `duration` seconds (0: until Stop); Stop ends the stream and lets the live ones fade.
// The window draws the live particles; headless, tests read them and the record of what
// Emit was asked for. Its lists keep their room, so a steady game emits without the heap:
// the live particles get room for the most the emitter holds when it is made (an emitter
// made inactive, like a jetpack's flames, first spawns in the middle of a run), again at a
// spawn only if its settings raised that most, and the record keeps only the latest
// emissions (the count of all of them goes on).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Emission {
    Vector3 position;  // the emitter's world position at the time
    int count = 0;
  };

  // How the emitter's particles look and move.
  struct Settings {
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.2f;  // world units across
    float endSize = 0.2f;
    float lifetime = 1.0f;  // seconds
    float speed = 1.0f;     // units a second, the fastest; the slowest go half as fast
    float spread = 0.3f;    // 0 straight along the emitter's up; 1 and more, every way
    float gravity = 0.0f;   // units a second squared, downwards
    float radius = 0.0f;    // particles start within this distance of the emitter
    float rate = 0.0f;      // particles a second while playing
    int burst = 0;          // particles sent out when Play starts
    float duration = 0.0f;  // seconds a Play lasts; 0: until Stop
    bool additive = false;  // drawn as light added to what lies behind
    int maxParticles = 400;
  };

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Emissions the record keeps.
  static constexpr std::size_t kRecordedEmissions = 32;

  Settings settings;

  ParticleSystem() {
    emissions_.reserve(kRecordedEmissions);
    particles_.reserve(static_cast<std::size_t>(settings.maxParticles));
  }

  // Negative counts are ignored.
  void Emit(int count);
  // Starts the burst and the stream unless already playing.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // Forgets the record and its count.
  void Clear() {
    emissions_.clear();
    emittedCount_ = 0;
  }

  // The latest emissions, oldest first.
  const std::vector<Emission>& emissions() const { return emissions_; }
  // Particles Emit was asked for since the emitter was made or cleared.
  int emittedCount() const { return emittedCount_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // A live particle's colour and size at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void Update() override;

 private:
  void Spawn(int count);
  float Random01();

  std::vector<Emission> emissions_;
  int emittedCount_ = 0;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float owed_ = 0.0f;  // part of a particle the stream owes
  // Its own sequence, so effects never take numbers from the game's random source.
  std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace engine
