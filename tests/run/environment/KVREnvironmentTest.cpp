/*
 * Checks how the environment's tile models are registered, loaded, unloaded and picked for the
 * track. Each test writes one small template file per role into a temporary resources folder, and
 * a getter's choice is then recognised by the name of the template it returns. The manager is a
 * shared instance, the tile entries are static and the theme lives in GameData, so set-up has to
 * put the theme and sub-theme back before every test. Models can be had only between
 * LoadEnvironment and UnloadEnvironment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/templates/TemplateStore.h"
#include "run/environment/KVREnvironmentAssetData.h"
#include "run/environment/KVREnvironmentHelper.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/environment/KVREnvironmentSet.h"
#include "shared/progress/GameData.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ConsoleCapture;
using engine::LogType;
using N = KVREnvironmentSet::New_York;

// Every cell model as a bare template in a temporary resources folder, named after its role.
class KVREnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is moved first, so the templates are looked up in the temporary folder and not
    // among the shipped assets.
    engine::Resources::SetRoot(folder_.Root());
    for (const auto& role : N::kRoles) {
      const std::filesystem::path file = folder_.Path(std::string(role.path) + ".json");
      std::filesystem::create_directories(file.parent_path());
      // The raw text stops after the opening quote of the name, and the last piece closes it: the
      // role Hill1 gives {"template": 1, "name": "Hill1"}. The stream is a temporary, so the file
      // is flushed and closed at the end of the statement, before anything loads it.
      std::ofstream(file) << R"({"template": 1, "name": ")" << role.name << "\"}";
    }
    GameData::CurrentTheme = enCellTheme::NewYork;
    GameData::CurrentSubTheme = enCellSubTheme::City;
    Manager().Initialise();
  }
  static KVREnvironmentManager& Manager() { return KVREnvironmentManager::Instance(); }

  engine::testing::TempFolder folder_{false};
};

TEST_F(KVREnvironmentTest, InitialiseTwiceRegistersEachRoleOnceInOrder) {
  // SetUp has already initialised once. If this second call appended the roles again, the size
  // below would be twice the number of roles.
  Manager().Initialise();
  ASSERT_EQ(Manager().AssetData.size(), N::kRoles.size());
  for (std::size_t i = 0; i < N::kRoles.size(); ++i)
    EXPECT_EQ(Manager().AssetData[i]->Path, N::kRoles[i].path);
  // No role fills this entry, so it has to stay null after registration.
  EXPECT_EQ(N::HalfPipe1, nullptr);
  EXPECT_EQ(N::StraightTiles.size(), 4u);
  EXPECT_EQ(N::GliderTiles.size(), 3u);
}

TEST_F(KVREnvironmentTest, ThemeLoadsOnceAndReloadsTheSameTemplatesAfterAnUnload) {
  Manager().LoadEnvironment(enCellTheme::NewYork);
  Manager().LoadEnvironment(enCellTheme::NewYork);
  // The address is kept across the unload, because the reload must give back the same object and
  // not merely an equal one.
  const engine::ObjectTemplate* hill = N::Hill1->ObjectData();
  for (const auto* data : Manager().AssetData) {
    EXPECT_TRUE(data->IsLoaded()) << data->Path;
    // One read after two loads shows that the second LoadEnvironment did not go back to the file.
    EXPECT_EQ(engine::TemplateStore::ReadCount(data->Path), 1) << data->Path;
  }

  Manager().UnloadEnvironment(enCellTheme::NewYork);
  EXPECT_EQ(engine::Resources::unloadUnusedRequests(), 1);
  {
    // The capture lives only in this block and sees one failed access per role. Another ObjectData
    // call inside the block would raise the error count and break the exact comparison.
    ConsoleCapture capture;
    for (const auto* data : Manager().AssetData)
      EXPECT_EQ(data->ObjectData(), nullptr) << data->Path;
    EXPECT_EQ(capture.Count(LogType::Error), static_cast<int>(N::kRoles.size()));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Env/NewYork/KVR_Tile_Hill"));
  }
  EXPECT_EQ(KVREnvironmentHelper::GetRandomHillTile(), nullptr) << "not loaded: none";

  Manager().LoadEnvironment(enCellTheme::NewYork);
  EXPECT_EQ(N::Hill1->ObjectData(), hill) << "pools keyed by it keep working";
  // One read for the first load and one for the reload, so the unload really dropped the contents
  // although the address stayed the same.
  EXPECT_EQ(engine::TemplateStore::ReadCount(N::Hill1->Path), 2);
}

TEST_F(KVREnvironmentTest, MissingModelIsLoggedByPathAndItsGetterGivesNone) {
  // Removed after SetUp wrote it and before the load, so the role is still registered but its file
  // cannot be found.
  std::filesystem::remove(folder_.Path("Env/NewYork/Bridges/KVR_Tile_Roadbridge.json"));
  ConsoleCapture capture;
  Manager().LoadEnvironment(enCellTheme::NewYork);
  EXPECT_TRUE(capture.Contains(LogType::Error, "Env/NewYork/Bridges/KVR_Tile_Roadbridge"));
  EXPECT_EQ(KVREnvironmentHelper::GetRoadBridge(), nullptr);
  // One missing file must not stop the rest of the theme from loading.
  EXPECT_NE(KVREnvironmentHelper::GetBrokenBridge(), nullptr);
}

// Which role's model each getter gives, by sub-theme ("" for none).
struct GetterCase {
  const char* name;
  std::function<const engine::ObjectTemplate*()> get;
  const char* city;
  const char* park;
};

class EnvironmentGetterTest : public KVREnvironmentTest,
                              public ::testing::WithParamInterface<GetterCase> {};

// Runs one getter under four sub-themes and then under another theme. City and Default have to
// agree, and so do Park and Tutorial, which is why a case carries just two expected names.
TEST_P(EnvironmentGetterTest, GivesItsRoleWhereItMay) {
  Manager().LoadEnvironment(enCellTheme::NewYork);
  // The getter is called anew each time, so it sees the theme and sub-theme set just before. A
  // null result becomes an empty name, which is how the cases write "no model".
  auto name = [&] {
    const engine::ObjectTemplate* t = GetParam().get();
    return t ? t->name() : std::string();
  };
  for (auto sub : {enCellSubTheme::City, enCellSubTheme::Default}) {
    GameData::CurrentSubTheme = sub;
    EXPECT_EQ(name(), GetParam().city);
  }
  for (auto sub : {enCellSubTheme::Park, enCellSubTheme::Tutorial}) {
    GameData::CurrentSubTheme = sub;
    EXPECT_EQ(name(), GetParam().park);
  }
  // Back to City first, where each getter in the table has a model, so an empty name afterwards
  // can come only from the theme.
  GameData::CurrentSubTheme = enCellSubTheme::City;
  GameData::CurrentTheme = static_cast<enCellTheme>(1);
  EXPECT_EQ(name(), "") << "no theme but NewYork has models";
}

using H = KVREnvironmentHelper;
// An empty last column marks models that exist only in the city, such as the hill and the
// underpass start. Several getters share a model: both tunnel pieces and the park gate give
// Straight1. A bridge type without a model of its own, here Broken_Bridge, falls back to Bridge.
INSTANTIATE_TEST_SUITE_P(
    Getters, EnvironmentGetterTest,
    ::testing::Values(
        GetterCase{"StartTile", [] { return H::GetStartTile(true); }, "StartTile", "StartTile"},
        GetterCase{"Hill", [] { return H::GetRandomHillTile(); }, "Hill1", ""},
        GetterCase{"MegaRamp", [] { return H::GetRandomMegaRampTile(); }, "MegaRamp1", ""},
        GetterCase{"MegaRampStart", [] { return H::GetRandomMegaRampStartTile(); },
                   "MegaRampStart1", ""},
        GetterCase{"TunnelStart", [] { return H::GetTunnelStart(); }, "Straight1", "Straight1"},
        GetterCase{"TunnelSection", [] { return H::GetTunnelSection(); }, "Straight1", "Straight1"},
        GetterCase{"ParkGate", [] { return H::GetParkGate(); }, "Straight1", "Straight1"},
        GetterCase{"BridgeLeft", [] { return H::GetCityBridge(enCellType::Bridge_Left_Lane); },
                   "LeftBridge", "LeftBridge"},
        GetterCase{"BridgeTwo", [] { return H::GetCityBridge(enCellType::Bridge_Two_Lane); },
                   "DoubleBridge", "DoubleBridge"},
        GetterCase{"BrokenTypeGetsThePlainBridge",
                   [] { return H::GetCityBridge(enCellType::Broken_Bridge); }, "Bridge", "Bridge"},
        GetterCase{"RoadBridge", [] { return H::GetRoadBridge(); }, "RoadBridge", "RoadBridge"},
        GetterCase{"BrokenCenter", [] { return H::GetBrokenBridgeCenter(); }, "BrokenBridgeCenter",
                   "BrokenBridgeCenter"},
        GetterCase{"BrokenLeft", [] { return H::GetBrokenBridgeLeft(); }, "BrokenBridgeLeft",
                   "BrokenBridgeLeft"},
        GetterCase{"BrokenRight", [] { return H::GetBrokenBridgeRight(); }, "BrokenBridgeRight",
                   "BrokenBridgeRight"},
        GetterCase{"CityBridgeStart", [] { return H::GetCityBridgeStart(); }, "CityBridgeStart",
                   ""},
        GetterCase{"CityBridgeEnd", [] { return H::GetCityBridgeEnd(); }, "CityBridgeEnd", ""},
        GetterCase{"UnderpassStart", [] { return H::GetUnderpassStart(); }, "CityUnderPassStart",
                   ""},
        GetterCase{"UnderpassSection", [] { return H::GetUnderpassSection(); }, "CityUnderpassTile",
                   ""},
        GetterCase{"CityUnderpassEnd", [] { return H::GetCityUnderpassEnd(); }, "CityUnderpassEnd",
                   "CityUnderpassEnd"}),
    [](const auto& p) { return std::string(p.param.name); });

// The results are used without a null check, so the theme has to be loaded first. With even draws,
// the chance that 200 of them miss a given one of four tiles is 0.75 to the power 200, about 1 in
// 10^25, so a failure points to the pool and not to luck.
TEST_F(KVREnvironmentTest, RandomGettersDrawFromTheirWholePool) {
  Manager().LoadEnvironment(enCellTheme::NewYork);
  std::set<std::string> straights, gliders, small;
  for (int i = 0; i < 200; ++i) {
    straights.insert(H::GetRandomStraightTile(true)->name());
    gliders.insert(H::GetRandomGliderTile()->name());
    small.insert(H::GetSmallBridge()->name());
  }
  const std::set<std::string> pool{"Straight1", "Straight2", "Straight3", "StraightCross"};
  EXPECT_EQ(straights, pool);
  EXPECT_EQ(small, pool);
  EXPECT_EQ(gliders,
            (std::set<std::string>{"GliderStraight1", "GliderStraight2", "GliderStraight3"}));
  GameData::CurrentSubTheme = enCellSubTheme::Park;
  // The park has no gliders but keeps its straight tiles, so a caller has to expect null from the
  // glider getter.
  EXPECT_EQ(H::GetRandomGliderTile(), nullptr);
  EXPECT_NE(H::GetRandomStraightTile(false), nullptr);
}

}  // namespace
