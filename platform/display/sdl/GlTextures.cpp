/*
 * Caches GL texture names: engine textures by address, with a weak pointer to tell whether the
 * address still means the same object, and font atlases by pixel size. Get uploads only when the
 * cached copy is absent or outdated, Sweep drops entries whose texture has expired, and the
 * destructor deletes what remains. An atlas, once uploaded, is kept until then.
 */
#include "platform/display/sdl/GlTextures.h"

#include <GL/gl.h>

namespace engine::display {

namespace {

// Refills the given name in place, or generates one for 0, and leaves it bound.
unsigned Upload(int width, int height, GLenum format, const void* pixels, unsigned name) {
  if (name == 0)
    glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // No mipmaps are uploaded, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Rows are tightly packed; at the default alignment of 4, a one-byte-per-pixel atlas 30 wide
  // would be read as 32 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  return name;
}

}  // namespace

GlTextures::~GlTextures() {
  for (auto& [key, entry] : textures_)
    glDeleteTextures(1, &entry.name);
  for (auto& [size, name] : atlases_)
    glDeleteTextures(1, &name);
}

unsigned GlTextures::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
    return 0;
  Entry& e = textures_[texture.get()];
  if (e.source.lock() != texture) {
    // A new texture, or a new one at the address of one that went away.
    e.source = texture;
    // Forces the upload below, which reuses any GL name the entry already has.
    e.applied = -1;
  }
  if (e.applied != texture->ApplyCount()) {
    // Row 0 is the bottom row for both the engine and GL.
    e.name =
        Upload(texture->Width(), texture->Height(), GL_RGBA, texture->Pixels32().data(), e.name);
    e.applied = texture->ApplyCount();
  }
  return e.name;
}

unsigned GlTextures::Get(const FontAtlas& atlas) {
  // A new map entry starts at 0, which stands for not uploaded yet.
  unsigned& name = atlases_[atlas.pixelSize];
  if (name == 0)
    name = Upload(atlas.width, atlas.height, GL_ALPHA, atlas.coverage.data(), 0);
  return name;
}

void GlTextures::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::display
