#pragma once
// The canvas toolkit's pictures, as state: they fill their object's rect
// transform, tinted by a colour.
//
//   Image      shows a sprite (a rectangle of a texture, often of an atlas)
//   RawImage   shows a texture directly, through a rectangle of its
//              normalised coordinates (downloaded pictures, adverts)

#include <memory>

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
};

class RawImage : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Color color = Color::White();
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
