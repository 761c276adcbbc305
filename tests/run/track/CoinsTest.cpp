// The coin pool, coin arcs and coin rings.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Console.h"
#include "run/track/Coin.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/CoinCurveGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/run/track/FrameDriver.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// Holds a pool with no coins made yet, a driver that does nothing until a test sets its function,
// and one north-facing cell at the origin. Tests that skip CreateCoins rely on the pool growing as
// coins are spawned.
class CoinsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    manager = engine::GameObject::Create("Coins")->AddComponent<GameCoinManager>();
    driver = engine::GameObject::Create("Run")->AddComponent<track_test::FrameDriver>();
    cell = std::make_shared<stCell>(Vector3{0, 0, 0}, enCellDir::North, enCellType::Run);
    // Run speed is global state that arc generation depends on, so it is set afresh for each test.
    GameData::PlayerRunSpeed = 0.4f;
  }

  GameCoinManager* manager = nullptr;
  track_test::FrameDriver* driver = nullptr;
  std::shared_ptr<stCell> cell;
};

TEST_F(CoinsTest, FreeCoinsGoOutFirstInFirstOutAndThePoolGrowsByOne) {
  manager->CreateCoins(3);
  // A copy of the queue in its starting order, since spawning and returning coins changes the
  // queue itself.
  const std::vector<Coin*> made(manager->InactiveCoins.begin(), manager->InactiveCoins.end());
  for (Coin* coin : made)
    EXPECT_EQ(coin->transform().position(), Coin::kParked);
  Coin* a = manager->SpawnCoin({0, 1, 5});
  EXPECT_EQ(a, made[0]);
  EXPECT_TRUE(a->IsActive);
  EXPECT_EQ(a->transform().position(), (Vector3{0, 1, 5}));
  manager->DestroyCoin(a);
  EXPECT_EQ(manager->InactiveCoins.back(), a) << "returned to the end";
  // Coin a went back behind made[1] and made[2], so those two must come out before it is seen
  // again.
  EXPECT_EQ(manager->SpawnCoin({}), made[1]);
  EXPECT_EQ(manager->SpawnCoin({}), made[2]);
  EXPECT_EQ(manager->SpawnCoin({}), a);
  // All three coins are out at this point, so this spawn has to make a fourth. An empty free list
  // afterwards shows that no spare was made with it.
  Coin* grown = manager->SpawnCoin({});
  EXPECT_EQ(manager->Coins.size(), 4u);
  EXPECT_TRUE(manager->InactiveCoins.empty()) << "grown by exactly one";
  EXPECT_EQ(&grown->transform().parent()->gameObject(), &manager->gameObject());
}

// Ten spawn-and-return rounds on 16 coins move the front ten places along, so growing has to carry
// over a queue that starts partway through its storage. The local list repeats the same moves and
// gives the expected order.
TEST_F(CoinsTest, FreeCoinsKeepTheirOrderWhenTheQueueGrowsPastItsWrap) {
  manager->CreateCoins(16);
  std::vector<Coin*> order(manager->InactiveCoins.begin(), manager->InactiveCoins.end());
  // Round and round, so the front of the ring is no longer its start when it grows.
  for (int i = 0; i < 10; ++i) {
    Coin* coin = manager->SpawnCoin({});
    EXPECT_EQ(coin, order.front());
    order.erase(order.begin());
    manager->DestroyCoin(coin);
    order.push_back(coin);
  }
  manager->CreateCoins(3);
  const std::vector<Coin*> grown(manager->InactiveCoins.begin(), manager->InactiveCoins.end());
  ASSERT_EQ(grown.size(), 19u);
  // Compares the 16 older coins; the three new ones must stand behind them, which makes 19.
  EXPECT_TRUE(std::equal(order.begin(), order.end(), grown.begin()));
  for (Coin* expected : grown)
    EXPECT_EQ(manager->SpawnCoin({}), expected);
  EXPECT_TRUE(manager->InactiveCoins.empty());
}

TEST_F(CoinsTest, ReturningAFreeCoinWarnsAndChangesNothing) {
  manager->CreateCoins(2);
  Coin* coin = manager->SpawnCoin({});
  manager->DestroyCoin(coin, CoinDestroyReason::PLAYER_PICKUP);
  // Capturing starts after the valid return, so the warning can only belong to the second one.
  engine::ConsoleCapture console;
  manager->DestroyCoin(coin, CoinDestroyReason::RECYCLING_TILE);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "Inactive coins already has this coin!"));
  // Two coins exist and both are free. A third entry would mean the same coin could be handed out
  // twice.
  EXPECT_EQ(manager->InactiveCoins.size(), 2u);
}

