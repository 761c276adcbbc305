#pragma once
// The scene's coin pool. Free coins are used first in, first out, and the pool grows
// by one whenever none is free. Each frame of play it spins the coins of the cells
// around the player and lets coins that ride on obstacles follow them.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/templates/ObjectTemplate.h"
#include "run/track/Coin.h"
#include "run/track/CoinQueue.h"

class GameCoinManager : public engine::Component {
 public:
  static constexpr float RotationSpeed = 180.0f;  // degrees per second

  static GameCoinManager* GetInstance() { return s_Instance.Get(); }

  float rot = 0.0f;  // the shared spin angle, kept within [0, 360)
  // What every coin is made from; without one a coin is a bare object.
  const engine::ObjectTemplate* CoinTemplate = nullptr;
  std::vector<Coin*> Coins;  // handed out
  CoinQueue InactiveCoins;   // free, front first

  void CreateCoins(int n);
  Coin* SpawnCoin(engine::Vector3 pos);
  Coin* SpawnCoin(float x, float y, float z) { return SpawnCoin({x, y, z}); }
  Coin* SpawnCoin(engine::Vector3 pos, engine::GameObject* parent);
  Coin* ActivateCoin(Coin* coin, engine::Vector3 pos, engine::GameObject* parent = nullptr);
  void DestroyCoin(Coin* coin, CoinDestroyReason reason);
  void DestroyCoin(Coin* coin) { DestroyCoin(coin, CoinDestroyReason::DEFAULT); }
  static void RecycleCoin(Coin* coin, CoinDestroyReason reason);
  void OnUpdate();
  void CheckCoinLists() {}

  static void ForgetInstance() { s_Instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Coin* TakeFree();

  static engine::Handle<GameCoinManager> s_Instance;
};
