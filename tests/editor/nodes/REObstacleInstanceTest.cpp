// Posing obstacles with the keyboard, their meshes, and a missing mesh kept from ending
// the editor.
#include <gtest/gtest.h>

#include <memory>

#include "editor/models/RETileData.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/StaticState.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/VectorExpect.h"

namespace {

using namespace DazIvoz;
using DazIvoz::testing::Keys;
using engine::Vector3;
using engine::testing::ExpectNear;

// Keys go in through the obstacle's editor node, and the results are read from the model it edits.
// The tile node owns that editor node, while the tile data is shared, so a test can attach a
// second node to the same tile.
class REObstacleInstanceTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    // Comes before the base SetUp, so that the mesh source and log sink installed there are not
    // followed by a reset.
    engine::StaticState::ResetAll();
    NodeFixture::SetUp();
    tile = std::make_shared<RETileData>();
    tile->CreateNewObstacle();
    // Creating the obstacle is itself an edit; clearing the flag lets a test see whether its own
    // steps changed the tile.
    tile->SetIsDirty(false);
    node = std::make_unique<RETileInstance>(tile);
    node->_AddToScene(nullptr, Vector3::zero());
  }
  REObstacleData& model() { return *tile->Obstacles.front(); }
  REObstacleInstance& obstacle() { return *node->EditorObstacles.front(); }
  // Each frame lasts a sixtieth of a second, so 30 frames of W at 8 a second move 4. The same keys
  // go in every frame, so a pressed key would count again each time; tests of a single press use
  // one frame.
  void Frames(int count, const REKeys& keys) {
    for (int i = 0; i < count; ++i)
      obstacle()._Update(1.0f / 60.0f, keys);
  }
  static REKeys Shifted(REKeys keys) {
    keys.Shift = true;
    return keys;
  }

  std::shared_ptr<RETileData> tile;
  std::unique_ptr<RETileInstance> node;
};

// An obstacle stands while its start and end agree. Moving the start alone would make it a moving
// one, so the end has to follow.
TEST_F(REObstacleInstanceTest, AStandingObstacleMovesAsAWholeAndShowsNoEndCopy) {
  Frames(30, Keys({REKey::W}));
  ExpectNear(model().StartPosition(), {0, 0, 4});
  ExpectNear(model().EndPosition(), {0, 0, 4});
  EXPECT_EQ(obstacle().ObstacleEndMesh, nullptr);
  ASSERT_NE(obstacle().ObstacleMesh, nullptr);
  ExpectNear(obstacle().ObstacleMesh->transform().localPosition(), {0, 0, 4});
  EXPECT_TRUE(tile->IsDirty());
}

// Shift sends the keys to the end pose. Once the poses differ the obstacle no longer stands, so
// the plain W that follows moves just the start: 15 frames are a quarter second, which gives 2.
TEST_F(REObstacleInstanceTest, ShiftMovesTheEndPoseAloneThenTheStartMovesAlone) {
  Frames(30, Shifted(Keys({REKey::W})));
  ExpectNear(model().StartPosition(), {0, 0, 0});
  ExpectNear(model().EndPosition(), {0, 0, 4});
  ASSERT_NE(obstacle().ObstacleEndMesh, nullptr);
  ExpectNear(obstacle().ObstacleEndMesh->transform().localPosition(), {0, 0, 4});

  Frames(15, Keys({REKey::W}));
  ExpectNear(model().StartPosition(), {0, 0, 2});
  ExpectNear(model().EndPosition(), {0, 0, 4});

  obstacle()._OnLostFocusInHeirarchy();
  EXPECT_EQ(obstacle().ObstacleEndMesh, nullptr);
}

TEST_F(REObstacleInstanceTest, TurnsAndLaneSnapsFollowTheStandingRule) {
  // One second of Q turns by -50 degrees, and both poses turn because the obstacle stands.
  Frames(60, Keys({REKey::Q}));
  ExpectNear(model().StartRotation(), {0, -50, 0});
  ExpectNear(model().EndRotation(), {0, -50, 0});

  // Comma adds a quarter turn: -50 plus 90 gives 40.
  Frames(1, Keys({}, {REKey::Comma}));  // the start alone turns: now a turning obstacle
  ExpectNear(model().StartRotation(), {0, 40, 0});
  ExpectNear(model().EndRotation(), {0, -50, 0});

  // The positions agree again while the rotations still differ, and the snap below moves both
  // poses. For moves and snaps, standing is therefore judged by position alone.
  model().SetStartPosition({1.5f, 0, 2});
  model().SetEndPosition({1.5f, 0, 2});
  Frames(1, Keys({}, {REKey::LeftBracket}));
  ExpectNear(model().StartPosition(), {0, 0, 2});
  ExpectNear(model().EndPosition(), {0, 0, 2});

  // With Shift the snap takes the end from x 1.5 to 0, keeps its z of 6 and leaves the start
  // alone.
  model().SetEndPosition({1.5f, 0, 6});
  Frames(1, Shifted(Keys({}, {REKey::LeftBracket})));
  ExpectNear(model().StartPosition(), {0, 0, 2});
  ExpectNear(model().EndPosition(), {0, 0, 6});
}

