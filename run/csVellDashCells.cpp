// The cell chain of the run controller: the queue of tiles becomes cells at the front
// of the track, the cells near the player get their models, coins and pick-ups, every
// new cell its obstacles, and the cells the player has left are dropped.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"
#include "run/csVellDash.h"
#include "run/environment/KVREnvironmentAssetData.h"
#include "run/environment/KVREnvironmentHelper.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/player/GamePlayer.h"
#include "run/track/CellTurning.h"
#include "run/track/CoinCurveGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDObstacle.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/KDTrashDumperManager.h"
#include "run/track/PowerUpObject.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "shared/enums/EnumNames.h"
#include "shared/progress/GameData.h"
#include "shared/seams/run/LetterCell.h"

namespace {
using CellPtr = std::shared_ptr<stCell>;

// Links `next` after `previous` by the direction; no links for the other directions.
void LinkPair(stCell& previous, stCell& next, enCellDir direction) {
  // Both cells are linked, so the chain can be walked either way. The links hold plain addresses
  // and own nothing: m_cells is what keeps the cells.
  switch (direction) {
    case enCellDir::North:
      previous.NeighbourN = &next;
      next.NeighbourS = &previous;
      break;
    case enCellDir::South:
      previous.NeighbourS = &next;
      next.NeighbourN = &previous;
      break;
    case enCellDir::East:
      previous.NeighbourE = &next;
      next.NeighbourW = &previous;
      break;
    case enCellDir::West:
      previous.NeighbourW = &next;
      next.NeighbourE = &previous;
      break;
    default:
      break;
  }
}

// Gives 0 to 99, so the kind of comparison matters: with a chance of 0, "chance >= draw" still
// passes on a draw of 0, while "chance > draw" does not pass at all.
int Draw() {
  return engine::Random::RangeInclusive(0, 99);
}
}  // namespace

// Compares cells by identity. The index shifts when cells behind the player are dropped, so it has
// to be asked for again after the chain changes.
int csVellDash::PlayerCellIndex() const {
  const CellPtr current = GameData::PlayerCurrentCell.lock();
  if (!current)
    return -1;
  const auto it = std::find(m_cells.begin(), m_cells.end(), current);
  return it == m_cells.end() ? -1 : static_cast<int>(it - m_cells.begin());
}

void csVellDash::CreateCells() {
  GameData::CurrentTheme = enCellTheme::NewYork;
  GameData::ThemeChangeTimer = 30.0f;
  // Comes before the warm-up, which passes over data that is not loaded, and before the first cell
  // asks for a model.
  KVREnvironmentManager::Instance().LoadEnvironment(GameData::CurrentTheme);
  WarmCellModels();
  m_cells.push_back(
      stCell::Make(engine::Vector3::zero(), enCellDir::North, enCellType::StartTile, nullptr));
  engine::RenderSettings::skybox = HollywoodPack.SkyboxMaterial;
  // Puts an empty straight after the start tile; the tutorial goes directly to its own segments.
  if (GameData::CurrentSubTheme != enCellSubTheme::Tutorial)
    GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
  // Forced, because the player's cell is not in the new chain yet and the ordinary test would lay
  // nothing.
  CreateNewCellsIfNeeded(true);
}

void csVellDash::WarmCellModels() {
  // No more than the near cells hold a model at once, whichever models the draws pick:
  // with that many copies of each made now, laying a cell never makes one mid-run.
  for (const KVREnvironmentAssetData* data : KVREnvironmentManager::Instance().AssetData)
    if (data->Theme == GameData::CurrentTheme && data->IsLoaded())
      PoolingManager::Warm(data->ObjectData(), static_cast<std::size_t>(kNearCells));
}

