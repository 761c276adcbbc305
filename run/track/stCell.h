#pragma once
// One cell of the track: an instance of a tile at a place in the world, 39.99
// units long, running in its direction, with links to its neighbours and lists
// of everything that stands on it.
//
// The chain of live cells owns them (shared pointers in csVellDash::m_cells, made by
// Make, which takes the memory of cells gone before, as a new cell takes their lists);
// everything else that remembers a cell keeps a CellHandle, which reads as none
// once the chain has dropped it. Neighbour and previous links do not own: a cell
// that goes clears every link to it, so a dropped cell is never kept alive or
// reached through the chain.

#include <memory>
#include <string>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "shared/enums/CellEnums.h"
#include "shared/seams/run/LetterCell.h"

class TWTile;
class KDObstacle;
class Coin;
class CoinCircleGenerator;
class PowerUpObject;
class KDBreakableObject;
class CarSceneryObjectManager;

class stCell : public std::enable_shared_from_this<stCell>, public LetterCell {
 public:
  using CellSetType = ::CellSetType;
  static constexpr float kLength = 39.99f;
  // Of the 100 values a cloud slot draws, those up to this one hold a cloud.
  static constexpr int CloudChance = 25;
  static constexpr int kCloudSlots = 6;
  // The coins and pick-ups a cell has room for before its lists grow.
  static constexpr std::size_t kCoinRoom = 64;
  static constexpr std::size_t kPowerUpRoom = 4;

  // A junction's set of cells; the track has no junctions.
  class CellSet {
   public:
    CellSetType Type = CellSetType::NONE;
    CellSet* AddCellToSet(const std::shared_ptr<stCell>& cell);
    // A copy of the list; none while the set has no list.
    std::unique_ptr<std::vector<std::shared_ptr<stCell>>> Cells() const;
    void Release();

   private:
    std::unique_ptr<std::vector<std::shared_ptr<stCell>>> _cells;
  };

  // Id for the next cell; counts up for the life of the process.
  static int idIndex;

  stCell(engine::Vector3 position, enCellDir direction, enCellType type,
         stCell* previous = nullptr);
  // A cell for the chain, in the memory of one gone before when there is such.
  static std::shared_ptr<stCell> Make(engine::Vector3 position, enCellDir direction,
                                      enCellType type, stCell* previous = nullptr);
  ~stCell() override;
  stCell(const stCell&) = delete;
  stCell& operator=(const stCell&) = delete;

  std::shared_ptr<TWTile> TileDefinition;
  engine::Vector3 CellPosition;  // world position of the cell's centre
  enCellDir CellDirection;
  enCellDir CellDirectionSecondary = enCellDir::None;
  enCellDir CellDirectionTertiary = enCellDir::None;
  enCellType CellType;
  bool CheckedForMission = false;  // the mission system has counted this cell
  enCellTheme CellTheme = enCellTheme::NewYork;
  // The adjacent cells to the north (+z), south (-z), east (+x) and west (-x).
  stCell* NeighbourN = nullptr;
  stCell* NeighbourS = nullptr;
  stCell* NeighbourE = nullptr;
  stCell* NeighbourW = nullptr;
  stCell* _Previous = nullptr;

  std::vector<PoolingManager::Handle> m_deco;
  std::vector<PoolingManager::Handle> m_Clouds;
  std::vector<engine::Handle<Coin>> m_Coins;
  std::vector<std::unique_ptr<KDObstacle>> m_ObstacleList;
  std::vector<std::unique_ptr<CoinCircleGenerator>> m_CoinCircles;
  std::vector<std::unique_ptr<PowerUpObject>> PowerUps;
  engine::Handle<CarSceneryObjectManager> CarManager;
  std::vector<engine::Handle<KDBreakableObject>> Breakables;

  bool Visited = false;        // the player has been on this cell
  bool RezUsedOnCell = false;  // a revive was used on this cell
  bool LeftRightSoundUsed = false;
  std::string DeathReason = "UnknownCause";
  bool ForcedCellType = false;
  int id = 0;  // creation number, unique within the process

  std::unique_ptr<std::vector<CellSet>> CellSets;

  // The cell before this one along the track; without one set, the neighbour behind
  // it by its direction (kept once found).
  stCell* Previous();
  void SetPrevious(stCell* previous) { _Previous = previous; }
  void SetPreviousCell();

  const PoolingManager::Handle& CellModel() const { return _CellModel; }
  // Takes the model and puts its loose pieces back at rest.
  void SetCellModel(PoolingManager::Handle model);

  bool HasInitialized() const { return _HasInitialized; }
  void SetHasInitialized(bool v) { _HasInitialized = v; }
  bool HasInitializedObstacles() const { return _HasInitializedObstacles; }
  void SetHasInitializedObstacles(bool v) { _HasInitializedObstacles = v; }
  bool HasInitializedPowerups() const { return _HasInitializedPowerups; }
  void SetHasInitializedPowerups(bool v) { _HasInitializedPowerups = v; }
  CellSetType InsertionCellSetType() const { return _InsertionCellSetType; }
  void SetInsertionCellSetType(CellSetType t) { _InsertionCellSetType = t; }

  // One frame of the moving contents: obstacles, then coin rings, last first.
  void OnUpdate();
  void StopSounds();
  void StopMovement();
  void Mute(bool mute);
  void Pause(bool paused);
  // The collider transform of the first obstacle holding the point, or none.
  engine::Transform* CheckIfCollideWithAnObstacle(engine::Vector3 position);
  // Empties the contents but keeps the model and the clouds.
  void RemoveObstacles();
  void RemoveObstaclesIfNear();
  // Gives everything back to the pools; the chain drops the cell afterwards. A second
  // release finds nothing left to give.
  void Release();

  // The neighbour in the cell's own direction; none for the other directions.
  stCell* GetNextCell() const;

  bool IsCorner() const;
  CellSet* CreateNewInsertionSet(CellSetType type);
  std::unique_ptr<std::vector<std::shared_ptr<stCell>>> GetInsertionCellSet() const;
  void DetermineInsertionSetCellLink() const {}
  void CleanUpCellSets();

  // What the daily word needs of the cell.
  enCellDir LetterCellDirection() const override { return CellDirection; }
  void AddLetterPickUp(PoolingManager::Handle letter) override;

  static void ResetIds();

 private:
  void CreateClouds();

  PoolingManager::Handle _CellModel;
  bool _HasInitialized = false;
  bool _HasInitializedObstacles = false;
  bool _HasInitializedPowerups = false;
  CellSetType _InsertionCellSetType = CellSetType::NONE;
};

// What a holder other than the chain keeps of a cell: none once the chain dropped it.
using CellHandle = std::weak_ptr<stCell>;
