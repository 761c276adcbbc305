/*
 * Fills and clears a material's main texture and lightmap from one static map of paths to textures
 * and reference counts. Load takes a reference only for a slot that is still empty, and Unload
 * gives references back by path, so the two are meant to be called in pairs. The map is made on
 * first use and dropped by ResetStatics, which also turns lightmaps back on.
 */
#include "foundation/assets/TWSmartMaterial.h"

#include <optional>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

bool TWSmartMaterial::UsingLightmaps = true;

namespace {

// The optional keeps "not made yet" apart from "empty", and CachedTextures answers null only for
// the former.
std::optional<std::map<std::string, TWSmartMaterial::SmartTexture>>& Cache() {
  static std::optional<std::map<std::string, TWSmartMaterial::SmartTexture>> cache;
  return cache;
}

const bool kRegistered = engine::StaticState::Register(&TWSmartMaterial::ResetStatics);

}  // namespace

void TWSmartMaterial::Load() {
  if (Mat && Mat->mainTexture() == nullptr)
    Mat->SetMainTexture(LoadTextureFromString(TexturePath));
  // The lightmap goes on the material too, so it needs one (a record without its
  // material would otherwise take a reference it could never give back).
  if (Mat && !LightmapTexturePath.empty() && Mat->GetTexture(kLightMap) == nullptr &&
      UsingLightmaps) {
    Mat->SetTexture(kLightMap, LoadTextureFromString(LightmapTexturePath));
  }
}

void TWSmartMaterial::Unload() {
  if (!Mat) {
    engine::Console::Error("Problem Unloading texture: " + TexturePath);
    return;
  }
  RemoveTextureByString(TexturePath);
  Mat->SetMainTexture(nullptr);
  if (!LightmapTexturePath.empty()) {
    Mat->SetTexture(kLightMap, nullptr);
    RemoveTextureByString(LightmapTexturePath);
  }
}

std::shared_ptr<engine::Texture> TWSmartMaterial::LoadTextureFromString(const std::string& path) {
  (void)kRegistered;
  auto& cache = Cache();
  if (!cache)
    cache.emplace();
  if (const auto it = cache->find(path); it != cache->end()) {
    ++it->second.RefCount;
    return it->second.Tex;
  }
  // A path with no texture is cached too, with a null texture and a count of 1, so later requests
  // find that entry instead of searching and logging again.
  SmartTexture entry = LoadNewTextureFromRes(path);
  entry.RefCount = 1;
  return cache->emplace(path, std::move(entry)).first->second.Tex;
}

void TWSmartMaterial::RemoveTextureByString(const std::string& path) {
  auto& cache = Cache();
  if (!cache) {
    cache.emplace();
    return;
  }
  const auto it = cache->find(path);
  if (it == cache->end())
    return;
  // After two loads of a path the count is 2: the first removal leaves 1 and keeps the entry, the
  // second reaches 0 and erases it. Any other holder of the shared pointer still keeps the texture
  // alive.
  if (--it->second.RefCount <= 0) {
    it->second.Tex = nullptr;
    cache->erase(it);
  }
}

TWSmartMaterial::SmartTexture TWSmartMaterial::LoadNewTextureFromRes(const std::string& path) {
  SmartTexture entry;
  entry.Tex = engine::Resources::LoadTexture(path);
  if (!entry.Tex)
    engine::Console::Error("TWSmartMaterial: Problem loading texture from path: " + path);
  return entry;
}

const std::map<std::string, TWSmartMaterial::SmartTexture>* TWSmartMaterial::CachedTextures() {
  return Cache() ? &*Cache() : nullptr;
}

void TWSmartMaterial::ResetStatics() {
  Cache().reset();
  UsingLightmaps = true;
}