// The phase grows by 20 degrees for each coin already out, giving 0, 20 and 40. A position that is
// not a number still yields an active coin with its phase, but its place is replaced by the
// out-of-reach one.
TEST_F(CoinsTest, EachCoinTakesAPhaseByTheCoinsOutAndANumberlessPlaceIsOutOfReach) {
  manager->CreateCoins(3);
  EXPECT_FLOAT_EQ(manager->SpawnCoin({})->rotationOffset, 0.0f);
  EXPECT_FLOAT_EQ(manager->SpawnCoin({})->rotationOffset, 20.0f);
  Coin* lost = manager->SpawnCoin({NAN, 0, 0});
  EXPECT_FLOAT_EQ(lost->rotationOffset, 40.0f);
  EXPECT_EQ(lost->Position, Coin::kOutOfReach);
}

TEST_F(CoinsTest, RidingCoinsFollowTheirObstacleOnlyNearThePlayerAndUntilMagnetised) {
  auto next = std::make_shared<stCell>(Vector3{0, 0, stCell::kLength}, enCellDir::North,
                                       enCellType::Run, cell.get());
  auto far = std::make_shared<stCell>(Vector3{0, 0, 2 * stCell::kLength}, enCellDir::North,
                                      enCellType::Run, next.get());
  // The cells are linked by hand in both directions, so that the manager can get from the player's
  // cell to the ones ahead.
  cell->NeighbourN = next.get();
  next->NeighbourS = cell.get();
  next->NeighbourN = far.get();
  far->NeighbourS = next.get();
  GameData::PlayerCurrentCell = cell;
  engine::GameObject* bus = engine::GameObject::Create("Bus");
  bus->transform().SetPosition({0, 0, 80});
  // With an obstacle given, the place is an offset from it: (0, 2, 0) on a bus at z 80 puts the
  // coin at (0, 2, 80).
  Coin* onFar = manager->SpawnCoin({0, 2, 0}, bus);
  far->m_Coins.emplace_back(onFar);
  Coin* onNext = manager->SpawnCoin({0, 2, 0}, bus);
  next->m_Coins.emplace_back(onNext);
  EXPECT_EQ(onNext->Position, (Vector3{0, 2, 80}));
  driver->each = [this] { manager->OnUpdate(); };

  bus->transform().SetPosition({0, 0, 70});
  StepFrames(1);
  EXPECT_EQ(onNext->Position, (Vector3{0, 2, 70}));
  EXPECT_EQ(onFar->Position, (Vector3{0, 2, 80})) << "two cells ahead: not stepped";
  // From here the coin no longer follows the bus. The bus goes on to z 60 while the coin keeps the
  // 70 it had on the previous frame.
  onNext->Magnetised = true;
  bus->transform().SetPosition({0, 0, 60});
  StepFrames(1);
  EXPECT_EQ(onNext->Position, (Vector3{0, 2, 70}));
}

// No coin is out, yet the shared angle keeps turning. Five seconds give 900 degrees, which is two
// full turns and 180 over.
TEST_F(CoinsTest, TheSharedSpinStaysWithinATurn) {
  GameData::PlayerCurrentCell = cell;
  driver->each = [this] { manager->OnUpdate(); };
  StepFrames(60 * 5);  // 900 degrees
  EXPECT_GE(manager->rot, 0.0f);
  EXPECT_LT(manager->rot, 360.0f);
  EXPECT_NEAR(manager->rot, 180.0f, 0.5f);
}

// The expected counts fit a line from 6 coins at speed 0.4 to 10 at 0.8, rounded down: 0.55 gives
// 7.5 and so 7. The two limits are points on that line and not hard bounds, since 0.9 gives 11 and
// a boost of 2 at 0.4 gives 5.
struct ArcCase {
  float speed;
  float boost;
  int minCoins, maxCoins;
  int coins;
};

