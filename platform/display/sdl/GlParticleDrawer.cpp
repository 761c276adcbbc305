/*
 * Draws particles as camera-facing textured quads in OpenGL's immediate mode. Draw sorts the
 * visible systems into an alpha-blended and an additive group, makes the shared spot texture if it
 * is missing, and emits four corners per particle in eye space. It loads its own modelview matrix
 * but relies on the projection and depth buffer the scene pass left behind, so it has to run after
 * that pass.
 */
#include "platform/display/sdl/GlParticleDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/particles/ParticleSystem.h"

namespace engine::display {

namespace {

constexpr int kSpotSize = 32;

// White, opaque in the middle and fading to nothing at the rim.
unsigned MakeSpot() {
  // Two bytes a pixel, luminance then alpha.
  std::array<unsigned char, kSpotSize * kSpotSize * 2> pixels{};
  for (int y = 0; y < kSpotSize; ++y) {
    for (int x = 0; x < kSpotSize; ++x) {
      // Pixel centres map to -1..1: column 0 gives -0.97 and column 31 gives 0.97, so the spot is
      // symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kSpotSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSpotSize * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      const auto i = static_cast<std::size_t>((y * kSpotSize + x) * 2);
      pixels[i] = 255;
      // The factor widens the solid core: alpha stays full while fade is at least 0.625, that is,
      // up to 0.375 of the radius.
      pixels[i + 1] = static_cast<unsigned char>(255.0f * std::min(1.0f, fade * 1.6f));
    }
  }
  unsigned name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // GL's default minifying filter expects mipmaps; with the single level uploaded here the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kSpotSize, kSpotSize, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, pixels.data());
  return name;
}

}  // namespace

// Deleting the texture needs the GL context it was made in to be current.
GlParticleDrawer::~GlParticleDrawer() {
  if (spot_ != 0)
    glDeleteTextures(1, &spot_);
}

int GlParticleDrawer::Draw(const Camera& camera) {
  std::vector<const ParticleSystem*> alpha;
  std::vector<const ParticleSystem*> additive;
  Object::VisitComponents(false, [&](Component& component) {
    auto* system = dynamic_cast<ParticleSystem*>(&component);
    if (system == nullptr || system->particles().empty() || !system->isActiveAndEnabled() ||
        (camera.cullingMask & (1 << system->gameObject().layer())) == 0) {
      return true;
    }
    (system->settings.additive ? additive : alpha).push_back(system);
    return true;
  });
  if (alpha.empty() && additive.empty())
    return 0;
  if (spot_ == 0)
    spot_ = MakeSpot();

  // In the camera's own axes a particle faces it by its corners alone. GL looks along -z.
  const Quaternion turn = Quaternion::Inverse(camera.transform().rotation());
  const Vector3 from = camera.transform().position();
  // The corners are already in eye space, so the view must not be applied again.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written, so overlapping particles blend instead of cutting each other
  // out.
  glDepthMask(GL_FALSE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, spot_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
  int drawn = 0;
  for (const auto* group : {&alpha, &additive}) {
    // GL_ONE keeps what is behind and adds to it, so the order within the additive group makes no
    // difference.
    glBlendFunc(GL_SRC_ALPHA, group == &additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    for (const ParticleSystem* system : *group) {
      for (const ParticleSystem::Particle& p : system->particles()) {
        // Here z is the distance ahead of the camera. Particles at or behind it are skipped, and
        // the sign is turned for GL when the corners are emitted.
        const Vector3 at = turn * (p.position - from);
        if (at.z <= 0.0f)
          continue;
        const Color c = system->ColorOf(p);
        const float h = system->SizeOf(p) * 0.5f;
        glColor4f(c.r, c.g, c.b, c.a);
        glTexCoord2f(0, 0);
        glVertex3f(at.x - h, at.y - h, -at.z);
        glTexCoord2f(1, 0);
        glVertex3f(at.x + h, at.y - h, -at.z);
        glTexCoord2f(1, 1);
        glVertex3f(at.x + h, at.y + h, -at.z);
        glTexCoord2f(0, 1);
        glVertex3f(at.x - h, at.y + h, -at.z);
        ++drawn;
      }
    }
    glEnd();
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  return drawn;
}

}  // namespace engine::display
