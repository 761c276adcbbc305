/*
 * Maps names to sprites in one shared static map. Register overwrites an entry, while Find answers
 * from the map and fills it on a miss from the texture resources.
 */
#include "platform/display/SpriteLibrary.h"

#include <map>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine::display {

namespace {

// The transparent comparison lets Find search with a string_view without building a string.
std::map<std::string, std::optional<Sprite>, std::less<>>& Known() {
  static std::map<std::string, std::optional<Sprite>, std::less<>> known;
  return known;
}

const bool kRegistered = StaticState::Register(&SpriteLibrary::Reset);

}  // namespace

void SpriteLibrary::Register(std::string name, Sprite sprite) {
  if (sprite.name.empty())
    sprite.name = name;
  // This also replaces a remembered miss, so registering after a failed Find still works.
  Known()[std::move(name)] = std::move(sprite);
}

std::optional<Sprite> SpriteLibrary::Find(std::string_view name) {
  if (name.empty())
    return std::nullopt;
  auto& known = Known();
  if (auto it = known.find(name); it != known.end())
    return it->second;
  std::optional<Sprite> found;
  if (auto texture = Resources::LoadTexture("Sprites/" + std::string(name)))
    found = Sprite::Whole(std::move(texture));
  else
    Console::Warning("No sprite named '" + std::string(name) + "'; it is not drawn");
  // Storing the empty result too means the warning comes once per name until Reset.
  known.emplace(std::string(name), found);
  return found;
}

void SpriteLibrary::Reset() {
  Known().clear();
}

}  // namespace engine::display
