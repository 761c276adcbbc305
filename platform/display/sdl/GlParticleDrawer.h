#pragma once
// Draws the live particles of every active emitter the camera sees, after the scene and
// in its projection: each particle a soft round spot facing the camera, hidden behind
// nearer surfaces, writing no depth; alpha-blended ones first, then the additive ones.

#include "platform/render/Camera.h"

namespace engine::display {

class GlParticleDrawer {
 public:
  GlParticleDrawer() = default;
  ~GlParticleDrawer();
  GlParticleDrawer(const GlParticleDrawer&) = delete;
  GlParticleDrawer& operator=(const GlParticleDrawer&) = delete;

  // Into the current viewport, with the camera's projection still loaded; answers the
  // number of particles drawn.
  int Draw(const Camera& camera);

 private:
  unsigned spot_ = 0;  // the round spot's texture, made on first use
};

}  // namespace engine::display
