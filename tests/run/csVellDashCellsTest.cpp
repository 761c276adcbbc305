// The run controller's cell chain over the shipped level, with a stand-in player that
// drives through the cells: how far ahead the track reaches, when cells are dropped,
// the hill steps, the rebuilds, and that a long run holds no more than a short one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Random.h"
#include "run/csVellDash.h"
#include "run/environment/KVREnvironmentAssetData.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/player/GamePlayer.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDObstacle.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/PowerUpObject.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using CellPtr = std::shared_ptr<stCell>;

// The tests steer the controller through shared state in GameData: PlayerCurrentCell and
// PlayerTimer say where the player is, and TileSpawnList is the queue of tiles to be laid next.
// StartRun puts the player on the first cell, Drive moves it, and CreateNewCellsIfNeeded then
// drops and lays cells around it. PlayerCurrentCell does not own its cell, so a cell dropped from
// m_cells can expire. HandedOut and Held count the same objects from two sides, once from the
// pools and once from the live cells, and a difference between them means an object was lost or
// left behind.
class CellChainTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the random picks repeat, so a failure in a long run can be reproduced.
    // Tests that need a particular roll seed again themselves.
    engine::Random::InitState(424242u);
    engine::Scene& scene = LoadEmptyScene("main");
    scene.CreateGameObject("Pool")->AddComponent<PoolingManager>();
    coins = scene.CreateGameObject("Coins")->AddComponent<GameCoinManager>();
    coins->CreateCoins(200);
    run = scene.CreateGameObject("Run")->AddComponent<csVellDash>();
    player = scene.CreateGameObject("Player")->AddComponent<GamePlayer>();
    run->m_GamePlayer = player;
    player->currentPlayerState = PlayerState::Running;
    run->Obstacles.LoadFromResources();
    run->PowerupPrefabs.LoadFromResources();
    KVREnvironmentManager::Instance().Initialise();
    GameData::GameState = GameState::Playing;
    // Tests that need the tutorial overwrite this after SetUp, because the sub-theme changes what
    // CreateCells queues.
    GameData::CurrentSubTheme = enCellSubTheme::City;
  }

  void LoadShippedLevel() {
    // The loaders live in optionals, so a test that never calls this runs with neither of them and
    // sees only filler tiles and those it queues itself.
    tiles.emplace("Tiles");
    segments.emplace("Segments");
    ASSERT_TRUE(TWTileLoader::Load("ServerData_tiles"));
    ASSERT_TRUE(TWSegmentLoader::Load("ServerData_segments"));
  }

  // The player on the first cell of a fresh track.
  void StartRun() {
    // CreateCells must come first: front() needs a filled list, and the player must stand on a
    // cell of the new chain and not on one from an earlier start.
    run->CreateCells();
    GameData::PlayerCurrentCell = run->m_cells.front();
    GameData::PlayerTimer = 0.0f;
  }

  // The player moves on by `step` of a cell; at the end of a cell it enters the next.
  void Drive(float step) {
    // The step must not be more than 1, since one call enters at most one new cell. With 0.125 the
    // eighth call brings the timer to exactly 1.0, enters the next cell and leaves the timer at 0.
    GameData::PlayerTimer += step;
    if (GameData::PlayerTimer >= 1.0f) {
      // The remainder is carried over and not cleared, so uneven steps do not lose distance at a
      // cell border.
      GameData::PlayerTimer -= 1.0f;
      const CellPtr current = GameData::PlayerCurrentCell.lock();
      ASSERT_NE(current, nullptr);
      stCell* next = current->GetNextCell();
      ASSERT_NE(next, nullptr) << "the track ran out under the player";
      next->Visited = true;
      // GetNextCell gives a raw pointer. shared_from_this joins the ownership the chain already
      // has, where a new shared_ptr made from the raw pointer would delete the cell a second time.
      GameData::PlayerCurrentCell = next->shared_from_this();
    }
  }

  // Cells in front of the player, not counting its own: with 7 cells and the player at index 1
  // this is 5.
  int Ahead() const { return static_cast<int>(run->m_cells.size()) - run->PlayerCellIndex() - 1; }

  // Objects handed out and not returned.
  std::size_t HandedOut() const {
    // An object counts as out while it is active in the scene. The templates come from
    // PooledTemplates, which also remembers earlier ones, so an object left active after its cell
    // has gone still shows up here.
    std::size_t n = 0;
    for (const auto* prefab : PooledTemplates())
      if (const auto* pool = PoolingManager::Manager()->PoolOf(prefab))
        for (const auto& h : pool->Objects)
          n += h->activeInScene() ? 1 : 0;
    return n;
  }
  // Every object the pools of these templates have made, free or out: what a pool that
  // stopped growing keeps to, however many parts each template's object has.
  static std::size_t Pooled(const std::set<const ObjectTemplate*>& templates) {
    // The caller passes the set, so that the same templates can be counted at two moments and
    // compared. A template without a pool adds nothing.
    std::size_t n = 0;
    for (const auto* prefab : templates)
      if (const auto* pool = PoolingManager::Manager()->PoolOf(prefab))
        n += pool->Objects.size();
    return n;
  }
  // What the live cells hold of the pools.
  std::size_t Held() const {
    // A cell has at most one model, so that adds 0 or 1. Coins are not included; the long run
    // compares them with the coin manager's own list.
    std::size_t n = 0;
    for (const CellPtr& cell : run->m_cells) {
      n += cell->m_Clouds.size() + cell->m_ObstacleList.size() + cell->PowerUps.size();
      n += cell->CellModel() ? 1 : 0;
    }
    return n;
  }
  std::set<const ObjectTemplate*> PooledTemplates() const {
    // The live cells show only what is in use now, so the result is merged with everything earlier
    // calls found. The memory grows only when this is called: a template that comes and goes
    // between two calls is not in it.
    std::set<const ObjectTemplate*> seen;
    for (const CellPtr& cell : run->m_cells) {
      if (cell->CellModel())
        seen.insert(cell->CellModel()->prefab());
      for (const auto& o : cell->m_ObstacleList)
        seen.insert(o->ObjectMesh->prefab());
      for (const auto& p : cell->PowerUps)
        if (p->mesh)
          seen.insert(p->mesh->prefab());
    }
    seen.insert(everSeen.begin(), everSeen.end());
    everSeen.insert(seen.begin(), seen.end());
    return seen;
  }

  GameCoinManager* coins = nullptr;
  csVellDash* run = nullptr;
  GamePlayer* player = nullptr;
  std::optional<engine::testing::ScopedComponent<TWTileLoader>> tiles;
  std::optional<engine::testing::ScopedComponent<TWSegmentLoader>> segments;
  // Mutable because the const counting helpers add to it. It is what lets HandedOut look into the
  // right pools once the chain is empty.
  mutable std::set<const ObjectTemplate*> everSeen;
};