TEST_F(REObstacleInstanceTest, KeysAreIgnoredWhileATextFieldHasFocus) {
  REKeys keys = Keys({REKey::W, REKey::Q}, {REKey::Comma, REKey::LeftBracket});
  keys.TextFieldFocused = true;
  Frames(10, keys);
  EXPECT_EQ(model().StartPosition(), Vector3::zero());
  EXPECT_EQ(model().StartRotation(), Vector3::zero());
  EXPECT_FALSE(tile->IsDirty());
}

TEST_F(REObstacleInstanceTest, CtrlDDuplicatesIntoTheTileAndEveryNodeOfItFollows) {
  // A second node on the same tile data, never added to the scene. It must still gain an editor
  // node for the copy, since the list belongs to the tile.
  RETileInstance second(tile);
  REKeys keys = Keys({}, {REKey::D});
  keys.CommandControl = true;
  Frames(1, keys);
  keys.PressedKeys.reset();  // still held: no second copy
  Frames(5, keys);
  EXPECT_EQ(tile->Obstacles.size(), 2u);
  EXPECT_EQ(node->EditorObstacles.size(), 2u);
  EXPECT_EQ(second.EditorObstacles.size(), 2u);
  EXPECT_NE(node->EditorObstacles.back()->ObstacleMesh, nullptr);  // the shown tile shows it
  // D without Ctrl moves an obstacle sideways, so this checks that the shortcut did not also move
  // the original.
  EXPECT_EQ(model().StartPosition(), Vector3::zero());
}

TEST_F(REObstacleInstanceTest, RemovingFromTheTileIsDeferredAndUnselects) {
  DazIvoz::testing::FakeEditorHost host;
  host.SetSelectedHeirarchyObject(obstacle());
  node->RemoveFromTile(obstacle());
  // Removal waits for the next frame, so the editor node is still there after the call.
  EXPECT_EQ(node->EditorObstacles.size(), 1u);
  host.RunPending();
  EXPECT_TRUE(node->EditorObstacles.empty());
  EXPECT_TRUE(tile->Obstacles.empty());
  // The host holds plain pointers, so the removed node has to leave the selection too, or a
  // dangling pointer would stay behind.
  EXPECT_TRUE(host.Selected.empty());
}

TEST_F(REObstacleInstanceTest, ATypeChangeRebuildsTheMeshAndTheLabelFollows) {
  // Setting the same value again must not mark the tile as changed.
  model().SetObsType(KDObstacleType::BUS);  // the type it has
  EXPECT_FALSE(tile->IsDirty());
  engine::GameObject* before = obstacle().ObstacleMesh.Get();
  model().SetObsType(KDObstacleType::TAXI);
  EXPECT_TRUE(tile->IsDirty());
  ASSERT_NE(obstacle().ObstacleMesh, nullptr);
  EXPECT_NE(obstacle().ObstacleMesh, before);
  EXPECT_EQ(obstacle().ObstacleMesh->name(), "Obstacles/SceneryTaxi");
  EXPECT_EQ(obstacle()._GetHeirarchyName(), "Obstacle: TAXI");
  EXPECT_EQ(obstacle()._PolyCount, 12);
  EXPECT_EQ(node->_GetPolyCountIncludingChildren(), 24);
}

