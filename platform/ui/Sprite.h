#pragma once
// A picture cut out of a texture: the texture and the rectangle of it, in pixels
// from its lower-left corner, that the sprite shows. The canvas toolkit's images
// show sprites; several sprites may share one texture (an atlas).

#include <memory>
#include <string>

#include "platform/graphics/Texture.h"
#include "platform/ui/Rect.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;

  // A sprite showing the whole texture.
  static Sprite Whole(std::shared_ptr<Texture> texture) {
    Rect all{0.0f, 0.0f, texture ? static_cast<float>(texture->Width()) : 0.0f,
             texture ? static_cast<float>(texture->Height()) : 0.0f};
    return Sprite{texture ? texture->name : std::string(), std::move(texture), all};
  }
};

}  // namespace engine
