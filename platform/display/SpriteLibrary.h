#pragma once
// The sprites the widget toolkits name. A widget says "loading_bar"; the window
// needs a texture and a rectangle of it. Sprites are registered by name (atlases
// register each of their pieces); a name never registered is looked up once as
// a texture resource under "Sprites/" and remembered, found or not.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace engine::display {

class SpriteLibrary {
 public:
  static void Register(std::string name, Sprite sprite);
  // The sprite of that name; nullopt when neither registered nor a resource.
  static std::optional<Sprite> Find(std::string_view name);
  static void Reset();
};

}  // namespace engine::display
