#pragma once
// The OpenGL copies of the engine's textures and of the font atlases, made on
// first use and made again when a texture was applied since (Texture::Apply).
// Needs the window's GL context to be current.

#include <map>
#include <memory>

#include "platform/display/sdl/Font.h"
#include "platform/graphics/Texture.h"

namespace engine::display {

class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The GL name of the texture; 0 for none or an empty one.
  unsigned Get(const std::shared_ptr<Texture>& texture);
  unsigned Get(const FontAtlas& atlas);
  // Lets go of the copies of textures nobody holds any more.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    unsigned name = 0;
    int applied = 0;
  };
  std::map<const Texture*, Entry> textures_;
  std::map<int, unsigned> atlases_;
};

}  // namespace engine::display
