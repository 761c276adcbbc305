/*
 * Gives a sprite's picture as a texture, either by sharing the texture the sprite already has or
 * by copying the pixels under its rectangle.
 */
#include "foundation/extensions/SpriteExtension.h"

#include "foundation/logging/EditorDebug.h"

namespace Extensions::Sprites {

std::shared_ptr<engine::Texture> SpriteExtension::TextureFromSprite(const engine::Sprite* sprite) {
  if (sprite == nullptr || !sprite->texture) {
    TWUtils::EditorDebug::LogWarning(
        "SpriteExtension:/ TextureFromSprite [sprite or texture == null]");
    return nullptr;
  }
  const engine::Texture& source = *sprite->texture;
  const engine::Rect& r = sprite->rect;
  // Only the widths are compared, so a 64 by 32 rectangle on a 64 by 128 texture shares the whole
  // texture.
  if (r.width == static_cast<float>(source.Width()))
    return sprite->texture;
  const int x0 = static_cast<int>(r.x);
  const int y0 = static_cast<int>(r.y);
  auto texture = std::make_shared<engine::Texture>(static_cast<int>(r.width),
                                                   static_cast<int>(r.height), false);
  // With the rectangle's corner at (32, 16), pixel (5, 2) is read from (37, 18).
  for (int y = 0; y < texture->Height(); ++y)
    for (int x = 0; x < texture->Width(); ++x)
      texture->SetPixel32(x, y, source.GetPixel32(x0 + x, y0 + y));
  texture->Apply();
  return texture;
}

}  // namespace Extensions::Sprites
