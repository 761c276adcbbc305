#pragma once
// A texture named by resource path and loaded on first use, preferring its
// low-resolution variant (path + "-sd") at the lowest quality level. The legacy
// immediate-mode controls draw with it.

#include <memory>
#include <string>

#include "platform/graphics/Texture.h"

class SmartTexture2D {
 public:
  static constexpr const char* SDSuffix = "-sd";

  SmartTexture2D() = default;
  explicit SmartTexture2D(std::string path) : m_TexturePath(std::move(path)) {}

  // The texture, loaded whenever none is held (so a missing one is looked for again
  // on every read).
  std::shared_ptr<engine::Texture> Texture();
  void LoadTexture();
  // Releases a held texture; nothing otherwise.
  void Unload();

  std::string m_TexturePath;
  std::shared_ptr<engine::Texture> m_BaseTex;
  // 2 once the low-resolution variant was loaded (it is half the size).
  float SizeMultiplier = 1.0f;

  // Loads minus unloads over every instance (a load that found nothing counts too).
  static int m_LoadedTextures;
  static void ResetStatics();
};
