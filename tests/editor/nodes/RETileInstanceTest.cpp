// What a tile node shows: its mesh and, hung under it, the meshes of everything on it,
// kept in step with the models while shown and gone with the tile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/models/RETileData.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/StaticState.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/VectorExpect.h"

namespace {

using namespace DazIvoz;
using engine::Vector3;
using engine::testing::ExpectNear;

class RETileInstanceTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();
    NodeFixture::SetUp();
    tile = std::make_shared<RETileData>();
    tile->CreateNewPowerup();
    tile->CreateNewCoinSet();
    tile->CreateNewCoinCurve();
    tile->CreateNewCoin();
    tile->CreateNewObstacle();
    tile->Obstacles.front()->CreateNewCoinSet();
    node = std::make_unique<RETileInstance>(tile);
  }
  template <class Node>
  static void ExpectHungUnder(const Node& child, const engine::Transform* under,
                              std::size_t meshes) {
    ASSERT_EQ(child.Meshes.size(), meshes) << child._GetHeirarchyName();
    for (const auto& mesh : child.Meshes) {
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->transform().parent(), under) << child._GetHeirarchyName();
    }
  }
  REObstacleInstance& obstacle() { return *node->EditorObstacles.front(); }

  std::shared_ptr<RETileData> tile;
  std::unique_ptr<RETileInstance> node;
};

TEST_F(RETileInstanceTest, EverythingOnAShownTileHangsItsMeshesUnderIt) {
  node->_AddToScene(nullptr, {0, 0, 80});
  const engine::Transform* under = node->GetCurrentTransform();
  ASSERT_NE(under, nullptr);
  ExpectHungUnder(*node->EditorPowerups.Nodes[0], under, 1);
  ExpectHungUnder(*node->EditorCoins.Nodes[0], under, 1);
  ExpectHungUnder(*node->EditorCoinSets.Nodes[0], under,
                  tile->CoinSetData[0]->CoinPositions().size());
  ExpectHungUnder(*node->EditorCoinCurves.Nodes[0], under,
                  tile->CoinCurveData[0]->CoinPositions().size());
  ExpectHungUnder(*obstacle().EditorCoinSets.Nodes[0], obstacle().GetCurrentTransform(), 4);
  ExpectNear(node->EditorCoinSets.Nodes[0]->Meshes.back()->transform().localPosition(),
             tile->CoinSetData[0]->CoinPositions().back());
  // Tile 12, obstacle 12, power-up 12, coin 12, a coin set and a coin curve 4 coins each.
  EXPECT_EQ(node->_GetPolyCountIncludingChildren(), 4 * 12 + 2 * 4 * 12);
  // The inspector's table: single coins, coin sets and curves as "Coins", obstacles by
  // type; its lines add up to the "Polys:" total.
  using Table = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(node->PolyCounts(),
            (Table{{"Scenery", 12}, {"Coins", 12 + 2 * 4 * 12}, {"BUS", 12}, {"Powerups", 12}}));
  int tableSum = 0;
  for (const auto& [category, count] : node->PolyCounts())
    tableSum += count;
  EXPECT_EQ(tableSum, node->_GetPolyCountIncludingChildren());

  // Changes follow while shown: a move, a longer set, another kind, a new object.
  tile->CoinSetData[0]->SetPosition({1.5f, 0.5f, 2});
  ExpectNear(node->EditorCoinSets.Nodes[0]->Meshes.front()->transform().localPosition(),
             {1.5f, 0.5f, 2});
  tile->CoinSetData[0]->SetCoinNumOffset(2);
  ExpectHungUnder(*node->EditorCoinSets.Nodes[0], under, 6);
  tile->Powerups[0]->SetPowType(PowerUpType::Magnet);
  EXPECT_EQ(node->EditorPowerups.Nodes[0]->Meshes[0]->name(), "Powerups/MagnetPrefab");
  tile->CreateNewPowerup();
  ExpectHungUnder(*node->EditorPowerups.Nodes[1], under, 1);

  // The obstacle's coin sets ride on its new mesh after a type change.
  tile->Obstacles[0]->SetObsType(KDObstacleType::TAXI);
  ExpectHungUnder(*obstacle().EditorCoinSets.Nodes[0], obstacle().GetCurrentTransform(), 4);

  node->_RemoveFromScene();
  EXPECT_TRUE(node->EditorPowerups.Nodes[0]->Meshes.empty());
  EXPECT_TRUE(obstacle().EditorCoinSets.Nodes[0]->Meshes.empty());
  EXPECT_EQ(node->_GetPolyCountIncludingChildren(), 0);
}

TEST_F(RETileInstanceTest, ATileNotShownMakesNoMeshesForItsObjects) {
  tile->CreateNewCoinSet();
  tile->Powerups[0]->SetPosition({1, 0, 0});
  EXPECT_TRUE(node->EditorCoinSets.Nodes[1]->Meshes.empty());
  EXPECT_TRUE(node->EditorPowerups.Nodes[0]->Meshes.empty());
  ExpectNear(node->EditorPowerups.Nodes[0]->_GetWorldPosition(), Vector3::zero());
}

}  // namespace
