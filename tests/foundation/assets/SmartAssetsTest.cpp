/*
 * Checks how the smart asset wrappers count, share and release what they load, using real files.
 * Tests write small PNGs or a JSON template below a temporary Resources root, load them by path
 * through the wrappers, then read back the state the wrappers share: TWSmartMaterial's texture
 * cache, keyed by path, and SmartTexture2D's count of loaded textures. Both are static, so the
 * exact numbers expected rely on a test starting with them empty, and each number depends on the
 * loads and unloads before it. An image has to be written before a material first loads its path,
 * because a miss is cached too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/assets/SmartTexture2D.h"
#include "foundation/assets/TWSmartMaterial.h"
#include "foundation/assets/TWSmartMesh.h"
#include "foundation/assets/TWSmartPrefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/render/QualitySettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ConsoleCapture;
using engine::LogType;

// Resources in a temporary folder: images of a given width, and templates.
class SmartAssetsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    engine::Resources::SetRoot(folder_.Root());
  }

  // The width tells one image from another once loaded; the height is always 2. The path has no
  // extension, as Resources paths here have none. The folders are made first because ofstream
  // creates none, and the temporary stream closes at the end of its statement, so the file is
  // complete before a test loads it.
  void Image(const std::string& path, int width) {
    const auto bytes = engine::Texture(width, 2).EncodeToPNG();
    std::filesystem::create_directories(std::filesystem::path(folder_.Path(path)).parent_path());
    std::ofstream(folder_.Path(path + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // Gives -1 when there is no cache at all and 0 when the cache has no entry for the path, so an
  // expected 0 also proves that the cache exists.
  static int Count(const std::string& path) {
    const auto* cache = TWSmartMaterial::CachedTextures();
    if (cache == nullptr)
      return -1;
    const auto it = cache->find(path);
    return it == cache->end() ? 0 : it->second.RefCount;
  }

  // Each record gets a Material of its own, so a texture found on two of them can only be shared
  // through the cache.
  static TWSmartMaterial Smart(std::string texture, std::string lightmap = {},
                               bool withMat = true) {
    TWSmartMaterial m;
    if (withMat)
      m.Mat = std::make_shared<engine::Material>();
    m.TexturePath = std::move(texture);
    m.LightmapTexturePath = std::move(lightmap);
    return m;
  }

  engine::testing::TempFolder folder_{false};
};

TEST_F(SmartAssetsTest, MaterialsShareOneCountedTexturePerPath) {
  Image("Env/Road", 4);
  TWSmartMaterial a = Smart("Env/Road"), b = Smart("Env/Road");
  a.Load();
  b.Load();
  EXPECT_EQ(Count("Env/Road"), 2);
  // Without this check two null textures would pass the equality below.
  ASSERT_NE(a.Mat->mainTexture(), nullptr);
  EXPECT_EQ(a.Mat->mainTexture(), b.Mat->mainTexture()) << "one texture in memory";
  a.Load();
  EXPECT_EQ(Count("Env/Road"), 2) << "a loaded material takes no new reference";
  a.Unload();
  EXPECT_EQ(Count("Env/Road"), 1);
  EXPECT_EQ(a.Mat->mainTexture(), nullptr);
  b.Unload();
  EXPECT_EQ(Count("Env/Road"), 0) << "the entry goes at zero";
}

TEST_F(SmartAssetsTest, UnloadWithoutMaterialLogsAndNeverLoadedUnloadLowersTheSharedCount) {
  Image("Env/Road", 4);
  TWSmartMaterial loaded = Smart("Env/Road"), other = Smart("Env/Road");
  loaded.Load();
  loaded.Load();
  TWSmartMaterial bare = Smart("Env/Road", {}, false);
  ConsoleCapture capture;
  bare.Unload();
  EXPECT_TRUE(capture.Contains(LogType::Error, "Problem Unloading texture: Env/Road"));
  EXPECT_EQ(Count("Env/Road"), 1);
  other.Unload();  // never loaded, but the path is cached through `loaded`
  EXPECT_EQ(Count("Env/Road"), 0);
}

TEST_F(SmartAssetsTest, MissingTextureLogsOnceAndIsCachedEmpty) {
  ConsoleCapture capture;
  TWSmartMaterial a = Smart("Env/Nothing"), b = Smart("Env/Nothing");
  // The first load logs the error and caches an entry with no texture; the second finds that
  // entry, so the count reaches 2 with one error logged.
  a.Load();
  b.Load();
  EXPECT_EQ(a.Mat->mainTexture(), nullptr);
  EXPECT_EQ(b.Mat->mainTexture(), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), 1);
  EXPECT_TRUE(capture.Contains("TWSmartMaterial: Problem loading texture from path: Env/Nothing"));
  EXPECT_EQ(Count("Env/Nothing"), 2);
}

TEST_F(SmartAssetsTest, LightmapNeedsTheSwitchAndTheMaterialAndIsReleasedEitherWay) {
  Image("Env/Road", 4);
  Image("Env/RoadLight", 2);
  TWSmartMaterial lit = Smart("Env/Road", "Env/RoadLight");
  lit.Load();
  EXPECT_NE(lit.Mat->GetTexture(TWSmartMaterial::kLightMap), nullptr);
  EXPECT_EQ(Count("Env/RoadLight"), 1);

  TWSmartMaterial::UsingLightmaps = false;
  TWSmartMaterial unlit = Smart("Env/Road", "Env/RoadLight");
  unlit.Load();
  EXPECT_EQ(unlit.Mat->GetTexture(TWSmartMaterial::kLightMap), nullptr);
  EXPECT_EQ(Count("Env/RoadLight"), 1);
  unlit.Unload();  // releases the lightmap it never took: the shared count drops
  EXPECT_EQ(Count("Env/RoadLight"), 0);
  // The switch is static and has to be put back by hand. With it on again, the missing material
  // alone explains why the next record takes no lightmap.
  TWSmartMaterial::UsingLightmaps = true;

  // Without its material a record takes no texture at all, lightmap included.
  TWSmartMaterial bare = Smart("Env/Road", "Env/RoadLight", false);
  bare.Load();
  EXPECT_EQ(Count("Env/RoadLight"), 0);
  // The road's count went 1 with lit, 2 with unlit, back to 1 on unlit's unload, and bare adds
  // nothing.
  EXPECT_EQ(Count("Env/Road"), 1);
}

TEST_F(SmartAssetsTest, SmartTexturePrefersTheLowResolutionVariantAtTheLowestLevel) {
  Image("UI/Button", 8);
  Image("UI/Button-sd", 4);
  engine::QualitySettings::SetQualityLevel(0);
  SmartTexture2D low("UI/Button");
  ASSERT_NE(low.Texture(), nullptr);
  EXPECT_EQ(low.Texture()->Width(), 4);
  // 4 pixels times 2 gives the 8 of the full image.
  EXPECT_FLOAT_EQ(low.SizeMultiplier, 2.0f);

  engine::QualitySettings::SetQualityLevel(1);
  SmartTexture2D full("UI/Button");
  EXPECT_EQ(full.Texture()->Width(), 8);
  EXPECT_FLOAT_EQ(full.SizeMultiplier, 1.0f);
  EXPECT_EQ(SmartTexture2D::m_LoadedTextures, 2);
  full.Unload();
  // The first unload clears m_BaseTex and takes the count from 2 to 1; the second finds nothing
  // held and leaves it there.
  full.Unload();
  EXPECT_EQ(SmartTexture2D::m_LoadedTextures, 1);
  EXPECT_EQ(full.m_BaseTex, nullptr);
}

TEST_F(SmartAssetsTest, MissingSmartTextureIsLookedForOnEveryRead) {
  SmartTexture2D missing("UI/None");
  EXPECT_EQ(missing.Texture(), nullptr);
  EXPECT_EQ(missing.Texture(), nullptr);
  EXPECT_EQ(SmartTexture2D::m_LoadedTextures, 2);
  missing.Unload();
  EXPECT_EQ(SmartTexture2D::m_LoadedTextures, 2) << "nothing held, nothing released";
}

TEST_F(SmartAssetsTest, SmartMeshNamesItsPathAndSmartPrefabLoadsOnFirstUse) {
  TWSmartMesh mesh;
  EXPECT_EQ(mesh.ToString(), "Unset");
  mesh.MeshPath = "Meshes/Bus";
  EXPECT_EQ(mesh.ToString(), "Meshes/Bus");

  std::ofstream(folder_.Path("Crate.json")) << R"({"template": 1})";
  auto* prefab = engine::GameObject::Create("holder")->AddComponent<TWSmartPrefab>();
  EXPECT_EQ(prefab->GetPrefab(), nullptr) << "no name, nothing";
  prefab->prefabName = "Crate";
  const engine::ObjectTemplate* crate = prefab->GetPrefab();
  ASSERT_NE(crate, nullptr);
  prefab->Unload();
  EXPECT_EQ(prefab->prefabObject, nullptr);
  // Unload clears only the component's own pointer; asking again yields the same template object.
  EXPECT_EQ(prefab->GetPrefab(), crate);
}

}  // namespace
