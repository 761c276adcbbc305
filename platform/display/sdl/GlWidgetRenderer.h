#pragma once
// Draws the 2D layer (WidgetLayer's list, back to front) over the 3D view, in
// screen pixels: pictures as textured or plain quads in their colour and
// alpha, texts as glyphs of the font.

#include <vector>

#include "platform/display/WidgetLayer.h"
#include "platform/display/sdl/Font.h"
#include "platform/display/sdl/GlTextures.h"

namespace engine::display {

class GlWidgetRenderer {
 public:
  // Without a font, texts are not drawn.
  GlWidgetRenderer(GlTextures& textures, Font* font) : textures_(textures), font_(font) {}

  // Into the current viewport: `width` by `height` pixels at (x, y) of the window.
  void Draw(const std::vector<WidgetQuad>& quads, int x, int y, int width, int height);

 private:
  GlTextures& textures_;
  Font* font_;
};

}  // namespace engine::display
