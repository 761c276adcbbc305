#pragma once
// A particle emitter as state: what it was asked to emit and where it stood each
// time. Headless, no particle lives or moves; tests and tools read the record.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Emission {
    Vector3 position;  // the emitter's world position at the time
    int count = 0;
  };

  // Negative counts are ignored.
  void Emit(int count);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // Forgets the record.
  void Clear() { emissions_.clear(); }

  const std::vector<Emission>& emissions() const { return emissions_; }
  int emittedCount() const;

 private:
  std::vector<Emission> emissions_;
  bool playing_ = false;
};

}  // namespace engine