// Tops up the queue, drops the cells behind the player, lays queued tiles at the front and fills
// the near cells. The queue is topped up even when the rest is skipped. Forced calls drop nothing:
// those in this file come right after the chain has been built or cut. The call can re-enter
// itself, as some models rebuild the chain while they are being made.
void csVellDash::CreateNewCellsIfNeeded(bool ForceCreate) {
  const GamePlayer* player = m_GamePlayer.Get();
  const bool deathRocket =
      player != nullptr && player->currentPlayerState == PlayerState::DeathRocket;
  // Runs until seven tiles are queued. The attempt limit ends the loop should AddSegments add
  // nothing, and with more than six live cells no tile is added at all.
  for (int attempts = 0; GameData::TileSpawnList.size() <= kMaxQueuedTiles; ++attempts) {
    if (attempts >= kRefillAttempts || m_cells.size() > kMaxLiveCells)
      break;
    if (deathRocket)
      GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
    else
      KDSegmentManager::AddSegments(1);
  }

  const int playerIndex = PlayerCellIndex();
  // An index of at least 1 means there is a cell behind the player to drop; -1, for a player who
  // is not on the chain, fails here too.
  const bool advance = playerIndex >= CELL_POS_BEFORE_REMOVE && GameData::PlayerTimer > 0.5f;
  if (!advance && !ForceCreate)
    return;

  if (!ForceCreate) {
    const CellPtr current = GameData::PlayerCurrentCell.lock();
    // Goes backwards so that erasing one cell leaves the lower indexes valid. With the player at
    // index 2, cells 1 and 0 go and the player's cell becomes the first.
    for (int i = playerIndex - 1; i >= 0; --i) {
      if (m_cells[static_cast<std::size_t>(i)] == current)
        continue;
      // This copy keeps the cell alive after the erase, until Release has run.
      const CellPtr gone = m_cells[static_cast<std::size_t>(i)];
      m_cells.erase(m_cells.begin() + i);
      gone->Release();
    }
  }

  // The length before laying: cells from this index on are new and get their obstacles in the last
  // loop.
  const std::size_t n = m_cells.size();
  if (n > 0)
    CreateNextCell(m_cells.back(), static_cast<int>(n));

  // A model may rebuild the front of the chain while this walks it: the length is read
  // afresh and the cells' flags keep each from being filled twice.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kNearCells) && i < m_cells.size(); ++i) {
    // A copy, not a reference into m_cells, since filling the cell may change the vector
    // underneath it.
    const CellPtr cell = m_cells[i];
    InitializeTile(cell);
  }
  for (std::size_t i = n; i < m_cells.size(); ++i) {
    const CellPtr cell = m_cells[i];
    InitializeTileObstacles(cell);
  }
}

// Turns queued tiles into cells, each placed after the one before, until the queue is empty. It
// stops early at a cell that has a secondary direction and has not been visited, and the remaining
// tiles wait in the queue. Returns whether it laid anything.
bool csVellDash::CreateNextCell(CellPtr previous, int /*count*/) {
  bool laid = false;
  const GamePlayer* player = m_GamePlayer.Get();
  const bool deathRocket =
      player != nullptr && player->currentPlayerState == PlayerState::DeathRocket;
  while (previous && !GameData::TileSpawnList.empty() &&
         (previous->Visited || previous->CellDirectionSecondary == enCellDir::None)) {
    std::shared_ptr<TWTile> tile = GameData::TileSpawnList.front();
    GameData::TileSpawnList.pop_front();
    engine::Vector3 position =
        previous->CellPosition +
        CellTurning::Turn({0.0f, 0.0f, stCell::kLength}, previous->CellDirection);
    if (previous->CellType == enCellType::Hill_Down && !deathRocket) {
      // The cell after a downhill lies 10 lower, and tileOffsetY drops by the same amount, so two
      // hills lower both by 20. During a death rocket the track stays level.
      position.y -= kHillStep;
      GameData::tileOffsetY -= kHillStep;
    }
    // An empty queue entry becomes a Run cell; having no definition, it gets a model but no coins,
    // obstacles or pick-ups.
    const enCellType type = tile ? tile->Type : enCellType::Run;
    auto cell = stCell::Make(position, previous->CellDirection, type, previous.get());
    // The type had to be read before this, as the move leaves tile empty.
    cell->TileDefinition = std::move(tile);
    cell->CellTheme = GameData::CurrentTheme;
    LinkPair(*previous, *cell, previous->CellDirection);
    m_cells.push_back(cell);
    previous = std::move(cell);
    laid = true;
  }
  return laid;
}