TEST_F(CellChainTest, AFakePlayerDrivesTenThousandCellsOfTheShippedLevel) {
  LoadShippedLevel();
  StartRun();
  // Every cell model is made before the run: no laying of a cell makes one.
  std::map<const ObjectTemplate*, std::size_t> modelsAtStart;
  // The sizes are taken after StartRun, so the models of the first cells are already in them. The
  // end of the test demands exactly the same sizes, and one model made during the run would fail
  // it.
  for (const KVREnvironmentAssetData* data : KVREnvironmentManager::Instance().AssetData) {
    ASSERT_TRUE(data->IsLoaded());
    const auto* pool = PoolingManager::Manager()->PoolOf(data->ObjectData());
    ASSERT_NE(pool, nullptr);
    ASSERT_GE(pool->Objects.size(), static_cast<std::size_t>(csVellDash::kNearCells));
    modelsAtStart[data->ObjectData()] = pool->Objects.size();
  }
  // Weak pointers, so that the test itself does not keep the first cells alive and spoil the check
  // that they were freed.
  std::vector<std::weak_ptr<stCell>> early;
  std::size_t madeAt2000 = 0;
  std::set<const ObjectTemplate*> seenAt2000;
  int cellsEntered = 0;
  int lastId = -1;
  while (cellsEntered < 10000) {
    // Index and timer are read before the call, because dropping cells at the rear shifts the
    // player's index. The old rear is held by a shared pointer, so a new cell cannot take over its
    // address and pass for it in the comparison.
    const int indexBefore = run->PlayerCellIndex();
    const float timerBefore = GameData::PlayerTimer;
    const CellPtr rearBefore = run->m_cells.front();
    run->CreateNewCellsIfNeeded(false);
    if (run->m_cells.front() != rearBefore) {
      ASSERT_GE(indexBefore, 1) << "dropped with the player on the rearmost cell";
      ASSERT_GT(timerBefore, 0.5f) << "dropped before the middle of the cell";
    }
    // Checked after every call, at all eight timer positions in a cell, and not just when a new
    // cell is entered.
    ASSERT_GE(Ahead(), 4) << "after " << cellsEntered << " cells";

    const CellPtr current = GameData::PlayerCurrentCell.lock();
    // Eight steps to a cell give the timer values 0, 0.125 and so on up to 0.875. The first of
    // them past the middle, where a drop is allowed, is 0.625.
    Drive(0.125f);
    const CellPtr now = GameData::PlayerCurrentCell.lock();
    if (now != current) {
      ++cellsEntered;
      // Ids must rise strictly along the track, so a cell entered twice or laid out of order fails
      // here. Starting from -1 lets the first id be 0.
      ASSERT_GT(now->id, lastId);
      lastId = now->id;
      if (early.size() < 200)
        early.push_back(now);
      // By 2000 cells the common templates have been in use, so their pools should have reached
      // their working size. The template set is kept along with the count, so the end of the run
      // measures the same pools.
      if (cellsEntered == 2000) {
        seenAt2000 = PooledTemplates();
        madeAt2000 = Pooled(seenAt2000);
      }
    }
  }
  // Heights: each cell after a hill lies 10 lower, every other keeps its height.
  for (std::size_t i = 1; i < run->m_cells.size(); ++i) {
    const stCell& a = *run->m_cells[i - 1];
    const stCell& b = *run->m_cells[i];
    const float drop = a.CellType == enCellType::Hill_Down ? 10.0f : 0.0f;
    // Far down the track a float keeps about two decimals.
    EXPECT_NEAR(b.CellPosition.y, a.CellPosition.y - drop, 0.05f);
    EXPECT_NEAR(b.CellPosition.z - a.CellPosition.z, stCell::kLength, 0.05f);
  }
  for (const auto& gone : early)
    EXPECT_TRUE(gone.expired()) << "a dropped cell was kept alive";
  // The chain must stay short however far the player has gone: after 10000 cells at most 40 may be
  // left.
  EXPECT_LE(run->m_cells.size(), 40u);
  std::size_t obstacles = 0, coinsOnTrack = 0;
  for (const CellPtr& cell : run->m_cells) {
    obstacles += cell->m_ObstacleList.size();
    coinsOnTrack += cell->m_Coins.size();
  }
  EXPECT_GT(obstacles, 0u) << "the level's cells are filled";
  EXPECT_GT(coinsOnTrack, 0u);
  EXPECT_EQ(coinsOnTrack, coins->Coins.size()) << "every coin out is on a live cell";
  EXPECT_EQ(HandedOut(), Held()) << "every handed-out object belongs to a live cell";
  // The pools in use by then stopped growing (a rare template may start its pool later).
  const std::size_t madeAtEnd = Pooled(seenAt2000);
  // Growth of one twentieth is allowed, in whole numbers: 400 objects by cell 2000 may become 420
  // by the end, and fewer than 20 may not grow at all.
  EXPECT_LE(madeAtEnd, madeAt2000 + madeAt2000 / 20) << "the pools stopped growing";
  for (const auto& [model, count] : modelsAtStart)
    EXPECT_EQ(PoolingManager::Manager()->PoolOf(model)->Objects.size(), count)
        << "a cell model was made mid-run";
}

