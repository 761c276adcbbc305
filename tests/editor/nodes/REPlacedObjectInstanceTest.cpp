// Power-ups and coins on a tile: keyboard editing, duplication and what turns dirty.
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
using engine::testing::ExpectNear;

// Checks the nodes that stand for power-ups, coins, coin sets and coin curves in the editor. The
// tests build models on a tile, wrap the tile in a RETileInstance and drive its nodes with made-up
// key states. Results are read back from the models, because the nodes write there and the tile's
// dirty flag follows. The flag has to be cleared after the setup, or the setup's own changes would
// satisfy the check.
class REPlacedObjectInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();
    tile = std::make_shared<RETileData>();
  }
  std::shared_ptr<RETileData> tile;
};

TEST_F(REPlacedObjectInstanceTest, TwoSelectedPowerupsEachMoveThroughTheirOwnModel) {
  tile->CreateNewPowerup();
  tile->CreateNewPowerup();
  tile->Powerups[1]->SetPosition({1.5f, 0, 0});
  RETileInstance node(tile);
  tile->SetIsDirty(false);
  for (auto& powerup : node.EditorPowerups.Nodes)
    powerup->_Update(0.25f, Keys({REKey::A}));
  // A quarter of a second moves both by -1 in x, so the speed is 4 units per second: the second
  // goes from 1.5 to 0.5.
  ExpectNear(tile->Powerups[0]->Position(), {-1, 0, 0});
  ExpectNear(tile->Powerups[1]->Position(), {0.5f, 0, 0});
  EXPECT_TRUE(tile->IsDirty());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(node.EditorPowerups.Nodes[0]->_GetHeirarchyName().rfind("Powerup: ", 0), 0u);
}

TEST_F(REPlacedObjectInstanceTest, CtrlDCopiesIntoTheTileAndEveryNodeOfItGetsTheCopy) {
  tile->CreateNewCoinSet();
  tile->CreateNewCoinCurve();
  tile->CreateNewCoin();
  RETileInstance node(tile);
  // A second node over the same tile receives no keys, so its copies can only come through the
  // shared model.
  RETileInstance second(tile);
  REKeys keys = Keys({}, {REKey::D});
  keys.CommandControl = true;
  node.EditorCoinSets.Nodes[0]->_Update(0.1f, keys);
  node.EditorCoinCurves.Nodes[0]->_Update(0.1f, keys);
  node.EditorCoins.Nodes[0]->_Update(0.1f, keys);
  EXPECT_EQ(tile->CoinSetData.size(), 2u);
  EXPECT_EQ(second.EditorCoinSets.Nodes.size(), 2u);
  EXPECT_EQ(second.EditorCoinCurves.Nodes.size(), 2u);
  EXPECT_EQ(second.EditorCoins.Nodes.size(), 2u);

  tile->RemoveCoinSet(tile->CoinSetData.front());
  EXPECT_EQ(second.EditorCoinSets.Nodes.size(), 1u);
  // The original was removed, so the node left over has to point at the copy's model.
  EXPECT_EQ(second.EditorCoinSets.Nodes[0]->Data, tile->CoinSetData.front());
}

TEST_F(REPlacedObjectInstanceTest, CoinSetsAndSingleCoinsMarkTheTileDirty) {
  tile->CreateNewCoinSet();
  tile->CreateNewCoin();
  RETileInstance node(tile);
  tile->SetIsDirty(false);
  node.EditorCoins.Nodes[0]->_Update(0.5f, Keys({REKey::W}));
  ExpectNear(tile->CoinData[0]->Position(), {0, 0.5f, 4});
  EXPECT_TRUE(tile->IsDirty()) << "single coins are saved with their tile";
  // Cleared again, so that the coin set has to set the flag by itself.
  tile->SetIsDirty(false);
  node.EditorCoinSets.Nodes[0]->_Update(0.5f, Keys({}, {REKey::RightBracket}));
  ExpectNear(tile->CoinSetData[0]->Position(), {1.5f, 0.5f, 0});
  EXPECT_TRUE(tile->IsDirty());
}

TEST_F(REPlacedObjectInstanceTest, AnObstaclesCoinSetMarksItsTileDirtyAndDuplicatesNothing) {
  tile->CreateNewObstacle();
  tile->Obstacles[0]->CreateNewCoinSet();
  RETileInstance node(tile);
  tile->SetIsDirty(false);
  auto& sets = node.EditorObstacles[0]->EditorCoinSets.Nodes;
  ASSERT_EQ(sets.size(), 1u);
  // R and Ctrl+D go into the same update: the move has to be applied while the copy is not made.
  REKeys keys = Keys({REKey::R}, {REKey::D});
  keys.CommandControl = true;
  sets[0]->_Update(0.5f, keys);
  EXPECT_TRUE(tile->IsDirty());
  EXPECT_EQ(tile->Obstacles[0]->CoinSetData.size(), 1u);
  ExpectNear(tile->Obstacles[0]->CoinSetData[0]->Position(), {0, 1.5f, 0});
}

}  // namespace