void csVellDash::InitializeTile(const CellPtr& cell) {
  if (!cell || cell->HasInitialized())
    return;
  // Set before the filling, not after it: CreateCellModel may call ClearUninitilized, which drops
  // cells without this flag and starts another fill. The cell has to survive that and must not be
  // filled twice.
  cell->SetHasInitialized(true);
  CreateCellModel(cell);
  CreateCoins(cell);
  InitializeTilePowerups(cell);
}

// Has a flag of its own because a new cell beyond the near ones gets its obstacles first and its
// model only later.
void csVellDash::InitializeTileObstacles(const CellPtr& cell) {
  if (!cell || cell->HasInitializedObstacles())
    return;
  CreateObstacles(cell);
  cell->SetHasInitializedObstacles(true);
}

void csVellDash::InitializeTilePowerups(const CellPtr& cell) {
  if (!cell || cell->HasInitializedPowerups())
    return;
  CreatePowerups(cell);
  cell->SetHasInitializedPowerups(true);
}

// Picks a template by the cell's type, places it, then applies the side effects of some tiles:
// toCity changes the sub-theme, and rebuild drops the unfilled cells and lays new ones. A type the
// switch does not name keeps a null model and ends in the warning, as does a template that cannot
// be had.
void csVellDash::CreateCellModel(const CellPtr& cell) {
  using H = KVREnvironmentHelper;
  using T = enCellType;
  const GamePlayer* player = m_GamePlayer.Get();
  const bool flying = player != nullptr && player->currentPlayerState == PlayerState::Flying;
  const stCell* next = cell->GetNextCell();
  // The last cell of the chain has no next one, which counts as not being a Run.
  const bool nextIsRun = next != nullptr && next->CellType == T::Run;
  // Taken before toCity changes the sub-theme, so the rebuild tests compare with what the cell
  // found.
  const enCellSubTheme subTheme = GameData::CurrentSubTheme;

  const engine::ObjectTemplate* model = nullptr;
  bool hasModel = true;
  bool rebuild = false;
  bool toCity = false;
  switch (cell->CellType) {
    case T::StartTile:
      model = H::GetStartTile(false);
      break;
    case T::Run:
      model = (flying || GameData::SpawnFlightTiles) ? H::GetRandomGliderTile()
                                                     : H::GetRandomStraightTile(nextIsRun);
      break;
    case T::Hill_Down:
      model = H::GetRandomHillTile();
      break;
    case T::Mega_Ramp:
      model = H::GetRandomMegaRampTile();
      break;
    case T::Mega_Ramp_Start:
      model = H::GetRandomMegaRampStartTile();
      break;
    case T::Half_Pipe:
    case T::Half_Pipe_End:
    case T::AreaTransition:
      // These kinds go without a model on purpose, so they skip the warning too.
      hasModel = false;
      break;
    case T::Small_Bridge:
      model = H::GetSmallBridge();
      break;
    case T::Tunnel_Start:
      model = H::GetTunnelStart();
      toCity = rebuild = true;
      break;
    case T::Tunnel:
      model = H::GetTunnelSection();
      break;
    case T::Bridge:
    case T::Bridge_Left_Lane:
    case T::Bridge_Right_Lane:
    case T::Bridge_Middle_Lane:
    case T::Bridge_Two_Lane:
      model = H::GetCityBridge(cell->CellType);
      break;
    case T::Broken_Bridge:
      model = H::GetBrokenBridge();
      break;
    case T::Broken_Bridge_Center:
      model = H::GetBrokenBridgeCenter();
      break;
    case T::Broken_Bridge_Left:
      model = H::GetBrokenBridgeLeft();
      break;
    case T::Broken_Bridge_Right:
      model = H::GetBrokenBridgeRight();
      break;
    case T::RoadBridge:
      model = H::GetRoadBridge();
      break;
    case T::Park_Gate:
    case T::TutorialEnd:
      model = H::GetRandomStraightTile(true);
      toCity = rebuild = true;
      break;
    case T::Park_Underpass_End:
      model = H::GetRandomStraightTile(true);
      toCity = true;
      rebuild = subTheme == enCellSubTheme::City || subTheme == enCellSubTheme::Default;
      break;
    case T::Underpass_Start:
      model = H::GetUnderpassStart();
      break;
    case T::City_Underpass_End:
      model = H::GetCityUnderpassEnd();
      toCity = true;
      // Coming from the park or the tutorial the sub-theme changes here, so the unfilled cells are
      // laid again; coming from the city they stay.
      rebuild = subTheme == enCellSubTheme::Park || subTheme == enCellSubTheme::Tutorial;
      break;
    case T::Underpass_Tile:
      model = H::GetUnderpassSection();
      break;
    case T::City_Bridge_Start:
      model = H::GetCityBridgeStart();
      break;
    case T::City_Bridge_End:
      model = H::GetCityBridgeEnd();
      break;
  }

  if (hasModel) {
    if (model != nullptr) {
      cell->SetCellModel(PoolingManager::Create(
          model, cell->CellPosition,
          engine::Quaternion::Euler(0.0f, CellTurning::Yaw(cell->CellDirection), 0.0f)));
    } else {
      // A city-only model in the park or the tutorial, or one that did not load: the
      // cell goes without rather than hand the pool nothing.
      engine::Console::Warning("csVellDash: no cell model for " + ToString(cell->CellType) +
                               "; the cell has none");
    }
  }

  if (cell->CellType == T::Mega_Ramp) {
    // Raised before the rebuild, since the Run cells filled during it choose glider models by this
    // flag.
    GameData::SpawnFlightTiles = true;
    ClearUninitilized();
    return;
  }
  // Changed before the rebuild, because the cells filled in there already read the new sub-theme.
  if (toCity)
    GameData::CurrentSubTheme = enCellSubTheme::City;
  if (rebuild)
    ClearUninitilized();
}