TEST_F(CellChainTest, CellsAreDroppedOnlyPastTheMiddleOfASecondCell) {
  // Three plain cells ahead of the start cell.
  StartRun();
  ASSERT_GE(run->m_cells.size(), 2u);
  struct Case {
    int index;
    float timer;
    bool force;
    bool drops;
  };
  // The pairs sit on both sides of each condition. On the rearmost cell nothing goes even at 0.9;
  // on the second, 0.5 keeps the rear and 0.51 drops it; force keeps it even at 0.9. Index 2 shows
  // that two cells can go at once.
  const Case cases[] = {
      {0, 0.9f, false, false}, {1, 0.5f, false, false}, {1, 0.51f, false, true},
      {1, 0.9f, true, false},  {2, 0.6f, false, true},
  };
  for (const Case& c : cases) {
    // Each case moves the player and may shorten the chain, so the next one starts from a new
    // track.
    run->DestroyAllCells();
    StartRun();
    for (int i = 0; i < 3; ++i)
      GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
    // The player is still on the first cell at timer 0 and force is on, so this call can only add
    // cells and the rear stays in place for the real check.
    run->CreateNewCellsIfNeeded(true);
    ASSERT_GT(static_cast<int>(run->m_cells.size()), c.index + 1);
    const CellPtr rear = run->m_cells.front();
    const CellPtr at = run->m_cells[static_cast<std::size_t>(c.index)];
    GameData::PlayerCurrentCell = at;
    GameData::PlayerTimer = c.timer;
    const std::weak_ptr<stCell> watch = rear;
    run->CreateNewCellsIfNeeded(c.force);
    EXPECT_EQ(run->m_cells.front() != rear, c.drops)
        << "index " << c.index << " timer " << c.timer << " force " << c.force;
    if (c.drops) {
      EXPECT_EQ(run->m_cells.front(), at) << "everything behind the player goes";
    }
  }
}