class CoinArcTest : public CoinsTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(CoinArcTest, LaysMoreCoinsTheFasterTheRun) {
  const ArcCase& c = GetParam();
  // Must be set before the curve is generated, because the speed is not passed as an argument and
  // is taken from the game data.
  GameData::PlayerRunSpeed = c.speed;
  CoinCurveGenerator::GenerateCurve({0, 0, 0}, 10.0f, cell, manager, c.minCoins, c.maxCoins,
                                    CoinCurveGenerator::JumpType::STANDARD, false, c.boost);
  ASSERT_EQ(cell->m_Coins.size(), static_cast<std::size_t>(c.coins));
  for (const auto& coin : cell->m_Coins)
    EXPECT_TRUE(coin.Get()->FromCurve);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CoinArcTest,
                         ::testing::Values(ArcCase{0.40f, 1, 6, 10, 6}, ArcCase{0.45f, 1, 6, 10, 6},
                                           ArcCase{0.50f, 1, 6, 10, 7}, ArcCase{0.55f, 1, 6, 10, 7},
                                           ArcCase{0.60f, 1, 6, 10, 8}, ArcCase{0.65f, 1, 6, 10, 8},
                                           ArcCase{0.70f, 1, 6, 10, 9}, ArcCase{0.75f, 1, 6, 10, 9},
                                           ArcCase{0.80f, 1, 6, 10, 10},
                                           ArcCase{0.90f, 1, 6, 10, 11},
                                           ArcCase{0.40f, 2, 6, 10, 5}));

// The distance between the first and last coin is the scaled length less the offset at both ends:
// 10 for the standard jump, 25 * 0.6 = 15 for the spring and 16 * 0.8 = 12.8 for the ramp.
TEST_F(CoinsTest, AnArcRunsAlongTheTrackAndItsShapeFollowsTheJump) {
  struct Case {
    CoinCurveGenerator::JumpType type;
    float offset;
    float length;  // the scaled length of an arc of 10
  };
  for (const Case& c : {Case{CoinCurveGenerator::JumpType::STANDARD, 0.0f, 10.0f},
                        Case{CoinCurveGenerator::JumpType::SPRING, 0.2f, 25.0f},
                        Case{CoinCurveGenerator::JumpType::RAMP, 0.1f, 16.0f}}) {
    // Drops the previous arc's coins from the list, so that front and back belong to the arc just
    // laid.
    cell->m_Coins.clear();
    // Equal limits of 6 and 6 pin the count, so the run speed has no say in it.
    CoinCurveGenerator::GenerateCurve({1, 0, 100}, 10.0f, cell, manager, 6, 6, c.type, true, 1.0f);
    // The offset is static and holds the value of the latest call, so it is read before another
    // arc is generated.
    EXPECT_FLOAT_EQ(CoinCurveGenerator::curveStartOffset, c.offset);
    ASSERT_EQ(cell->m_Coins.size(), 6u);
    const Vector3 first = cell->m_Coins.front().Get()->Position;
    const Vector3 last = cell->m_Coins.back().Get()->Position;
    EXPECT_FLOAT_EQ(first.x, 1.0f);
    // The curve's pace along z is nearly even (control points at 0.33 and 0.66).
    EXPECT_NEAR(first.z + last.z, 200.0f, 0.2f) << "centred on the record";
    EXPECT_NEAR(last.z - first.z, c.length * (1.0f - 2.0f * c.offset), 0.05f);
  }
}

// The lone coin is still spawned and listed on the cell. Just its place is given up, for the same
// one that a position which is not a number gets.
TEST_F(CoinsTest, AnArcOfOneCoinPutsItOutOfReach) {
  CoinCurveGenerator::GenerateCurve({0, 0, 0}, 10.0f, cell, manager, 1, 1,
                                    CoinCurveGenerator::JumpType::STANDARD, false, 1.0f);
  ASSERT_EQ(cell->m_Coins.size(), 1u);
  EXPECT_EQ(cell->m_Coins[0].Get()->Position, Coin::kOutOfReach);
}

// Starts a ring of seven coins around (0, 3, 10) and steps it each frame. The base set-up has to
// run first, as the ring needs its cell and manager.
class CoinRingTest : public CoinsTest {
 protected:
  void SetUp() override {
    CoinsTest::SetUp();
    // Clears the global run totals, since a later test expects an exact number of collected coins.
    GameData::ResetData();
    ring = std::make_unique<CoinCircleGenerator>();
    ring->OnStart(cell, manager, 7, {0, 3, 10});
    driver->each = [this] {
      if (ring)
        ring->OnUpdate();
    };
  }
  float Radius(std::size_t slot) const {
    // Measured from the local position, so neither the ring's place in the world nor its turning
    // affects the result.
    const Vector3 p = ring->coins[slot].Get()->transform().localPosition();
    return std::sqrt(p.x * p.x + p.y * p.y);
  }
  std::unique_ptr<CoinCircleGenerator> ring;
};