// Coins come from fixed places and from curves. Both are offsets added to the cell's position as
// they stand, without being turned by the cell's direction.
void csVellDash::CreateCoins(const CellPtr& cell) {
  if (!cell || !cell->TileDefinition)
    return;
  const TWTile& tile = *cell->TileDefinition;
  GameCoinManager* coins = GameCoinManager::GetInstance();
  if (coins == nullptr)
    return;
  for (const engine::Vector3& at : tile.CoinLocations)
    cell->m_Coins.emplace_back(coins->SpawnCoin(cell->CellPosition + at));
  const GamePlayer* player = m_GamePlayer.Get();
  const float timeFactor = player != nullptr ? player->PlayerUpdateTimeMultiplier : 1.0f;
  const float boost = player != nullptr ? player->boostMult : 1.0f;
  for (const TWCoinCurveDefinition& curve : tile.CoinCurves) {
    // The length grows with the run speed, with the boost divided out, as it is passed on
    // separately: speed 0.8, boost 2 and time factor 1 give 0.4 * 25 = 10. boostMult is a divisor
    // here, so it must not be zero.
    const float length = timeFactor * (GameData::PlayerRunSpeed / boost) * 25.0f;
    CoinCurveGenerator::GenerateCurve(cell->CellPosition + curve.Position, length, cell, coins,
                                      curve.MinCoins, curve.MaxCoins, curve.JumpType,
                                      curve.FromCenter, boost);
  }
}

