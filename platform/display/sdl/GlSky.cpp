/*
 * Casts the camera's view rays once through the corners of a screen-wide grid, then draws that
 * grid in a 0 to 1 projection: an opaque gradient first, then, if the material's main texture
 * yields a GL name, the cells that touch the cloud band, blended on top. Both passes share the
 * corner data and the same corner numbering. Matrices and GL state are overwritten without being
 * saved, so whatever draws next must set up its own.
 */
#include "platform/display/sdl/GlSky.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/math/Mathf.h"
#include "platform/render/RenderSettings.h"

namespace engine::display {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 32;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The sky's colour along a view direction of that height (the y of a unit vector).
Color Gradient(const Material& sky, float y) {
  // Rounding can leave a unit vector's y just past 1, where asin would return NaN.
  const float elevation = std::asin(std::clamp(y, -1.0f, 1.0f));
  const Color horizon = sky.GetColor(RenderSettings::kHorizonColor);
  // The square root makes the colour change fastest near the horizon: at 22.5 degrees, a quarter
  // of the way up, the mix is already sqrt(0.25) = 0.5. Below the horizon the mix is linear and
  // reaches the full ground colour at 0.15 radians, about 8.6 degrees. Both branches start from
  // the horizon colour, so they meet without a step.
  if (elevation >= 0.0f)
    return Mix(horizon, sky.GetColor(RenderSettings::kSkyColor),
               std::sqrt(elevation / (Mathf::PI * 0.5f)));
  return Mix(horizon, sky.GetColor(RenderSettings::kGroundColor),
             std::min(1.0f, -elevation / 0.15f));
}

struct Corner {
  Vector3 direction;
  float u = 0.0f;  // round the horizon, in texture widths
  float v = 0.0f;  // up the cloud band, 0 at the horizon and 1 at its top
};

}  // namespace

void DrawSky(const Camera& camera, const Material& sky, GlTextures& textures) {
  std::array<std::array<Corner, kColumns + 1>, kRows + 1> grid{};
  // Both values are divided by further down, so neither may reach zero.
  const float height = std::max(1.0f, sky.GetFloat(RenderSettings::kCloudHeight));
  const float repeat = std::max(1.0f, sky.GetFloat(RenderSettings::kCloudRepeat));
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c) {
      Corner& k = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const Vector3 viewport(static_cast<float>(c) / kColumns, static_cast<float>(r) / kRows, 0);
      k.direction = camera.ViewportPointToRay(viewport).direction.normalized();
      // Runs from -repeat / 2 to repeat / 2, with 0 along +z and the jump between the two ends
      // along -z.
      k.u = std::atan2(k.direction.x, k.direction.z) / (2.0f * Mathf::PI) * repeat;
      k.v = std::asin(std::clamp(k.direction.y, -1.0f, 1.0f)) * Mathf::Rad2Deg / height;
    }

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);

  auto corners = [&](int r, int c) {
    return std::array<const Corner*, 4>{
        &grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
        &grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + 1)],
        &grid[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c + 1)],
        &grid[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]};
  };
  // Must number the corners as the lambda above does: bottom left, bottom right, top right, top
  // left.
  auto place = [](int r, int c, int k) {
    const int dc = (k == 1 || k == 2) ? 1 : 0;
    const int dr = k >= 2 ? 1 : 0;
    glVertex2f(static_cast<float>(c + dc) / kColumns, static_cast<float>(r + dr) / kRows);
  };

  glBegin(GL_QUADS);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const auto quad = corners(r, c);
      for (int k = 0; k < 4; ++k) {
        const Color colour = Gradient(sky, quad[static_cast<std::size_t>(k)]->direction.y);
        glColor4f(colour.r, colour.g, colour.b, 1.0f);
        place(r, c, k);
      }
    }
  glEnd();

  const unsigned clouds = textures.Get(sky.mainTexture());
  if (clouds != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, clouds);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The texture is modulated by the current colour, which still holds the last gradient
    // corner's; white leaves the clouds as they are.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const auto quad = corners(r, c);
        bool inBand = false;
        for (const Corner* k : quad)
          inBand = inBand || (k->v > 0.0f && k->v < 1.0f);
        if (!inBand)
          continue;
        // A cell across the seam behind the viewer takes its corners round the same way.
        const float u0 = quad[0]->u;
        for (int k = 0; k < 4; ++k) {
          float u = quad[static_cast<std::size_t>(k)]->u;
          // Shifts u by whole turns to within half a turn of the first corner. With repeat 4, u0
          // 1.9 and u -1.9, 3.8 / 4 rounds to 1 and u becomes 2.1, not a sweep back across the
          // texture.
          u += std::round((u0 - u) / repeat) * repeat;
          glTexCoord2f(u, std::clamp(quad[static_cast<std::size_t>(k)]->v, 0.0f, 1.0f));
          place(r, c, k);
        }
      }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
  }
}

}  // namespace engine::display
