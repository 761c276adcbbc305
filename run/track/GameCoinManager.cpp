/*
 * Owns the supply of coins and moves each one between the list in use and the queue of free ones.
 * Spawning takes the front of the queue, activates the coin and lists it; destroying parks it,
 * puts it back under this object and queues it again. The frame update works from the cells' lists
 * rather than from the list in use, so a coin that no nearby cell holds is not spun here.
 */
#include "run/track/GameCoinManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

engine::Handle<GameCoinManager> GameCoinManager::s_Instance;

void GameCoinManager::Awake() {
  s_Instance = this;
}

void GameCoinManager::OnDestroy() {
  // Checked so that an old manager going away does not clear a newer one that has taken its place.
  if (s_Instance.Get() == this)
    s_Instance.Reset();
}

void GameCoinManager::CreateCoins(int n) {
  for (int i = 0; i < n; ++i) {
    engine::GameObject* object = CoinTemplate != nullptr ? CoinTemplate->Instantiate({}, {})
                                                         : engine::GameObject::Create("Coin");
    if (object == nullptr)
      object = engine::GameObject::Create("Coin");
    Coin* coin = object->AddComponent<Coin>();
    // Parks the coin before it is queued, so a free coin does not show on the track.
    coin->Reset();
    InactiveCoins.push_back(coin);
    object->transform().SetParent(&transform());
  }
}

Coin* GameCoinManager::TakeFree() {
  // Guarantees that front and pop_front below have a coin, as the queue itself does not check.
  if (InactiveCoins.empty())
    CreateCoins(1);
  Coin* coin = InactiveCoins.front();
  InactiveCoins.pop_front();
  return coin;
}

Coin* GameCoinManager::SpawnCoin(engine::Vector3 pos) {
  return ActivateCoin(TakeFree(), pos);
}

Coin* GameCoinManager::SpawnCoin(engine::Vector3 pos, engine::GameObject* parent) {
  return ActivateCoin(TakeFree(), pos, parent);
}

Coin* GameCoinManager::ActivateCoin(Coin* coin, engine::Vector3 pos, engine::GameObject* parent) {
  // The count is read before this coin is added: with 3 coins out, the new one gets a phase of 3,
  // or 60 degrees by default.
  coin->Activate(pos, parent, static_cast<float>(Coins.size()));
  // A pooled coin may still carry the value and flag of its last use.
  coin->MonetaryValue = 1;
  coin->FromCurve = false;
  Coins.push_back(coin);
  return coin;
}

void GameCoinManager::DestroyCoin(Coin* coin, CoinDestroyReason reason) {
  if (coin == nullptr)
    return;
  // Queuing a coin twice would hand the same object to two users.
  if (std::find(InactiveCoins.begin(), InactiveCoins.end(), coin) != InactiveCoins.end()) {
    engine::Console::Warning("Inactive coins already has this coin!");
    return;
  }
  coin->Deactivate(reason);
  // Back under the pool: a coin that was on a ring has left it.
  if (coin->transform().parent() != &transform())
    coin->transform().SetParent(&transform());
  if (auto it = std::find(Coins.begin(), Coins.end(), coin); it != Coins.end())
    Coins.erase(it);
  InactiveCoins.push_back(coin);
}

void GameCoinManager::RecycleCoin(Coin* coin, CoinDestroyReason reason) {
  if (GameCoinManager* m = s_Instance.Get())
    m->DestroyCoin(coin, reason);
}

void GameCoinManager::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  // Kept within a turn so the angle keeps its precision over a long run.
  rot = std::fmod(rot + dt * RotationSpeed, 360.0f);
  const engine::Quaternion spin = engine::Quaternion::AngleAxis(rot, engine::Vector3::up());
  // Holding the shared pointer keeps the current cell alive through the loop below.
  const std::shared_ptr<stCell> current = GameData::PlayerCurrentCell.lock();
  if (!current)
    return;
  for (stCell* cell : {current->Previous(), current.get(), current->NeighbourN}) {
    if (cell == nullptr)
      continue;
    // Handles whose coin no longer exists are skipped, not removed.
    for (std::size_t i = cell->m_Coins.size(); i-- > 0;)
      if (Coin* coin = cell->m_Coins[i].Get())
        coin->UpdateCoin(dt, spin);
  }
}
