/*
 * Stores properties in three separate maps by type, so one name can hold a colour, a number and a
 * texture at once. Getters look up without inserting and fall back to a default, while setters
 * create the entry; HasProperty therefore reports what was set, not what was read.
 */
#include "platform/render/Material.h"

namespace engine {

namespace {
template <class Map>
auto Find(const Map& m, std::string_view key) {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  return m.find(key);
}
}  // namespace

bool Material::HasProperty(std::string_view p) const {
  return colors_.contains(p) || floats_.contains(p) || textures_.contains(p);
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  colors_ = source.colors_;
  floats_ = source.floats_;
  // Copies the slots but shares the textures themselves, since each slot holds a shared_ptr.
  textures_ = source.textures_;
}

Color Material::GetColor(std::string_view p) const {
  auto it = Find(colors_, p);
  return it != colors_.end() ? it->second : Color{0, 0, 0, 0};
}

void Material::SetColor(std::string_view p, Color value) {
  colors_.insert_or_assign(std::string(p), value);
}

float Material::GetFloat(std::string_view p) const {
  auto it = Find(floats_, p);
  return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view p, float value) {
  floats_.insert_or_assign(std::string(p), value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
  auto it = Find(textures_, p);
  return it != textures_.end() ? it->second.texture : nullptr;
}

void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> texture) {
  textures_[std::string(p)].texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view p) const {
  auto it = Find(textures_, p);
  return it != textures_.end() ? it->second.offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view p, Vector2 offset) {
  // Creates the slot if absent: after setting only an offset, HasProperty is true, the texture is
  // null and the scale is one.
  textures_[std::string(p)].offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view p) const {
  auto it = Find(textures_, p);
  return it != textures_.end() ? it->second.scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view p, Vector2 scale) {
  textures_[std::string(p)].scale = scale;
}

}  // namespace engine
