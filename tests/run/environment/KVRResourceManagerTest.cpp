/*
 * Checks how the resource manager is found in a scene and how its material lists gain and lose
 * their textures. The first half follows the instance lookup as the holder goes from absent to
 * inactive to active. The second loads a list and unloads it again, watching the shared texture
 * cache.
 */
#include "run/environment/KVRResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class KVRResourceManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Resources::SetRoot(folder_.Root());
    const auto bytes = engine::Texture(2, 2).EncodeToPNG();
    // Binary mode keeps the PNG bytes unchanged on platforms where text mode translates line ends.
    std::ofstream(folder_.Path("Road.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    LoadEmptyScene();
  }
  engine::testing::TempFolder folder_{false};
};

TEST_F(KVRResourceManagerTest, FoundInTheSceneOnFirstUseAndListsLoadAndUnloadWhole) {
  EXPECT_EQ(KVRResourceManager::Instance(), nullptr);
  engine::GameObject* holder = engine::GameObject::Create("Resources");
  // Switched off before the component is added, so the manager does not wake and register itself
  // on creation.
  holder->SetActive(false);
  auto* manager = holder->AddComponent<KVRResourceManager>();
  EXPECT_EQ(KVRResourceManager::Instance(), nullptr) << "not woken, not active: not found";
  holder->SetActive(true);
  EXPECT_EQ(KVRResourceManager::Instance(), manager);
  EXPECT_FALSE(KVRResourceManager::IsInEditor());
  EXPECT_TRUE(KVRResourceManager::SimulateLoadingInEditor);

  TWSmartMaterial road, empty;
  road.Mat = std::make_shared<engine::Material>();
  road.TexturePath = "Road";
  empty.TexturePath = "Road";  // no material: left alone rather than logged
  manager->NewYorkMaterials = {road, empty};
  KVRResourceManager::LoadTextureList(manager->NewYorkMaterials);
  EXPECT_NE(manager->NewYorkMaterials[0].Mat->mainTexture(), nullptr);
  // Both entries name "Road", so a count of 1 shows that the one without a material took no
  // reference. The unload then brings the count to zero and the cache entry disappears.
  EXPECT_EQ(TWSmartMaterial::CachedTextures()->at("Road").RefCount, 1);
  KVRResourceManager::UnloadTextureList(manager->NewYorkMaterials);
  EXPECT_EQ(manager->NewYorkMaterials[0].Mat->mainTexture(), nullptr);
  EXPECT_FALSE(TWSmartMaterial::CachedTextures()->contains("Road"));
  EXPECT_EQ(engine::Resources::unloadUnusedRequests(), 1);
}

}  // namespace
