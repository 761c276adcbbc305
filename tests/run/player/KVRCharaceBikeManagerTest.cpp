/*
 * Checks the registry that maps car and wing ids to model records, which load and drop their
 * templates on request. The fixture points the resource system at a temporary folder with one tiny
 * JSON file per known path, so loading works without the shipped models. Tests then look records
 * up by id, load them and clear them by category or all at once. The registry keeps the records
 * for its lifetime; only their loaded templates come and go.
 */
#include "run/player/KVRCharaceBikeManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ConsoleCapture;
using engine::LogType;

// A registry in a scene, over bare templates for every car and wing set.
class KVRCharaceBikeManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Resources::SetRoot(folder_.Root());
    auto write = [&](const char* path) {
      const std::filesystem::path file = folder_.Path(std::string(path) + ".json");
      // The paths contain subfolders, such as Characters/Cars, which must exist before a file can
      // be opened in them; folders already made by an earlier path are no error.
      std::filesystem::create_directories(file.parent_path());
      // The unnamed stream closes at the end of the statement, so the file is complete before
      // anything loads it.
      std::ofstream(file) << R"({"template": 1})";
    };
    for (const char* p : KVRBikeCharacterPrefabPaths::kCharacters)
      write(p);
    for (const char* p : KVRBikeCharacterPrefabPaths::kBikes)
      write(p);
    LoadEmptyScene();
    registry_ = engine::GameObject::Create("Registry")->AddComponent<KVRCharaceBikeManager>();
  }

  bool AnyLoaded() const {
    // Both tables hold a list of records per id, hence the nested loops; one loaded record
    // anywhere is enough.
    for (const auto* list : {&registry_->m_CharacterAssetData, &registry_->m_BikeAssetData})
      for (const auto& entries : *list)
        for (const auto& e : entries)
          if (e->IsLoaded())
            return true;
    return false;
  }

  engine::testing::TempFolder folder_{false};
  KVRCharaceBikeManager* registry_ = nullptr;
};

TEST_F(KVRCharaceBikeManagerTest, BuiltAtCreationWithThePathsInIdOrder) {
  // No frame has been stepped and Initialize was not called here, so adding the component alone
  // must publish the instance and fill the tables.
  EXPECT_EQ(KVRCharaceBikeManager::Instance(), registry_);
  ASSERT_EQ(registry_->m_CharacterAssetData.size(), 8u);
  ASSERT_EQ(registry_->m_BikeAssetData.size(), 5u);
  EXPECT_EQ(registry_->GetCharacter(0)->Path, "Characters/Cars/BelAir");
  EXPECT_EQ(registry_->GetCharacter(7)->Path, "Characters/Cars/FordGT2");
  EXPECT_EQ(registry_->GetBike(4)->Path, "Wings/Wing 5");
  EXPECT_EQ(registry_->GetCharacterCostumeCount(3), 1);
}

// Ids come from stored selections, which can hold anything.
TEST_F(KVRCharaceBikeManagerTest, IdsOutsideTheTablesGiveNone) {
  // 8 is the first id past the eight cars, as 5 is the first past the five wing sets below.
  for (int id : {-1, -100, 8, 1000}) {
    EXPECT_EQ(registry_->GetCharacter(id), nullptr) << id;
    EXPECT_EQ(registry_->GetCharacterCostumeCount(id), 0) << id;
  }
  for (int id : {-1, 5}) {
    EXPECT_EQ(registry_->GetBike(id), nullptr) << id;
    EXPECT_EQ(registry_->GetGlider(id), nullptr) << id;
  }
}

TEST_F(KVRCharaceBikeManagerTest, BikeAndGliderOfAnIdAreOneRecord) {
  KVRCharacterAssetData* bike = registry_->GetBike(2);
  ASSERT_EQ(bike, registry_->GetGlider(2));
  bike->Load();
  EXPECT_TRUE(registry_->GetGlider(2)->IsLoaded());
  // Clearing through the glider side unloads the bike as well, since both names lead to the same
  // record.
  registry_->ClearGliders();
  EXPECT_FALSE(bike->IsLoaded());
}

TEST_F(KVRCharaceBikeManagerTest, CallersKeepOneModelPerCategoryAndDestroyAllDropsEverything) {
  // What the player controller and the menus do for the selected car.
  auto show = [&](int id) {
    KVRCharacterAssetData* car = registry_->GetCharacter(id);
    if (!car->IsLoaded()) {
      // Clearing has to come before Load, or it would drop the model just loaded. A car that is
      // already loaded skips both and is simply copied again.
      registry_->ClearCharacters();
      car->Load();
    }
    return car->ObjectData()->Instantiate();
  };
  engine::GameObject* first = show(1);
  ASSERT_NE(first, nullptr);
  show(5);
  EXPECT_FALSE(registry_->GetCharacter(1)->IsLoaded());
  EXPECT_TRUE(registry_->GetCharacter(5)->IsLoaded());
  EXPECT_FALSE(first->IsDestroyQueued()) << "dropping a template leaves its copies";
  // Gives the second table something loaded, so DestroyAll is tested on both categories.
  registry_->GetBike(0)->Load();
  registry_->DestroyAll();
  EXPECT_FALSE(AnyLoaded());
}

TEST_F(KVRCharaceBikeManagerTest, SecondInitializeChangesOnlyTheInstance) {
  // The newer registry takes over the static instance, but the first one stays usable through its
  // own pointer.
  auto* other = engine::GameObject::Create("Other")->AddComponent<KVRCharaceBikeManager>();
  EXPECT_EQ(KVRCharaceBikeManager::Instance(), other);
  KVRCharacterAssetData* car = registry_->GetCharacter(0);
  car->Load();
  // Initializing again must not rebuild the tables: callers hold raw record pointers, which would
  // dangle, and the loaded car would be lost.
  registry_->Initialize();
  EXPECT_EQ(KVRCharaceBikeManager::Instance(), registry_);
  EXPECT_EQ(registry_->GetCharacter(0), car);
  EXPECT_TRUE(car->IsLoaded());
  EXPECT_EQ(registry_->m_CharacterAssetData.size(), 8u);
}

TEST_F(KVRCharaceBikeManagerTest, MissingModelLogsItsPathOnLoadAndOnUse) {
  // Wing 3 is id 2, since ids count from 0. Its record stays in the table; only the file behind it
  // is gone.
  std::filesystem::remove(folder_.Path("Wings/Wing 3.json"));
  ConsoleCapture capture;
  KVRCharacterAssetData* wings = registry_->GetBike(2);
  wings->Load();
  EXPECT_FALSE(wings->IsLoaded());
  EXPECT_EQ(wings->ObjectData(), nullptr);
  // One error comes from Load and another from asking for the object, and each must name the path.
  EXPECT_GE(capture.Count(LogType::Error), 2);
  for (const auto& e : capture.Entries(LogType::Error))
    EXPECT_NE(e.message.find("Wings/Wing 3"), std::string::npos) << e.message;
}

}  // namespace