// The two failures take different routes: a missing path makes the source return null, a failing
// one makes it throw. Either way the obstacle ends up without a mesh and the error is logged.
TEST_F(REObstacleInstanceTest, AMissingOrFailingMeshIsLoggedAndEditingGoesOn) {
  Missing.insert("Obstacles/SceneryTaxi");
  Failing.insert("Obstacles/SceneryRamp");
  model().SetObsType(KDObstacleType::TAXI);
  EXPECT_EQ(obstacle().ObstacleMesh, nullptr);
  EXPECT_EQ(obstacle()._PolyCount, 0);
  Frames(30, Keys({REKey::W}));  // the model still moves; there is just nothing to show
  ExpectNear(model().StartPosition(), {0, 0, 4});
  EXPECT_EQ(obstacle().GetCurrentTransform(), nullptr);

  obstacle()._AddToScene(nullptr, Vector3::zero());
  model().SetObsType(KDObstacleType::RAMP);
  node->_AddToScene(nullptr, Vector3::zero());
  EXPECT_EQ(obstacle().ObstacleMesh, nullptr);
  // A lower bound, because adding a node to the scene again can ask for the same mesh and log once
  // more. The last error has to name the path that threw.
  ASSERT_GE(Errors.size(), 2u);
  EXPECT_NE(Errors.back().find("Obstacles/SceneryRamp"), std::string::npos);
}

TEST_F(REObstacleInstanceTest, TheCheckAtStartNamesEveryMissingMesh) {
  Missing.insert("Obstacles/SceneryTrex");
  Missing.insert("Env/NewYork/KVR_Tile_Hill");
  std::vector<std::string> paths = REObstacleInstance::AllMeshResourcePaths();
  const std::vector<std::string> tiles = RETileInstance::AllMeshResourcePaths();
  paths.insert(paths.end(), tiles.begin(), tiles.end());
  // The result keeps the order of the paths passed in, so the obstacle comes before the tile, and
  // each missing path is logged once.
  EXPECT_EQ(REMeshLoader::CheckMeshResources(paths),
            (std::vector<std::string>{"Obstacles/SceneryTrex", "Env/NewYork/KVR_Tile_Hill"}));
  EXPECT_EQ(Errors.size(), 2u);
}

struct MeshCase {
  KDObstacleType type;
  const char* path;
};
class ObstacleMeshPathTest : public ::testing::TestWithParam<MeshCase> {};
TEST_P(ObstacleMeshPathTest, EachTypeHasItsMesh) {
  EXPECT_EQ(REObstacleInstance::GetMeshResourcePathFromType(GetParam().type), GetParam().path);
}
// The last row casts a plain number to the type, so the lookup is also pinned for a value given
// without its name.
INSTANTIATE_TEST_SUITE_P(
    Types, ObstacleMeshPathTest,
    ::testing::Values(MeshCase{KDObstacleType::BUS, "Obstacles/SceneryBus"},
                      MeshCase{KDObstacleType::AMERICAN_FOOTBALLER,
                               "Obstacles/SceneryAmericanFootballer"},
                      MeshCase{KDObstacleType::BENDY_BUS_2_FIVE, "Obstacles/SceneryBusBendyFive"},
                      MeshCase{static_cast<KDObstacleType>(45), "Obstacles/SceneryBusBendy"}));

struct TileMeshCase {
  enCellType type;
  bool inPark;
  const char* path;
};
class TileMeshPathTest : public ::testing::TestWithParam<TileMeshCase> {};
TEST_P(TileMeshPathTest, EachCellTypeHasItsMesh) {
  EXPECT_EQ(RETileInstance::GetResourcePathFromType(GetParam().type, GetParam().inPark),
            GetParam().path);
}
// Run is the row pair where the park flag changes the mesh. The folder need not follow the flag:
// AreaTransition gets a park mesh with the flag off, and StartTile gets its start mesh with it on.
// Types may share a mesh, as TutorialEnd and Tunnel do with Run outside the park.
INSTANTIATE_TEST_SUITE_P(
    CellTypes, TileMeshPathTest,
    ::testing::Values(TileMeshCase{enCellType::Run, true, "Env/Park/Park_Pavement"},
                      TileMeshCase{enCellType::Run, false, "Env/NewYork/KVR_Tile_Straight"},
                      TileMeshCase{enCellType::TutorialEnd, false, "Env/NewYork/KVR_Tile_Straight"},
                      TileMeshCase{enCellType::Park_Underpass_End, false,
                                   "Env/NewYork/Underpass/KVR_Tile_Underpass_City_End"},
                      TileMeshCase{enCellType::AreaTransition, false,
                                   "Env/Park/Underpass/KVR_Tile_Underpass_Park_End"},
                      TileMeshCase{enCellType::StartTile, true, "Env/Start/KVR_Tile_Start"},
                      TileMeshCase{enCellType::Tunnel, false, "Env/NewYork/KVR_Tile_Straight"},
                      TileMeshCase{enCellType::Half_Pipe, false, "Env/NewYork/KVR_Tile_Halfpipe"},
                      TileMeshCase{static_cast<enCellType>(29), false,
                                   "Env/Start/KVR_Tile_Start"}));

}  // namespace