TEST_F(CellChainTest, AHillLowersTheCellsAfterItExceptInTheDeathRocket) {
  auto hill = std::make_shared<TWTile>();
  hill->Type = enCellType::Hill_Down;
  for (bool rocket : {false, true}) {
    run->DestroyAllCells();
    // The first pass ends with this offset at -10, as checked below, while the rocket pass expects
    // 0 at its end, so each pass starts from 0.
    GameData::tileOffsetY = 0.0f;
    player->currentPlayerState = rocket ? PlayerState::DeathRocket : PlayerState::Running;
    StartRun();
    // StartRun may leave tiles in the queue. They would be laid too and upset the count of three
    // new cells.
    GameData::TileSpawnList.clear();
    GameData::TileSpawnList.push_back(hill);
    GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
    GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
    const std::size_t before = run->m_cells.size();
    run->CreateNextCell(run->m_cells.back(), 0);
    ASSERT_EQ(run->m_cells.size(), before + 3);
    // The hill cell keeps the old height and only the cells after it go down. From y = 0 the three
    // lie at 0, -10 and -10; the third shows that the step is taken once and not again for each
    // cell.
    const float y = run->m_cells[before]->CellPosition.y;
    EXPECT_FLOAT_EQ(run->m_cells[before + 1]->CellPosition.y, rocket ? y : y - 10.0f);
    EXPECT_FLOAT_EQ(run->m_cells[before + 2]->CellPosition.y, rocket ? y : y - 10.0f);
    EXPECT_FLOAT_EQ(GameData::tileOffsetY, rocket ? 0.0f : -10.0f);
  }
}

