// A track cell as the missions see it: the cell under the player counts once for the
// tunnel and broken-bridge missions, through the marks the cell class hands the missions.
#include "run/track/stCell.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Random.h"
#include "platform/core/math/Vector3.h"
#include "platform/templates/ObjectTemplate.h"
#include "run/track/Clouds.h"
#include "run/track/Coin.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDBreakableObject.h"
#include "run/track/PowerUpObject.h"
#include "shared/enums/EnumNames.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/run/LetterCell.h"
#include "tests/support/EngineFixture.h"

namespace {

// The index is the mission number that CurrentMissionA, B and C take; the cast only turns it into
// the list's index type.
Mission& At(int index) {
  return Mission::OneStarMissions[static_cast<std::size_t>(index)];
}

class stCellTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

// Each case places the player on a fresh cell and reads two things: the progress of one tunnel and
// one bridge mission, and the mark left on the cell.
TEST_F(stCellTest, TheMissionsCountTunnelsAndBrokenBridgesOncePerCell) {
  Mission::CurrentMissionA = 15;  // tunnels
  Mission::CurrentMissionB = 21;  // broken bridges
  Mission::CurrentMissionC = 16;  // tunnels, lifetime
  struct Case {
    enCellType type;
    float tunnels, bridges;
    bool marked;
  };
  // The two start types count as a tunnel, and plain Tunnel does not. Of the broken bridges the
  // centre piece counts for nothing, and a cell that counts for nothing stays unmarked.
  const Case cases[] = {
      {enCellType::Tunnel_Start, 1, 0, true},
      {enCellType::Underpass_Start, 1, 0, true},
      {enCellType::Broken_Bridge, 0, 1, true},
      {enCellType::Broken_Bridge_Left, 0, 1, true},
      {enCellType::Broken_Bridge_Right, 0, 1, true},
      {enCellType::Broken_Bridge_Center, 0, 0, false},
      {enCellType::Tunnel, 0, 0, false},
  };
  for (const auto& c : cases) {
    Mission::Reset();
    // The progress of missions 16 and 20 is what the checks below read, so these two are made
    // current before the cell is counted.
    Mission::CurrentMissionA = 16;
    Mission::CurrentMissionB = 20;
    auto cell = std::make_shared<stCell>(engine::Vector3(), enCellDir::North, c.type);
    // The player's cell is a weak handle; the local pointer is what keeps the cell alive during
    // the updates.
    GameData::PlayerCurrentCell = cell;
    Mission::UpdateCurrentTile();
    // The second update stands on the same cell and must add nothing, so the progress stays at 1
    // and does not reach 2.
    Mission::UpdateCurrentTile();
    GameData::PlayerCurrentCell.reset();
    Mission::UpdateCurrentTile();  // no cell: nothing to count
    EXPECT_EQ(cell->CheckedForMission, c.marked) << ToString(c.type);
    EXPECT_FLOAT_EQ(At(16).Progress(), c.tunnels) << ToString(c.type);
    EXPECT_FLOAT_EQ(At(20).Progress(), c.bridges) << ToString(c.type);
  }
}

// A scene with a pool, a coin manager and a cloud spawner, as the run has them.
class stCellContentsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the random cloud draws the same on every run, which the share test below
    // needs.
    engine::Random::InitState(11);
    LoadEmptyScene();
    engine::GameObject::Create("Pool")->AddComponent<PoolingManager>();
    coins = engine::GameObject::Create("Coins")->AddComponent<GameCoinManager>();
    clouds = engine::GameObject::Create("Clouds")->AddComponent<Clouds>();
    clouds->CloudObjects = {&cloud};
    // The counter is static and outlives each test object, so it has to be set to zero before
    // every test.
    kills = 0;
    DailyLetter::KillLetter = [] { ++kills; };
  }
  void TearDown() override {
    // The hook is global, so the counting function is replaced by an empty one and does not stay
    // behind for later tests.
    DailyLetter::KillLetter = [] {};
    EngineFixture::TearDown();
  }
  static std::shared_ptr<stCell> Make(enCellDir dir = enCellDir::North,
                                      stCell* previous = nullptr) {
    return stCell::Make(engine::Vector3(), dir, enCellType::Run, previous);
  }
  // Objects handed out by the pool of the template.
  static std::size_t InUse(const ObjectTemplate* prefab) {
    const auto* pool = PoolingManager::Manager()->PoolOf(prefab);
    std::size_t n = 0;
    if (pool != nullptr)
      for (const auto& h : pool->Objects)
        n += h->activeInScene() ? 1 : 0;
    return n;
  }

  // Pools are looked up by the template's address, so a template of its own for each kind lets
  // InUse count clouds, models and pick-ups apart.
  ObjectTemplate cloud{"Cloud"};
  ObjectTemplate model{"Model"};
  ObjectTemplate pickUp{"Magnet"};
  GameCoinManager* coins = nullptr;
  Clouds* clouds = nullptr;
  static inline int kills = 0;
};