TEST_F(CoinRingTest, OpensFromItsCentreAndCollapsesWhenCollected) {
  ASSERT_EQ(cell->m_Coins.size(), 7u);
  // Before the first frame the coin sits right at the centre, so any later radius comes from the
  // opening.
  EXPECT_FLOAT_EQ(Radius(3), 0.0f);
  StepFrames(10);
  const float opening = Radius(3);
  EXPECT_GT(opening, 0.0f);
  StepFrames(60);
  EXPECT_GT(Radius(3), opening);
  EXPECT_LE(Radius(3), 0.55f);
  EXPECT_EQ(ring->coins[3].Get()->Position, ring->coins[3].Get()->transform().position())
      << "the pick-up test sees the turning ring";

  ring->CollectAllCoins(manager);
  // The null manager would replace the stored one if a second call were let through.
  ring->CollectAllCoins(nullptr);  // once only
  EXPECT_EQ(ring->m_CoinManager.Get(), manager);
  EXPECT_FLOAT_EQ(ring->ringSpeed, 5.0f);
  // Ten frames are a sixth of a second: enough for the ring to shrink, too short for it to be
  // credited.
  StepFrames(10);
  EXPECT_LT(Radius(3), 0.5f);
  EXPECT_TRUE(ring->active) << "credited after half a second";
}

// One of seven coins leaves the ring before it is collected, so six are credited. The ring must
// neither count nor free the coin that left, even though the pool has made that same object active
// again.
TEST_F(CoinRingTest, CreditsOnceAndTakesTheCoinsOffTheirOwnCell) {
  // The player has moved on: the ring's coins are not in the current cell's list.
  auto elsewhere = std::make_shared<stCell>(Vector3{0, 0, 40}, enCellDir::North, enCellType::Run);
  GameData::PlayerCurrentCell = elsewhere;
  Coin* taken = ring->coins[2].Get();
  manager->DestroyCoin(taken, CoinDestroyReason::PLAYER_PICKUP);  // already picked up
  // All seven coins were out, so the one just returned is the only free coin and this spawn is
  // bound to reuse it.
  manager->SpawnCoin({5, 0, 0});  // and the pool hands it out again elsewhere
  ASSERT_TRUE(taken->IsActive);
  ring->CollectAllCoins(manager);
  StepFrames(60);
  EXPECT_FALSE(ring->active);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 6);
  StepFrames(30);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 6) << "credited once";
  EXPECT_EQ(GameData::CoinHUDString, "6");
  // The six credited coins are free again, and the seventh is still out at its new place.
  EXPECT_EQ(manager->InactiveCoins.size(), 6u);
  EXPECT_TRUE(taken->IsActive) << "the ring let go of a coin that left it";
  EXPECT_EQ(taken->Position, (Vector3{5, 0, 0}));
  ring->Release();
  EXPECT_EQ(manager->gameObject().transform().childCount(), 7) << "no coin went with the holder";

  // Zeroed so that the check below sees just what the cell's release adds.
  GameData::CoinsMissed = 0;
  cell->m_Coins.erase(
      std::remove(cell->m_Coins.begin(), cell->m_Coins.end(), engine::Handle<Coin>(taken)),
      cell->m_Coins.end());  // the pick-up took its coin off the list
  engine::ConsoleCapture console;
  // Coins left on the list would be returned to the pool a second time here, and that logs the
  // warning tested earlier.
  cell->Release();
  EXPECT_EQ(GameData::CoinsMissed, 0) << "no credited coin is returned again";
  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
}

// Releasing an uncollected ring hands its coins back to the manager as their parent, so they do
// not depend on the ring's holder.
TEST_F(CoinRingTest, AfterReleaseTheRingIsNowhere) {
  EXPECT_EQ(ring->GetRingPos(), (Vector3{0, 3, 10}));
  ring->Release();
  EXPECT_EQ(ring->GetRingPos(), CoinCircleGenerator::kNoRing);
  EXPECT_FALSE(ring->active);
  for (const auto& coin : ring->coins)
    EXPECT_EQ(&coin.Get()->transform().parent()->gameObject(), &manager->gameObject());
}

}  // namespace
