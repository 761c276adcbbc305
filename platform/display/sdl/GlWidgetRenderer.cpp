/*
 * Draws the widget list in the order given, with depth testing off, so later quads cover earlier
 * ones. Each quad first settles the scissor box, then goes out as one picture or as a run of
 * glyphs, both through Bind and Quad. Draw moves the scissor box but leaves GL_SCISSOR_TEST as it
 * finds it.
 */
#include "platform/display/sdl/GlWidgetRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace engine::display {

namespace {

void Quad(const Rect& r, const Rect& uv) {
  glTexCoord2f(uv.x, uv.y);
  glVertex2f(r.x, r.y);
  glTexCoord2f(uv.x + uv.width, uv.y);
  glVertex2f(r.x + r.width, r.y);
  glTexCoord2f(uv.x + uv.width, uv.y + uv.height);
  glVertex2f(r.x + r.width, r.y + r.height);
  glTexCoord2f(uv.x, uv.y + uv.height);
  glVertex2f(r.x, r.y + r.height);
}

// Texture 0 turns texturing off, so the quad shows its plain colour.
void Bind(unsigned texture) {
  if (texture != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

}  // namespace

void GlWidgetRenderer::Draw(const std::vector<WidgetQuad>& quads, int x, int y, int width,
                            int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  bool scissored = false;
  for (const WidgetQuad& q : quads) {
    // An unclipped quad resets the box only when the one before it was clipped; runs of unclipped
    // quads skip this.
    if (q.clipped || scissored) {
      // The scroll view's viewport, or the whole screen again.
      const Rect clip =
          q.clipped ? q.clip
                    : Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
      // Edges are clamped before the size is taken, so a clip starting off screen loses its hidden
      // part: x -20 and width 100 give x0 0 and x1 80. The viewport's offset is added afterwards,
      // because glScissor counts in window pixels.
      const auto x0 =
          static_cast<int>(std::lround(std::clamp(clip.x, 0.0f, static_cast<float>(width))));
      const auto y0 =
          static_cast<int>(std::lround(std::clamp(clip.y, 0.0f, static_cast<float>(height))));
      const auto x1 = static_cast<int>(
          std::lround(std::clamp(clip.x + clip.width, 0.0f, static_cast<float>(width))));
      const auto y1 = static_cast<int>(
          std::lround(std::clamp(clip.y + clip.height, 0.0f, static_cast<float>(height))));
      // A negative size would be a GL error and leave the previous box in force.
      glScissor(x + x0, y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      scissored = q.clipped;
    }
    glColor4f(q.color.r, q.color.g, q.color.b, q.color.a);
    if (q.kind == WidgetKind::Picture) {
      Bind(textures_.Get(q.texture));
      glBegin(GL_QUADS);
      Quad(q.rect, q.uv);
      glEnd();
      continue;
    }
    if (font_ == nullptr)
      continue;
    // The fitted size serves both layout and atlas, so the glyphs' texture coordinates match the
    // bound texture.
    const float size = font_->FitSize(q.text, q.fontSize, q.fitWidth);
    const std::vector<GlyphQuad> glyphs = font_->Layout(q.text, size, q.rect);
    // Has to come before glBegin, since binding or uploading a texture is not allowed between
    // glBegin and glEnd.
    Bind(textures_.Get(font_->Atlas(size)));
    glBegin(GL_QUADS);
    for (const GlyphQuad& g : glyphs)
      Quad(g.rect, g.uv);
    glEnd();
  }
  // A clipped last quad would otherwise leave its box to limit later drawing.
  if (scissored)
    glScissor(x, y, width, height);
  glDisable(GL_TEXTURE_2D);
}

}  // namespace engine::display