TEST_F(stCellContentsTest, PreviousIsDerivedFromTheNeighbourBehindByDirection) {
  struct Case {
    enCellDir dir;
    // A pointer to member lets one loop set a different neighbour in each case: a cell facing
    // North has its predecessor to the South, one facing East to the West.
    stCell* stCell::*behind;
  };
  const Case cases[] = {{enCellDir::North, &stCell::NeighbourS},
                        {enCellDir::East, &stCell::NeighbourW},
                        {enCellDir::West, &stCell::NeighbourE},
                        {enCellDir::South, &stCell::NeighbourN}};
  for (const Case& c : cases) {
    auto cell = Make(c.dir);
    auto other = Make();
    EXPECT_EQ(cell->Previous(), nullptr) << ToString(c.dir) << ": nothing behind yet";
    (*cell).*c.behind = other.get();
    EXPECT_EQ(cell->Previous(), other.get()) << ToString(c.dir);
  }
  auto junction = Make(enCellDir::NorthSouth);
  auto other = Make();
  junction->NeighbourS = other.get();
  // NorthSouth is not a single direction, so no neighbour counts as the one behind, even though
  // the southern one is set.
  EXPECT_EQ(junction->Previous(), nullptr);
}

TEST_F(stCellContentsTest, ADroppedCellLeavesNoLinkOrHandleBehind) {
  auto a = Make();
  auto b = Make(enCellDir::North, a.get());
  auto c = Make(enCellDir::North, b.get());
  a->NeighbourN = b.get();
  b->NeighbourS = a.get();
  b->NeighbourN = c.get();
  c->NeighbourS = b.get();
  GameData::PlayerCurrentCell = b;
  const std::weak_ptr<stCell> watch = b;
  // This was the only owning pointer to the middle cell. The player's handle is weak and the
  // neighbour links are plain pointers, so the cell is destroyed here.
  b.reset();  // the chain lets go
  EXPECT_TRUE(watch.expired()) << "neighbour links do not keep a cell alive";
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), nullptr);
  // The dying cell has to clear the links that point to it, or both neighbours would be left with
  // dangling pointers.
  EXPECT_EQ(a->NeighbourN, nullptr);
  EXPECT_EQ(c->NeighbourS, nullptr);
  EXPECT_EQ(c->Previous(), nullptr);
}

TEST_F(stCellContentsTest, ANewCellTakesTheMemoryAndListsOfOneGoneOnlyOnceNoHandleReadsIt) {
  auto gone = Make();
  // Twenty coins make the list grow, so that its capacity can be recognised later in another cell.
  for (int i = 0; i < 20; ++i)
    gone->m_Coins.emplace_back(coins->SpawnCoin({}));
  gone->Release();
  // Kept as a bare address for comparison; it is not read through once the cell is gone.
  const void* memory = gone.get();
  // This handle does not keep the cell alive but does keep its memory from being reused, so the
  // next cell made has to be placed elsewhere.
  std::weak_ptr<stCell> watch = gone;
  gone.reset();
  auto held = Make();
  EXPECT_NE(held.get(), memory) << "a handle to the dropped cell still holds its memory";
  EXPECT_TRUE(watch.expired());
  // With the last handle gone the memory is free, and the next cell made takes it over.
  watch.reset();
  auto next = Make();
  EXPECT_EQ(next.get(), memory);
  EXPECT_EQ(next->id, held->id + 1) << "made afresh";
  EXPECT_TRUE(next->m_Coins.empty());
  EXPECT_TRUE(next->m_ObstacleList.empty());
  // The sum of both cells is checked because the list's room is passed on separately from the
  // memory and may already have gone to the cell made in between.
  EXPECT_GE(next->m_Coins.capacity() + held->m_Coins.capacity(), 20u)
      << "the coin list's room came with it";
}

