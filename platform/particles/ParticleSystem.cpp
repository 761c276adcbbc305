#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"

namespace engine {

void ParticleSystem::Emit(int count) {
  if (count <= 0)
    return;
  emissions_.push_back({transform().position(), count});
}

int ParticleSystem::emittedCount() const {
  int total = 0;
  for (const Emission& e : emissions_)
    total += e.count;
  return total;
}

}  // namespace engine
