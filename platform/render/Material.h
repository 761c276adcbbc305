#pragma once
// A material as state: a name, a shader name and named properties (colours,
// numbers, textures with their offsets and scales). Materials are shared through
// std::shared_ptr; a renderer's `material()` is its own copy.
// A property never set reads as zero (texture scales as one, textures as null).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math/Vector2.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kColor = "_Color";

  explicit Material(std::string materialName = "Material", std::string shader = "Standard")
      : name(std::move(materialName)), shaderName(std::move(shader)) {}

  std::string name;
  std::string shaderName;

  bool HasProperty(std::string_view property) const;
  // Takes every property of the source (values, textures with their offsets and
  // scales) in place of its own; its name and shader stay.
  void CopyPropertiesFromMaterial(const Material& source);

  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);

  // The "_MainTex" and "_Color" shortcuts.
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTexture, std::move(t)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset(kMainTexture, o); }
  Color color() const { return GetColor(kColor); }
  void SetColor(Color c) { SetColor(kColor, c); }

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset;
    Vector2 scale = Vector2::one();
  };
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