TEST_F(CellChainTest, TheDeathRocketRefillsWithFillerTilesOnly) {
  // The level is loaded so that real segments could be queued. Filler tiles alone then show that
  // the rocket state made the choice, and not a lack of level data.
  LoadShippedLevel();
  player->currentPlayerState = PlayerState::DeathRocket;
  GameData::TileSpawnList.clear();
  run->m_cells.push_back(
      std::make_shared<stCell>(engine::Vector3(), enCellDir::North, enCellType::Run));
  GameData::PlayerCurrentCell = run->m_cells.front();
  // No advance and no force: only the refill runs.
  run->CreateNewCellsIfNeeded(false);
  // The seven tiles are still in the queue after the call, which shows that the refill ran and
  // that nothing was laid from it.
  ASSERT_EQ(GameData::TileSpawnList.size(), 7u);
  for (const auto& tile : GameData::TileSpawnList)
    EXPECT_EQ(tile, TWTile::StraightEmpty);
}

TEST_F(CellChainTest, TheTutorialQueuesNoFiller) {
  GameData::CurrentSubTheme = enCellSubTheme::Tutorial;
  GameData::TileSpawnList.clear();
  run->m_cells.clear();
  // No level is loaded: whatever comes is the filler or nothing.
  run->CreateCells();
  // Only the start tile is laid. In the city sub-theme the same call, also without a level, gives
  // at least two cells, as the test of dropped cells requires.
  ASSERT_EQ(run->m_cells.size(), 1u);
  EXPECT_EQ(run->m_cells.front()->CellType, enCellType::StartTile);
}

TEST_F(CellChainTest, ATenTileSegmentBecomesTenCellsWithObstaclesButSixModels) {
  StartRun();
  auto tile = std::make_shared<TWTile>();
  tile->Type = enCellType::Run;
  KDObstacleDefinition bollard;
  bollard.Type = KDObstacleType::BOLLARD;
  // One node is enough for the obstacle to stand. A record without nodes would be left out, and
  // the counts below would be 0.
  bollard.PositionNodes = {{0, 0, 0}};
  tile->Obstacles = {bollard};
  run->DestroyAllCells();
  run->m_cells.push_back(
      std::make_shared<stCell>(engine::Vector3(), enCellDir::North, enCellType::StartTile));
  GameData::PlayerCurrentCell = run->m_cells.front();
  for (int i = 0; i < 10; ++i)
    GameData::TileSpawnList.push_back(tile);
  // The queue is capped at ten, so together with the start cell laid by hand the chain comes to
  // exactly eleven.
  GameData::TileSpawnList.resize(10);
  run->CreateNewCellsIfNeeded(true);
  ASSERT_EQ(run->m_cells.size(), 11u);
  for (std::size_t i = 1; i < run->m_cells.size(); ++i) {
    const stCell& cell = *run->m_cells[i];
    // Obstacles are placed on all ten new cells, but only those at index 1 to 5 are initialised
    // and have a model; 6 to 10 do without. The start cell at index 0 is not checked.
    EXPECT_EQ(cell.m_ObstacleList.size(), 1u) << i;
    EXPECT_EQ(cell.HasInitialized(), i < 6) << i;
    EXPECT_EQ(cell.CellModel() != nullptr, i < 6) << i;
  }
}

