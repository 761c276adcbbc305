/*
 * Loads a texture when it is first read, holds it until Unload, and keeps one count of loads
 * across all instances.
 */
#include "foundation/assets/SmartTexture2D.h"

#include "platform/assets/Resources.h"
#include "platform/core/StaticState.h"
#include "platform/render/QualitySettings.h"

int SmartTexture2D::m_LoadedTextures = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&SmartTexture2D::ResetStatics);
}  // namespace

std::shared_ptr<engine::Texture> SmartTexture2D::Texture() {
  if (!m_BaseTex)
    LoadTexture();
  return m_BaseTex;
}

void SmartTexture2D::LoadTexture() {
  (void)kRegistered;
  std::shared_ptr<engine::Texture> loaded;
  if (engine::QualitySettings::GetQualityLevel() == 0) {
    loaded = engine::Resources::LoadTexture(m_TexturePath + SDSuffix);
    if (loaded)
      SizeMultiplier = 2.0f;
  }
  // Reached at higher quality levels and also when the low-resolution variant was not found, so a
  // texture without one still loads at the lowest level.
  if (!loaded)
    loaded = engine::Resources::LoadTexture(m_TexturePath);
  m_BaseTex = std::move(loaded);
  ++m_LoadedTextures;
}

void SmartTexture2D::Unload() {
  // A second Unload finds no texture and leaves the count alone.
  if (!m_BaseTex)
    return;
  --m_LoadedTextures;
  // The texture's memory goes with its last holder.
  m_BaseTex = nullptr;
}

void SmartTexture2D::ResetStatics() {
  m_LoadedTextures = 0;
}