TEST_F(stCellContentsTest, ReleaseGivesEverythingBackAndCountsTheCoinsMissed) {
  auto cell = Make();
  // The number of clouds is random, so it is read from the cell and not assumed.
  const std::size_t cloudCount = cell->m_Clouds.size();
  EXPECT_EQ(InUse(&cloud), cloudCount);
  cell->SetCellModel(PoolingManager::Create(&model));
  for (int i = 0; i < 3; ++i)
    cell->m_Coins.emplace_back(coins->SpawnCoin({0, 1, static_cast<float>(i)}));
  // The power-up and both letters come from the same template, so a single count of zero later
  // shows that all three went back.
  cell->PowerUps.push_back(
      std::make_unique<PowerUpObject>(PoolingManager::Create(&pickUp), PowerUpType::Magnet));
  cell->AddLetterPickUp(PoolingManager::Create(&pickUp));
  cell->AddLetterPickUp(PoolingManager::Create(&pickUp));
  GameData::CoinsMissed = 0;

  cell->Release();
  EXPECT_EQ(GameData::CoinsMissed, 3);
  EXPECT_TRUE(coins->Coins.empty());
  EXPECT_EQ(coins->InactiveCoins.size(), 3u);
  // Coins returned to the manager must be switched off and moved to the parking position, not just
  // taken out of the active list.
  for (Coin* coin : coins->InactiveCoins) {
    EXPECT_FALSE(coin->IsActive);
    EXPECT_EQ(coin->Position, Coin::kParked);
  }
  EXPECT_EQ(kills, 2) << "once per letter";
  EXPECT_EQ(InUse(&pickUp), 0u);
  EXPECT_EQ(InUse(&cloud), 0u);
  EXPECT_EQ(InUse(&model), 0u);
  EXPECT_TRUE(cell->m_Coins.empty());
  EXPECT_TRUE(cell->PowerUps.empty());
  EXPECT_TRUE(cell->m_Clouds.empty());

  cell->Release();  // nothing is left to give twice
  EXPECT_EQ(GameData::CoinsMissed, 3);
  EXPECT_EQ(kills, 2);
}

TEST_F(stCellContentsTest, RemoveObstaclesKeepsTheModelAndTheClouds) {
  auto cell = Make();
  cell->SetCellModel(PoolingManager::Create(&model));
  cell->m_Coins.emplace_back(coins->SpawnCoin({0, 1, 0}));
  const std::size_t cloudCount = cell->m_Clouds.size();
  // Gives back the coins but not the whole cell: unlike Release, it leaves the model in use and
  // the clouds in place.
  cell->RemoveObstacles();
  EXPECT_TRUE(cell->m_Coins.empty());
  EXPECT_EQ(InUse(&model), 1u);
  EXPECT_EQ(cell->m_Clouds.size(), cloudCount);
}

TEST_F(stCellContentsTest, TheModelsRestingPiecesArePutBackWhenItIsTaken) {
  auto cell = Make();
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  // A model without breakable pieces is valid: the list stays empty and the collision query
  // answers null.
  cell->SetCellModel(std::make_shared<TWManagedGameObject>(bare));
  EXPECT_TRUE(cell->Breakables.empty());
  EXPECT_EQ(cell->CheckIfCollideWithAnObstacle({0, 0, 0}), nullptr);

  engine::GameObject* root = engine::GameObject::Create("Model");
  engine::GameObject* piece = engine::GameObject::Create("Piece", root);
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", root);
  piece->transform().SetLocalPosition({1, 2, 3});
  auto* breakable = piece->AddComponent<KDBreakableObject>();
  hidden->AddComponent<KDBreakableObject>();
  // Switched off before the model is handed over, since that is when the cell collects its pieces.
  hidden->SetActive(false);
  auto handle = std::make_shared<TWManagedGameObject>(root);
  cell->SetCellModel(handle);
  ASSERT_EQ(cell->Breakables.size(), 1u) << "inactive pieces are skipped";

  breakable->BreakWithVelocity({0, 5, 0});
  StepFrames(10);
  // Confirms that the piece really flew off; otherwise the reset below would prove nothing.
  EXPECT_NE(piece->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  cell->SetCellModel(handle);  // the model is reused
  EXPECT_TRUE(breakable->IsActive);
  EXPECT_EQ(piece->transform().localPosition(), (engine::Vector3{1, 2, 3}));
  // Putting the piece back in place is not enough: if its velocity had survived the reset, it
  // would have moved off again within these frames.
  StepFrames(2);
  EXPECT_EQ(piece->transform().localPosition(), (engine::Vector3{1, 2, 3})) << "it stopped flying";
}

TEST_F(stCellContentsTest, AboutAQuarterOfTheCloudSlotsHoldACloud) {
  int held = 0;
  constexpr int kCells = 2000;
  for (int i = 0; i < kCells; ++i) {
    auto cell = Make();
    held += static_cast<int>(cell->m_Clouds.size());
    // Gives the clouds back before the next cell is made, so the 2000 cells draw on the same few
    // pooled objects.
    cell->Release();
  }
  // Six slots in each of 2000 cells make 12000, and 6.0 keeps the division from being done in
  // integers. The tolerance allows shares from 0.24 to 0.28, that is 2880 to 3360 clouds.
  const double share = held / (kCells * 6.0);
  EXPECT_NEAR(share, 0.26, 0.02);
}

TEST_F(stCellContentsTest, WithoutCloudTemplatesACellHasNoClouds) {
  clouds->CloudObjects.clear();
  EXPECT_TRUE(Make()->m_Clouds.empty());
  // The first check had a spawner without templates, this one has no spawner at all.
  // DestroyImmediate takes effect at once, so the pointer must not be used after this line.
  engine::Object::DestroyImmediate(&clouds->gameObject());
  EXPECT_TRUE(Make()->m_Clouds.empty());
}

}  // namespace