TEST_F(CellChainTest, AMegaRampRebuildsTheFrontWithoutFillingAnyCellTwice) {
  LoadShippedLevel();
  KVREnvironmentManager::Instance().LoadEnvironment(enCellTheme::NewYork);
  auto ramp = std::make_shared<TWTile>();
  ramp->Type = enCellType::Mega_Ramp;
  run->m_cells.push_back(
      std::make_shared<stCell>(engine::Vector3(), enCellDir::North, enCellType::StartTile));
  GameData::PlayerCurrentCell = run->m_cells.front();
  GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
  GameData::TileSpawnList.push_back(ramp);
  for (int i = 0; i < 4; ++i)
    GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
  run->CreateNewCellsIfNeeded(true);
  EXPECT_TRUE(GameData::SpawnFlightTiles);
  ASSERT_GE(run->m_cells.size(), 3u);
  // The start cell is index 0 and the straight tile index 1, so the ramp, second in the queue,
  // must be index 2 after the rebuild as well.
  EXPECT_EQ(run->m_cells[2]->CellType, enCellType::Mega_Ramp);
  std::set<int> ids;
  for (std::size_t i = 1; i < run->m_cells.size(); ++i) {
    // insert reports false for an id already in the set, so a cell that stands in the chain twice
    // fails here.
    EXPECT_TRUE(ids.insert(run->m_cells[i]->id).second);
    EXPECT_TRUE(run->m_cells[i]->HasInitializedObstacles()) << i;
  }
  EXPECT_EQ(HandedOut(), Held()) << "a cell filled twice would leave its first model behind";
  // The back links must match the order of the list, or a walk along the chain would reach cells
  // the rebuild has thrown away.
  for (std::size_t i = 1; i < run->m_cells.size(); ++i)
    EXPECT_EQ(run->m_cells[i]->Previous(), run->m_cells[i - 1].get());
}

TEST_F(CellChainTest, AReviveStartsAtTheOriginOnTheThemeOfThePlayersCell) {
  LoadShippedLevel();
  StartRun();
  // Forty steps of a quarter cell take the player ten cells on, so the revive starts from a chain
  // well away from the origin.
  for (int i = 0; i < 40; ++i)
    Drive(0.25f), run->CreateNewCellsIfNeeded(false);
  // Held weakly, so that the check below can see whether the revive really let go of the old cell.
  const std::weak_ptr<stCell> old = GameData::PlayerCurrentCell;
  run->CreateResurrectionCells();
  EXPECT_TRUE(old.expired());
  const CellPtr first = GameData::PlayerCurrentCell.lock();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, run->m_cells.front());
  EXPECT_EQ(first->CellType, enCellType::Run);
  EXPECT_EQ(first->CellPosition, engine::Vector3::zero());
  EXPECT_EQ(first->CellTheme, enCellTheme::NewYork);
  EXPECT_GE(Ahead(), 4);
  EXPECT_EQ(HandedOut(), Held());
}

TEST_F(CellChainTest, DestroyAndCreateKeepsOnlyThePlayersCell) {
  LoadShippedLevel();
  StartRun();
  for (int i = 0; i < 20; ++i)
    Drive(0.25f), run->CreateNewCellsIfNeeded(false);
  const CellPtr current = GameData::PlayerCurrentCell.lock();
  // Set by hand so that the check after the call proves DestroyAndCreate clears it.
  GameData::SpawnFlightTiles = true;
  run->DestroyAndCreate();
  EXPECT_FALSE(GameData::SpawnFlightTiles);
  // The player's cell is now the front, so the cells behind it have gone too, and the next one is
  // a filler tile.
  EXPECT_EQ(run->m_cells.front(), current);
  EXPECT_EQ(run->m_cells[1]->TileDefinition, TWTile::StraightEmpty);
  EXPECT_EQ(HandedOut(), Held());
  run->DestroyAllCells();
  EXPECT_TRUE(run->m_cells.empty());
  // With the chain empty no template can be read from a cell. The count works from those
  // remembered by the HandedOut call just before.
  EXPECT_EQ(HandedOut(), 0u);
}

// The roll a draw from this seed makes.
int DrawFor(std::uint64_t seed) {
  // This reseeds the one shared generator and uses up a roll. Whoever wants the roll itself must
  // seed again with the seed found, as the tests below do.
  engine::Random::InitState(seed);
  return engine::Random::RangeInclusive(0, 99);
}

