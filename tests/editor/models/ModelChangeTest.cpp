// The models' setters, notices, dirty flags and coin layouts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/kit/RESettings.h"
#include "editor/models/RECoinCurveData.h"
#include "editor/models/RECoinSetData.h"
#include "editor/models/REObstacleData.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/models/RETileData.h"
#include "platform/core/StaticState.h"

namespace {

using namespace DazIvoz;

class ModelChangeTest : public ::testing::Test {
 protected:
  // Tests here write the static coin settings, so each starts from a reset and no coin count
  // carries over.
  void SetUp() override { engine::StaticState::ResetAll(); }
};

TEST_F(ModelChangeTest, ASetterNotifiesOnlyOnAChangeAndPassesBothPoses) {
  REObstacleData obstacle;
  int speedNotices = 0;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> poses;
  obstacle.OnSpeedChanged.Subscribe([&](float) { ++speedNotices; });
  obstacle.OnPositionsChanged.Subscribe(
      [&](engine::Vector3 start, engine::Vector3 end) { poses.emplace_back(start, end); });
  obstacle.SetSpeed(1.0f);  // the value it has
  obstacle.SetSpeed(2.0f);
  obstacle.SetEndPosition({0.0f, 0.0f, 5.0f});
  obstacle.SetStartPosition({1.0f, 0.0f, 0.0f});
  obstacle.SetStartPosition({1.000001f, 0.0f, 0.0f});  // within 1e-5
  EXPECT_EQ(speedNotices, 1);
  ASSERT_EQ(poses.size(), 2u);
  // Either position setter raises the same event with both current positions: the second notice
  // pairs the new start with the end set one call earlier.
  EXPECT_EQ(poses[1].first, (engine::Vector3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(poses[1].second, (engine::Vector3{0.0f, 0.0f, 5.0f}));
}

TEST_F(ModelChangeTest, TileChildrenNotifyAndMarkTheTileDirtyEvenForAChildItDoesNotHold) {
  RETileData tile;
  tile.SetIsDirty(false);
  std::vector<std::shared_ptr<RECoinSetData>> created, removed;
  tile.OnCoinSetCreated.Subscribe([&](std::shared_ptr<RECoinSetData> s) { created.push_back(s); });
  tile.OnCoinSetRemoved.Subscribe([&](std::shared_ptr<RECoinSetData> s) { removed.push_back(s); });
  auto set = tile.CreateNewCoinSet();
  set->SetXOffset(1.0f);
  auto copy = tile.DuplicateCoinSet(*set);
  EXPECT_EQ(copy->XOffset(), 1.0f);
  // A duplicate is announced through the same event as a new set, which makes two notices.
  EXPECT_EQ(created.size(), 2u);

  tile.SetIsDirty(false);
  tile.RemoveCoinSet(std::make_shared<RECoinSetData>());
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(tile.IsDirty());
  tile.RemoveCoinSet(set);
  // Shared pointers compare by identity. The set and its copy have the same offset, yet only the
  // object passed in is removed.
  EXPECT_EQ(removed, std::vector{set});
  EXPECT_EQ(tile.CoinSetData, std::vector{copy});

  // The removals above left the tile dirty, so the flag is cleared again before testing the type
  // setter.
  tile.SetIsDirty(false);
  tile.SetType(enCellType::StartTile);  // unchanged
  EXPECT_FALSE(tile.IsDirty());
  tile.SetType(enCellType::Hill_Down);
  EXPECT_TRUE(tile.IsDirty());
}

TEST_F(ModelChangeTest, SegmentEditsMarkItDirtyButARenameDoesNot) {
  RESegmentInstance segment;
  auto a = std::make_shared<RETileData>();
  auto b = std::make_shared<RETileData>();
  segment.AddTileToSegment(a);
  segment.AddTileToSegment(b);
  segment.SetIsDirty(false);
  segment.SetName("Renamed");
  segment.SetMinSpawn(0.0f);
  EXPECT_FALSE(segment.IsDirty());
  segment.MoveTileUpList(0);    // the first cannot go up
  segment.MoveTileDownList(1);  // nor the last down
  // Unlike RemoveCoinSet on a tile, asking a segment to remove a tile it does not hold leaves the
  // dirty flag alone.
  segment.RemoveTileFromList(std::make_shared<RETileData>());
  EXPECT_FALSE(segment.IsDirty());
  segment.MoveTileDownList(0);
  EXPECT_TRUE(segment.IsDirty());
  EXPECT_EQ(segment.Tiles(), (std::vector{b, a}));
  segment.SetIsDirty(false);
  segment.SetIsEditorDevVersion(true);
  EXPECT_TRUE(segment.IsDirty());
  EXPECT_EQ(segment._GetHeirarchyName(), "Renamed [DEV]");
}

struct CountCase {
  int perSpawn;
  int offset;
  std::size_t coins;
};

class CoinSetCountTest : public ::testing::TestWithParam<CountCase> {
 protected:
  void SetUp() override { engine::StaticState::ResetAll(); }
};

// Spreading coins over count minus one gaps would divide by zero for a single coin, which is why
// every coordinate is checked to be finite and the lone coin must sit at the set's own position.
TEST_P(CoinSetCountTest, CountsBelowTwoLayNoCoinOrOneAtTheStart) {
  RESettings::CoinNumberPerSpawn = GetParam().perSpawn;
  RECoinSetData set;
  set.SetPosition({1.0f, 0.5f, 2.0f});
  set.SetCoinNumOffset(GetParam().offset);
  ASSERT_EQ(set.CoinPositions().size(), GetParam().coins);
  for (const engine::Vector3& coin : set.CoinPositions()) {
    EXPECT_TRUE(std::isfinite(coin.x) && std::isfinite(coin.y) && std::isfinite(coin.z));
  }
  if (GetParam().coins == 1) {
    EXPECT_EQ(set.CoinPositions()[0], (engine::Vector3{1.0f, 0.5f, 2.0f}));
  }
}

// The offset is added to the global count: 4 - 3 lays 1 coin. A sum of zero or less falls back to
// the global count alone, so 4 - 4 and 4 - 9 both lay 4. With a global count of 0 or -2 there is
// nothing to fall back to, and no coin is laid.
INSTANTIATE_TEST_SUITE_P(Counts, CoinSetCountTest,
                         ::testing::Values(CountCase{4, -3, 1}, CountCase{4, -4, 4},
                                           CountCase{4, -9, 4}, CountCase{0, 0, 0},
                                           CountCase{1, 0, 1}, CountCase{-2, 0, 0}));

// Two sets are needed to show the fault guarded against: joining two empty texts would leave a
// lone comma in the array, and the tile could not be parsed again.
TEST_F(ModelChangeTest, ACoinSetWithoutCoinsLeavesNoEmptyElementInTheTile) {
  RESettings::CoinNumberPerSpawn = 0;
  RETileData tile;
  tile.Name = "Empty Sets";
  tile.CreateNewCoinSet();
  tile.CreateNewCoinSet();
  const std::string json = tile.ConstructJSONString();
  EXPECT_NE(json.find(R"("CoinLocations":[])"), std::string::npos) << json;
  EXPECT_NO_THROW(ParseLevelDocument(json));
}

TEST_F(ModelChangeTest, CoinCurvePreviewFollowsSpeedAndJump) {
  RECoinCurveData curve;
  const auto& coins = curve.CoinPositions();
  ASSERT_EQ(coins.size(), 6u);
  // The arc is symmetrical, rising from 0.5 to 1.4 and falling back. With six coins the middle
  // lies between the third and fourth, so no coin marks the very top. The figures have two
  // decimals, hence a tolerance just above half of the last digit.
  const float expectedY[] = {0.5f, 1.1f, 1.4f, 1.4f, 1.1f, 0.5f};
  const float expectedZ[] = {0.0f, 1.98f, 3.97f, 5.96f, 7.97f, 10.0f};
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_NEAR(coins[i].y, expectedY[i], 0.006f) << i;
    EXPECT_NEAR(coins[i].z, expectedZ[i], 0.006f) << i;
  }
  curve.SetCurrentSpeed(0.8f);
  EXPECT_EQ(curve.CoinPositions().size(), 12u);
  EXPECT_NEAR(curve.CoinPositions().back().z, 20.0f, 1e-4f);

  curve.SetJumpType(CoinCurveJumpType::SPRING);
  curve.SetCurrentSpeed(0.6f);
  // Shifts the path back by half its length: it is 37.5 long, so it runs from -18.75 to 18.75. Of
  // nine coins, index 4 is the middle one and stands at the top of the jump.
  curve.SetFromCenter(true);
  ASSERT_EQ(curve.CoinPositions().size(), 9u);
  EXPECT_NEAR(curve.CoinPositions().front().z, -18.75f, 1e-3f);
  EXPECT_NEAR(curve.CoinPositions().back().z, 18.75f, 1e-3f);
  EXPECT_NEAR(curve.CoinPositions()[4].y, 4.48f, 0.01f);
}

TEST_F(ModelChangeTest, CoinCurveCountsBelowTwoLayNoCoinOrOne) {
  RECoinCurveData curve;
  curve.SetMinCoins(0);
  curve.SetMaxCoins(0);
  EXPECT_TRUE(curve.CoinPositions().empty());
  curve.SetMinCoins(1);
  curve.SetMaxCoins(1);
  ASSERT_EQ(curve.CoinPositions().size(), 1u);
  // The lone coin lies at the start of the path, at the same height of 0.5 as the first of the six
  // coins above.
  EXPECT_EQ(curve.CoinPositions()[0], (engine::Vector3{0.0f, 0.5f, 0.0f}));
  // Only the minimum drops and the maximum is still 1, yet at the curve's starting speed this
  // leaves no coin.
  curve.SetMinCoins(-5);
  EXPECT_TRUE(curve.CoinPositions().empty());
}

TEST_F(ModelChangeTest, GlobalCoinSettingsReachOnlyLiveModels) {
  auto kept = std::make_shared<RECoinSetData>();
  int notices = 0;
  kept->OnCoinCountChanged.Subscribe([&] { ++notices; });
  {
    // Both models die at the end of this block and must take their subscriptions with them: the
    // count of 1 further down is the kept set alone.
    auto gone = std::make_shared<RECoinSetData>();
    auto curve = std::make_shared<RECoinCurveData>();
  }
  // Writing the field announces nothing by itself. The kept set lays its six coins only once the
  // event is raised by hand.
  RESettings::CoinNumberPerSpawn = 6;
  // A model that is gone would be called here through a dangling subscription.
  RESettings::OnCoinSettingsChanged.Raise();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(kept->CoinPositions().size(), 6u);
  EXPECT_EQ(RESettings::OnCoinSettingsChanged.Count(), 1u);

  // This setter raises the event itself, which makes the second notice, and lifts -3 to 1. Writing
  // the field directly has no such lower limit, as the count cases with 0 and -2 rely on.
  RESettings::SetCoinSettings(0.8f, 8.0f, -3);
  EXPECT_EQ(RESettings::CoinNumberPerSpawn, 1);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(kept->CoinPositions().size(), 1u);
}

}  // namespace