void csVellDash::CreateObstacles(const CellPtr& cell) {
  if (!cell || !cell->TileDefinition)
    return;
  for (const KDObstacleDefinition& record : cell->TileDefinition->Obstacles) {
    // Tested before a mesh is made, so a record that is left out takes nothing from the pool.
    if (record.PositionNodes.empty()) {
      engine::Console::Warning("csVellDash: an obstacle of tile \"" + cell->TileDefinition->Name +
                               "\" has no position nodes; it is left out");
      continue;
    }
    PoolingManager::Handle mesh = CreateMeshForObstacleType(record.Type);
    if (!mesh || mesh->gameObject() == nullptr) {
      engine::Console::Warning("csVellDash: no template for obstacle " + ToString(record.Type) +
                               "; it is left out");
      continue;
    }
    auto obstacle = std::make_unique<KDObstacle>(std::move(mesh), record, cell);
    // Fetched through the obstacle, because the mesh handle has been moved into it, and before the
    // obstacle itself moves into the list. The object stays the same, so the pointer still serves
    // the coins below.
    engine::GameObject* object = obstacle->ObjectMesh->gameObject();
    cell->m_ObstacleList.push_back(std::move(obstacle));
    for (const engine::Vector3& at : record.CoinLocations)
      CreateCoinsFromObstacle(cell, object, at);
  }
}

// The position is handed over as it is, together with the parent; unlike in CreateCoins, the
// cell's position is not added.
void csVellDash::CreateCoinsFromObstacle(const CellPtr& cell, engine::GameObject* parent,
                                         engine::Vector3 position) {
  if (GameCoinManager* coins = GameCoinManager::GetInstance())
    cell->m_Coins.emplace_back(coins->SpawnCoin(position, parent));
}

bool csVellDash::PassesPlacementGate(const TWPowerupDefinition& record) {
  // Above 25 the pick-up is certain and no number is drawn. Below that it needs both a winning
  // draw and more than 9 on the timer.
  bool pass = timeSincePowerupSpawned > 25.0f;
  if (!pass) {
    const int draw = Draw();
    const float speed = std::max(GameData::PlayerRunSpeed, 0.4f);
    // The chance falls as speed rises within each band: at speed 0.5 it is 15 / 0.5 = 30, so draws
    // 0 to 30 win, 31 in 100; at speed 1.0 it is 35, so 36 in 100. The floor of 0.4 keeps the
    // divisor away from zero.
    const float chance = !record.UseGlobalChance           ? record.Chance
                         : GameData::PlayerRunSpeed < 0.7f ? 15.0f / speed
                                                           : 35.0f / speed;
    pass = chance >= static_cast<float>(draw) && timeSincePowerupSpawned > 9.0f;
  }
  // Starts again at zero, so a second gated record in the same tile fails. This happens even if
  // the caller then finds no template and places nothing.
  if (pass)
    timeSincePowerupSpawned = 0.0f;
  return pass;
}

// Letter records roll their own chance and leave the shared timer alone; the other kinds go
// through PassesPlacementGate. What passes is then given its final kind and placed at the cell's
// position plus the record's offset.
void csVellDash::CreatePowerups(const CellPtr& cell) {
  if (!cell || !cell->TileDefinition)
    return;
  TWTile& tile = *cell->TileDefinition;
  const GamePlayer* player = m_GamePlayer.Get();
  const float timeRunning = player != nullptr ? player->timeRunning : 0.0f;
  // A changeable reference, as the mystery box branch writes to the tile's own record.
  for (TWPowerupDefinition& record : tile.Powerups) {
    bool place = false;
    if (record.Type == PowerUpType::DailyTaskLetter) {
      if (DailyLetter::WordAvailable()) {
        const int draw = Draw();
        // The global chance of 100 beats every draw from 0 to 99, so such a letter is placed
        // whenever a word is available.
        place = (record.UseGlobalChance ? 100.0f : record.Chance) >= static_cast<float>(draw);
      } else if (!GameData::GotMysteryBoxThisRun && timeRunning >= 25.0f) {
        const int draw = Draw();
        const float chance = record.UseGlobalChance ? GameData::MysteryBoxChance : record.Chance;
        // A strict test, so a chance of 0 gives no box.
        if (chance > static_cast<float>(draw)) {
          // For good: the shared record stays a mystery box until the level is reloaded.
          record.Type = PowerUpType::MysteryBox;
          place = true;
        }
      }
    } else {
      // A record that has become a mystery box comes this way when its tile is used again, and
      // from then on shares the timer.
      place = PassesPlacementGate(record);
    }
    if (!place)
      continue;

    const engine::Vector3 at = cell->CellPosition + record.Position;
    // A copy, so a Random record stays Random and is drawn afresh the next time its tile is used.
    PowerUpType kind = record.Type;
    if (kind == PowerUpType::Random) {
      const int last = static_cast<int>(randomPowerupsForSpawn.size()) - 1;
      kind =
          randomPowerupsForSpawn[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))];
    }
    if (const engine::ObjectTemplate* prefab = GetPowerupGameObject(kind)) {
      // The box is checked again here, because a record that is already a mystery box has passed
      // only the timer and the chance.
      const bool mayPlace =
          kind != PowerUpType::MysteryBox ||
          (!GameData::GotMysteryBoxThisRun && PoolingManager::GetIsOneInPool(prefab));
      if (mayPlace)
        cell->PowerUps.push_back(std::make_unique<PowerUpObject>(
            PoolingManager::Create(prefab, at, engine::Quaternion::identity()), kind));
    }
    // Does not depend on a template being found above: the letter is made by its own call.
    if (kind == PowerUpType::DailyTaskLetter)
      DailyLetter::SpawnLetter(*cell, at.x, at.y, at.z);
  }
}