// A seed whose first roll is `draw`.
std::uint64_t SeedDrawing(int draw) {
  // The draw must lie between 0 and 99, the range of the roll; for any other value the search
  // would not end.
  for (std::uint64_t seed = 1;; ++seed)
    if (DrawFor(seed) == draw)
      return seed;
}

struct GateCase {
  float speed;
  float chance;  // what a global-chance record is rolled against
};

class PowerupGateTest : public CellChainTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PowerupGateTest, AGlobalChanceRecordPassesOnTheDrawsUnderItsChance) {
  GameData::PlayerRunSpeed = GetParam().speed;
  TWPowerupDefinition record;
  record.Type = PowerUpType::Magnet;
  for (int draw = 0; draw < 100; ++draw) {
    const std::uint64_t seed = SeedDrawing(draw);
    // One time for each branch: 9.0 s fails whatever the roll, 9.5 s leaves it to the roll, and 26
    // s passes whatever the roll.
    for (float since : {9.0f, 9.5f, 26.0f}) {
      engine::Random::InitState(seed);
      run->timeSincePowerupSpawned = since;
      // The roll is a whole number and the comparison includes the limit: a chance of 37.5 lets 0
      // to 37 pass, 38 of 100 draws, and 43.75 lets 0 to 43 pass, 44 draws.
      const bool expected = since > 25.0f || (since > 9.0f && draw <= GetParam().chance);
      EXPECT_EQ(run->PassesPlacementGate(record), expected)
          << "draw " << draw << ", " << since << " s since the last";
      // Passing the gate restarts the clock, and a refusal leaves it running. It is set anew for
      // each time tried because a pass has just cleared it.
      EXPECT_FLOAT_EQ(run->timeSincePowerupSpawned, expected ? 0.0f : since);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PowerupGateTest,
                         ::testing::Values(GateCase{0.4f, 37.5f}, GateCase{0.8f, 43.75f}));

// A cell whose tile holds the given records.
CellPtr CellWith(std::vector<TWPowerupDefinition> records, float z = 0.0f) {
  // Each cell gets a tile of its own, because CreatePowerups can rewrite a record inside the tile
  // and a shared one would carry the change to other cells. The cell is not added to the chain.
  auto tile = std::make_shared<TWTile>();
  tile->Type = enCellType::Run;
  tile->Powerups = std::move(records);
  auto cell = std::make_shared<stCell>(engine::Vector3{0, 0, z}, enCellDir::North, enCellType::Run);
  cell->TileDefinition = tile;
  return cell;
}

TEST_F(CellChainTest, ALetterRecordWithoutAWordBecomesAMysteryBoxForGood) {
  run->CreatePowerups();  // the warm-up leaves one free mystery box in its pool
  player->timeRunning = 30.0f;
  GameData::MysteryBoxChance = 30.0f;
  TWPowerupDefinition letter;
  letter.Type = PowerUpType::DailyTaskLetter;

  CellPtr missed = CellWith({letter});
  // The chance is 30 and a roll must be below it: 30 just misses and 29 just hits, unlike the
  // placement gate, which lets the limit itself pass.
  engine::Random::InitState(SeedDrawing(30));
  run->CreatePowerups(missed);
  EXPECT_EQ(missed->TileDefinition->Powerups[0].Type, PowerUpType::DailyTaskLetter);
  EXPECT_TRUE(missed->PowerUps.empty());

  CellPtr hit = CellWith({letter});
  engine::Random::InitState(SeedDrawing(29));
  run->CreatePowerups(hit);
  EXPECT_EQ(hit->TileDefinition->Powerups[0].Type, PowerUpType::MysteryBox) << "in the tile itself";
  ASSERT_EQ(hit->PowerUps.size(), 1u);
  EXPECT_EQ(hit->PowerUps[0]->type, PowerUpType::MysteryBox);

  // The one pooled box is on the track: a second is not placed.
  CellPtr again = CellWith({hit->TileDefinition->Powerups[0]});
  // More than 25 s since the last item passes the gate without depending on a roll, so the empty
  // result below can come only from the lack of a free box.
  run->timeSincePowerupSpawned = 30.0f;
  run->CreatePowerups(again);
  EXPECT_TRUE(again->PowerUps.empty());
  EXPECT_FLOAT_EQ(run->timeSincePowerupSpawned, 0.0f) << "the gate was passed all the same";
}

TEST_F(CellChainTest, ARandomRecordBecomesAMagnetAScoreMultiplierOrADoubleJump) {
  TWPowerupDefinition random;
  random.Type = PowerUpType::Random;
  std::set<PowerUpType> kinds;
  for (int i = 0; i < 60; ++i) {
    // At 30 s the gate lets every record through, so each of the sixty cells must get an item. The
    // clock is set in the loop because each pass clears it.
    run->timeSincePowerupSpawned = 30.0f;
    CellPtr cell = CellWith({random});
    run->CreatePowerups(cell);
    ASSERT_EQ(cell->PowerUps.size(), 1u);
    kinds.insert(cell->PowerUps[0]->type);
    cell->Release();
  }
  EXPECT_EQ(kinds, (std::set<PowerUpType>{PowerUpType::Magnet, PowerUpType::ScoreMultiplier,
                                          PowerUpType::DoubleJump}));
}

TEST_F(CellChainTest, KindsWithoutATemplatePlaceNothing) {
  for (PowerUpType kind : {PowerUpType::CoinMultiplier, PowerUpType::Helmet}) {
    TWPowerupDefinition record;
    record.Type = kind;
    run->timeSincePowerupSpawned = 30.0f;
    CellPtr cell = CellWith({record});
    run->CreatePowerups(cell);
    EXPECT_TRUE(cell->PowerUps.empty()) << ToString(kind);
    // The clock is cleared though nothing was placed, so a kind without a template still uses up
    // the turn.
    EXPECT_FLOAT_EQ(run->timeSincePowerupSpawned, 0.0f);
  }
}

TEST_F(CellChainTest, WhatHasNoTemplateOrNoPathIsLeftOutAndSaidSo) {
  KVREnvironmentManager::Instance().LoadEnvironment(enCellTheme::NewYork);
  run->Obstacles.SceneryBollard = nullptr;
  auto tile = std::make_shared<TWTile>();
  tile->Name = "Odd";
  tile->Type = enCellType::Hill_Down;
  // Three records with one difference each: a template but no nodes, nodes but no template, and
  // both. Only the last can be placed, and the other two must not stop it.
  KDObstacleDefinition noPath, noTemplate, taxi;
  noPath.Type = taxi.Type = KDObstacleType::TAXI;
  noTemplate.Type = KDObstacleType::BOLLARD;
  noTemplate.PositionNodes = taxi.PositionNodes = {{0, 0, 0}};
  tile->Obstacles = {noPath, noTemplate, taxi};
  GameData::CurrentSubTheme = enCellSubTheme::Tutorial;  // hills are the city's only
  auto cell = std::make_shared<stCell>(engine::Vector3(), enCellDir::North, enCellType::Hill_Down);
  cell->TileDefinition = tile;
  run->m_cells.push_back(cell);

  engine::ConsoleCapture console;
  run->InitializeTileObstacles(cell);
  run->InitializeTile(cell);
  ASSERT_EQ(cell->m_ObstacleList.size(), 1u) << "only the taxi stands";
  EXPECT_EQ(cell->CellModel(), nullptr);
  EXPECT_TRUE(console.Contains("no position nodes"));
  EXPECT_TRUE(console.Contains("no template for obstacle BOLLARD"));
  EXPECT_TRUE(console.Contains("no cell model for Hill_Down"));
  // Data that is left out is reported, but below the level of an error.
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
}

}  // namespace
