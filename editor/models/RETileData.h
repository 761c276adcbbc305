#pragma once
// One track cell of the level: a name, a cell type and its contents. Several nodes may
// show the same tile; they hear of every change through the events below. The dirty flag
// says the tile has changed since the server last confirmed it.

#include <memory>
#include <string>
#include <vector>

#include "editor/models/RECoinCurveData.h"
#include "editor/models/RECoinData.h"
#include "editor/models/RECoinSetData.h"
#include "editor/models/REObstacleData.h"
#include "editor/models/REPowerupData.h"
#include "editor/server/REServerCopy.h"
#include "platform/core/Event.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/CellEnums.h"

namespace DazIvoz {

class RETileData {
 public:
  template <typename T>
  using List = std::vector<std::shared_ptr<T>>;

  RETileData() = default;
  RETileData(const RETileData&) = delete;
  RETileData& operator=(const RETileData&) = delete;

  std::string Name;
  std::string CameraEffect;
  List<REPowerupData> Powerups;
  List<REObstacleData> Obstacles;
  List<RECoinData> CoinData;
  List<RECoinSetData> CoinSetData;
  List<RECoinCurveData> CoinCurveData;

  bool IsDirty() const { return m_IsDirty; }
  void SetIsDirty(bool value) { m_IsDirty = value; }
  // The tile's copy on the level server; not part of its JSON.
  REServerCopy Server;

  enCellType Type() const { return m_Type; }
  void SetType(enCellType value);

  std::shared_ptr<RECoinData> CreateNewCoin();
  std::shared_ptr<RECoinData> DuplicateCoin(const RECoinData& source);
  void RemoveCoin(const std::shared_ptr<RECoinData>& coin);
  std::shared_ptr<RECoinSetData> CreateNewCoinSet();
  std::shared_ptr<RECoinSetData> DuplicateCoinSet(const RECoinSetData& source);
  void RemoveCoinSet(const std::shared_ptr<RECoinSetData>& coinSet);
  std::shared_ptr<RECoinCurveData> CreateNewCoinCurve();
  std::shared_ptr<RECoinCurveData> DuplicateCoinCurve(const RECoinCurveData& source);
  void RemoveCoinCurve(const std::shared_ptr<RECoinCurveData>& coinCurve);
  std::shared_ptr<REObstacleData> CreateNewObstacle();
  std::shared_ptr<REObstacleData> DuplicateObstacle(const REObstacleData& source);
  void RemoveObstacle(const std::shared_ptr<REObstacleData>& obstacle);
  std::shared_ptr<REPowerupData> CreateNewPowerup();
  std::shared_ptr<REPowerupData> DuplicatePowerup(const REPowerupData& source);
  void RemovePowerup(const std::shared_ptr<REPowerupData>& powerup);

  std::string ConstructJSONString() const;
  // A tile read from a tile object as the run's loader reads it, not dirty. Raises
  // LevelDataError for what the run refuses and for a name the editor cannot write.
  static std::shared_ptr<RETileData> CreateFromJSONNode(const LevelValue& node);

  engine::Event<enCellType> OnTileTypeChanged;
  engine::Event<std::shared_ptr<RECoinData>> OnCoinCreated;
  engine::Event<std::shared_ptr<RECoinData>> OnCoinRemoved;
  engine::Event<std::shared_ptr<RECoinSetData>> OnCoinSetCreated;
  engine::Event<std::shared_ptr<RECoinSetData>> OnCoinSetRemoved;
  engine::Event<std::shared_ptr<RECoinCurveData>> OnCoinCurveCreated;
  engine::Event<std::shared_ptr<RECoinCurveData>> OnCoinCurveRemoved;
  engine::Event<std::shared_ptr<REObstacleData>> OnObstacleCreated;
  engine::Event<std::shared_ptr<REObstacleData>> OnObstacleRemoved;
  engine::Event<std::shared_ptr<REPowerupData>> OnPowerupCreated;
  engine::Event<std::shared_ptr<REPowerupData>> OnPowerupRemoved;

 private:
  bool m_IsDirty = true;
  enCellType m_Type = enCellType::StartTile;
};

}  // namespace DazIvoz
