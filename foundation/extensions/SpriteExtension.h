#pragma once
// A sprite's picture as a texture of its own.

#include <memory>

#include "platform/graphics/Texture.h"
#include "platform/ui/Sprite.h"

namespace Extensions::Sprites {

class SpriteExtension {
 public:
  // The sprite's own texture when its rectangle is as wide as the texture (so a
  // sprite of a strip of equally wide pictures answers the whole strip);
  // otherwise a new texture of the rectangle's size (no mip levels) holding the
  // pixels under it, its corner and size truncated to whole pixels, and applied.
  // The new texture is the caller's. Parts of the rectangle outside the texture
  // read clear. No sprite or no texture is logged and gives null.
  static std::shared_ptr<engine::Texture> TextureFromSprite(const engine::Sprite* sprite);
};

}  // namespace Extensions::Sprites