// Drops the queue and the cells not yet filled, then lays new ones, so that a change of sub-theme
// or flight tiles shows at once. The player's cell stays even if unfilled. The cell whose model
// asked for this stays as well, since InitializeTile has flagged it already.
void csVellDash::ClearUninitilized() {
  GameData::TileSpawnList.clear();
  KDTrashDumperManager::Release();
  const CellPtr current = GameData::PlayerCurrentCell.lock();
  for (std::size_t i = m_cells.size(); i-- > 0;) {
    const CellPtr cell = m_cells[i];
    if (cell == current || cell->HasInitialized())
      continue;
    // Going from the back, an erase moves only cells that have already been looked at.
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(i));
    cell->Release();
  }
  GameData::TileSpawnList.clear();
  CreateNewCellsIfNeeded(true);
}

// Cuts harder than ClearUninitilized: only the player's cell stays, and filled cells go too. That
// cell is what the new track is laid from, so the player has to be on the chain when this is
// called.
void csVellDash::DestroyAndCreate() {
  // Cleared before the refill; with this flag still up, the new Run cells would take glider
  // models.
  GameData::SpawnFlightTiles = false;
  GameData::SpawnFlightTiles2 = false;
  GameData::SpawnBoostTiles = false;
  GameData::TileSpawnList.clear();
  KDTrashDumperManager::Release();
  const CellPtr current = GameData::PlayerCurrentCell.lock();
  for (std::size_t i = m_cells.size(); i-- > 0;) {
    const CellPtr cell = m_cells[i];
    if (cell == current)
      continue;
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(i));
    cell->Release();
  }
  GameData::TileSpawnList.clear();
  // Queued first, so the player comes onto an empty straight before any new segment.
  GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
  CreateNewCellsIfNeeded(true);
}

void csVellDash::DestroyAllCells() {
  GameData::TileSpawnList.clear();
  KDTrashDumperManager::Release();
  while (!m_cells.empty()) {
    // Held here so that the cell is already out of the chain, yet still alive, when Release runs.
    const CellPtr cell = m_cells.back();
    m_cells.pop_back();
    cell->Release();
  }
  m_cells = {};
}

void csVellDash::CreateResurrectionCells() {
  // Read before the chain goes: afterwards the player's cell reads as none.
  const CellPtr current = GameData::PlayerCurrentCell.lock();
  // The new track keeps the theme the player was last in, and falls back to the current theme if
  // that cell is gone.
  const enCellTheme theme = current ? current->CellTheme : GameData::CurrentTheme;
  DestroyAllCells();
  GameData::TileSpawnList.clear();
  // A revive in the tutorial ends it (the revive offer marks it done). The new track is the
  // city's: the lessons already taught have spent their names, so a replay would neither
  // pause nor take a move, and the tutorial has no hill, ramp or glider models for a glide
  // laid there, whose flight tiles would then stream on without end.
  if (GameData::CurrentSubTheme == enCellSubTheme::Tutorial)
    GameData::CurrentSubTheme = enCellSubTheme::City;
  auto first = stCell::Make(engine::Vector3::zero(), enCellDir::North, enCellType::Run, nullptr);
  first->CellTheme = theme;
  m_cells.push_back(first);
  GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
  // Forced, because the player's cell is still the dropped one, which is not in the new chain.
  CreateNewCellsIfNeeded(true);
  // Only now does the player belong to the new chain, and the ordinary advance can work again.
  GameData::PlayerCurrentCell = m_cells.empty() ? CellHandle{} : CellHandle(m_cells.front());
}

