#pragma once
// A ring of coins the player releases during flights: it opens from its centre,
// turns, and once collected closes onto its centre and credits its coins. Its cell
// steps it and releases it; the coins themselves sit in that cell's coin list.

#include <memory>
#include <vector>

#include "foundation/pooling/RecycledBlocks.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "run/track/stCell.h"

class Coin;
class GameCoinManager;

class CoinCircleGenerator : public RecycledAllocation<CoinCircleGenerator> {
 public:
  static constexpr engine::Vector3 kNoRing{0.0f, 1000.0f, 0.0f};

  std::vector<engine::Handle<Coin>> coins;
  int coinsInCircle = 30;
  float ringSpeed = 5.0f;
  float radius = 0.55f;
  float moveTarget = 0.0f;
  float currentMoveAmount = 0.0f;
  engine::Handle<engine::GameObject> coinHolder;
  engine::Transform* coinHolderTran = nullptr;
  bool collected = false;
  bool active = false;
  engine::Handle<GameCoinManager> m_CoinManager;
  float collectTime = 0.0f;
  float timeTillCollect = 0.5f;

  void OnStart(const std::shared_ptr<stCell>& cell, GameCoinManager* manager, int amount,
               engine::Vector3 centre);
  void OnUpdate();
  engine::Vector3 GetRingPos() const;
  // Starts the collection (once).
  void CollectAllCoins(GameCoinManager* manager);
  // Credits the coins still on the ring.
  void CollectAllCoins();
  void Release();
  void MoveAtAngle(Coin* coin, float angle);

 private:
  // The slot's coin while it is still on the ring; else the slot is cleared.
  Coin* OnRing(std::size_t slot);

  CellHandle m_Cell;  // the cell whose list holds the coins
};
