#pragma once
// What a sprite of either widget toolkit shows: a sprite by name, tinted by a
// colour. Each toolkit puts its own sprite type on top (engine::Sprite2D,
// engine::ui::Sprite), so a search for one toolkit's sprites never finds the
// other's.

#include <string>

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"

namespace engine {

class SpriteState : public Component {
 public:
  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string name) { spriteName_ = std::move(name); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  std::string spriteName_;
  Color color_ = Color::White();
};

}  // namespace engine
