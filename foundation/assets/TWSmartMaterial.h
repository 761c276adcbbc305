#pragma once
// A material whose textures are named by resource path and loaded only when asked
// for, sharing every loaded texture between all materials through one
// reference-counted cache, so a theme's large textures need not stay in memory.

#include <map>
#include <memory>
#include <string>

#include "platform/graphics/Texture.h"
#include "platform/render/Material.h"

class TWSmartMaterial {
 public:
  static constexpr const char* kLightMap = "_LightMap";

  struct SmartTexture {
    std::shared_ptr<engine::Texture> Tex;  // none when the path had no texture
    int RefCount = 0;                      // loads not yet matched by an unload
  };

  std::shared_ptr<engine::Material> Mat;
  std::string TexturePath;
  std::string LightmapTexturePath;  // empty for none
  std::string MatPath;              // nothing reads it
  int RefCount = 0;                 // nothing reads it

  // Lightmaps are loaded only while this is true.
  static bool UsingLightmaps;

  // Gives the material its textures from the cache; textures already set take no
  // new reference, so loading twice counts once.
  void Load();
  // Takes them off and releases them in the cache; without a material only logs.
  void Unload();

  // The cached texture of the path, one more reference.
  static std::shared_ptr<engine::Texture> LoadTextureFromString(const std::string& path);
  // One reference fewer; the entry goes at zero. A path not cached changes nothing.
  static void RemoveTextureByString(const std::string& path);
  // A new entry with the texture loaded from the path (none, logged, when missing).
  static SmartTexture LoadNewTextureFromRes(const std::string& path);

  // The cache, made on first use; null before.
  static const std::map<std::string, SmartTexture>* CachedTextures();
  static void ResetStatics();
};