void csVellDash::RecreateCells() {
  // Has to come first: CreateCells appends its start tile at the origin to whatever the chain
  // holds.
  DestroyAllCells();
  CreateCells();
}

// Leaves m_cells untouched, so a cell that is still in the chain has to be taken out by the
// caller.
void csVellDash::RecycleCell(stCell& cell) {
  cell.Release();
}

void csVellDash::RemoveNearbyObstacles() {
  for (std::size_t i = m_cells.size(); i-- > 0;)
    m_cells[i]->RemoveObstaclesIfNear();
}

// Links a row of cells one after another: with previous P and cells A and B it joins P to A, then
// A to B. A null previous leaves the first cell without a link behind it.
void csVellDash::LinkCells(const std::vector<CellPtr>& cells, stCell* previous,
                           enCellDir direction) {
  for (const CellPtr& cell : cells) {
    cell->SetPrevious(previous);
    if (previous != nullptr)
      LinkPair(*previous, *cell, direction);
    previous = cell.get();
  }
}

// Looks for a neighbour directly behind the cell: one laid North after another has its NeighbourS
// set by LinkPair and counts as straight. Without that link the answer is false.
bool csVellDash::IsStraightCell(const stCell& cell) {
  switch (cell.CellDirection) {
    case enCellDir::North:
      return cell.NeighbourS != nullptr;
    case enCellDir::East:
      return cell.NeighbourW != nullptr;
    case enCellDir::West:
      return cell.NeighbourE != nullptr;
    case enCellDir::South:
      return cell.NeighbourN != nullptr;
    default:
      return false;
  }
}

// Gives the yaw for a corner's model from the side on which a neighbour is linked. North and West
// report left when the tested neighbour is there, East and South when it is absent. A North cell
// with a west neighbour gives left and 270, and without one 90. Every path writes left.
float csVellDash::GetCornerCellRotation(const stCell& cell, bool& left) {
  switch (cell.CellDirection) {
    case enCellDir::North:
      left = cell.NeighbourW != nullptr;
      return left ? 270.0f : 90.0f;
    case enCellDir::East:
      left = cell.NeighbourS == nullptr;
      return cell.NeighbourS != nullptr ? 180.0f : 0.0f;
    case enCellDir::South:
      left = cell.NeighbourW == nullptr;
      return cell.NeighbourW != nullptr ? 270.0f : 90.0f;
    case enCellDir::West:
      left = cell.NeighbourS != nullptr;
      return left ? 180.0f : 0.0f;
    default:
      left = false;
      return 0.0f;
  }
}

// Takes the largest local x scale among the object and its direct children, without multiplying
// them: a parent of 2 with a child of 3 gives 3, not 6. Deeper children are not looked at, and an
// empty handle gives 0.
float csVellDash::GetApproxXScale(const PoolingManager::Handle& object) {
  engine::GameObject* g = object ? object->gameObject() : nullptr;
  if (g == nullptr)
    return 0.0f;
  float scale = g->transform().localScale().x;
  for (int i = 0; i < g->transform().childCount(); ++i)
    scale = std::max(scale, g->transform().GetChild(i)->localScale().x);
  return scale;
}

// Reaches only the cells in the chain at this moment; one laid later is not touched by this call.
void csVellDash::MuteObstacles(bool mute) {
  for (std::size_t i = m_cells.size(); i-- > 0;)
    m_cells[i]->Mute(mute);
  if (GamePlayer* player = m_GamePlayer.Get())
    player->MuteRocket(mute);
}
