/*
 * Builds a ring of pooled coins under a turning holder object and moves them outwards or inwards
 * by easing one shared radius towards a target. Collection has two stages: the overload with a
 * manager starts the closing and a timer, and the update later calls the other overload to credit
 * the coins and return them to the pool. Being a child of the holder is what makes a coin part of
 * the ring, so each slot is checked against that before use.
 */
#include "run/track/CoinCircleGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioController.h"
#include "run/track/Coin.h"
#include "run/track/GameCoinManager.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/menus/IMenuManager.h"

void CoinCircleGenerator::OnStart(const std::shared_ptr<stCell>& cell, GameCoinManager* manager,
                                  int amount, engine::Vector3 centre) {
  m_Cell = cell;
  coinsInCircle = amount;
  engine::GameObject* holder = engine::GameObject::Create("CoinHolder");
  holder->transform().SetPosition(centre);
  coinHolder = holder;
  coinHolderTran = &holder->transform();
  coins.clear();
  // Without a manager the loop does not run, which leaves an active ring with no coins.
  for (int i = 0; i < amount && manager != nullptr; ++i) {
    Coin* coin = manager->SpawnCoin(centre);
    if (cell)
      cell->m_Coins.emplace_back(coin);
    // OnRing recognises a coin by this parent; without it the slot would be cleared on the next
    // update.
    coin->transform().SetParent(coinHolderTran);
    coins.emplace_back(coin);
  }
  collectTime = 0.0f;
  collected = false;
  active = true;
  moveTarget = radius;
  ringSpeed = 3.0f;
}

void CoinCircleGenerator::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  // Clamped so that a long frame lands on the target instead of overshooting. At speed 3 a frame
  // of 0.1 seconds covers 0.3 of the remaining distance.
  const float t = std::clamp(dt * ringSpeed, 0.0f, 1.0f);
  currentMoveAmount += (moveTarget - currentMoveAmount) * t;
  if (coinHolderTran != nullptr && coinHolder.Get() != nullptr)
    coinHolderTran->Rotate({0.0f, 0.0f, 1.0f}, engine::Space::World);
  // The delay gives the ring time to close before its coins are credited.
  if (collected) {
    if (collectTime > timeTillCollect)
      CollectAllCoins();
    else
      collectTime += dt;
  }
  const std::size_t n = coins.size();
  // Spacing uses the slot count, not the coins left, so the others keep their angles when one
  // leaves. With 30 slots they sit 12 degrees apart, and slot 5 is at 60.
  for (std::size_t i = 0; i < n; ++i)
    MoveAtAngle(OnRing(i), 360.0f / static_cast<float>(n) * static_cast<float>(i));
}

Coin* CoinCircleGenerator::OnRing(std::size_t slot) {
  Coin* coin = coins[slot].Get();
  // A coin that went back to the pool has left the ring, even if the pool has handed
  // it out again elsewhere.
  if (coin == nullptr || coinHolderTran == nullptr ||
      coin->transform().parent() != coinHolderTran) {
    coins[slot] = {};
    return nullptr;
  }
  return coin;
}

engine::Vector3 CoinCircleGenerator::GetRingPos() const {
  if (coinHolderTran == nullptr || coinHolder.Get() == nullptr)
    return kNoRing;
  return coinHolderTran->position();
}

void CoinCircleGenerator::CollectAllCoins(GameCoinManager* manager) {
  // A repeated call must not change the manager or the movement of a collection already under way.
  if (collected)
    return;
  moveTarget = 0.0f;
  m_CoinManager = manager;
  collected = true;
  ringSpeed = 5.0f;
}

void CoinCircleGenerator::CollectAllCoins() {
  GameCoinManager* manager = m_CoinManager.Get();
  // The lock keeps the cell alive while its list is edited; if the cell has gone, the coins are
  // still credited and returned.
  const std::shared_ptr<stCell> cell = m_Cell.lock();
  for (std::size_t i = 0; i < coins.size(); ++i) {
    Coin* coin = OnRing(i);
    if (coin == nullptr || !coin->IsActive)
      continue;
    GameData::AddCoinsToRun(coin->MonetaryValue);
    if (GameData::CurrentPlayerState != nullptr &&
        GameData::CurrentPlayerState() == PlayerState::Flying)
      Mission::AddProgressToMissions(MissionType::CollectCoinsWithGlider,
                                     static_cast<float>(coin->MonetaryValue));
    if (IMenuManager::Manager != nullptr)
      IMenuManager::Manager->UpdateCoinDisplay();
    GameData::CoinHUDString = std::to_string(GameData::CoinsCollectedOnRun);
    GameData::AddScoreToRun(static_cast<float>(GameData::ScoreMultiplier()) * 10.0f);
    // The coin leaves the list that holds it, whichever cell the player is on, so no
    // cell can later hand back a coin that is free or in use elsewhere.
    if (cell) {
      auto& list = cell->m_Coins;
      list.erase(std::remove(list.begin(), list.end(), engine::Handle<Coin>(coin)), list.end());
    }
    if (manager != nullptr)
      manager->DestroyCoin(coin, CoinDestroyReason::PLAYER_PICKUP);
    // An emptied slot cannot be credited again when a later update comes back here.
    coins[i] = {};
    // Tied to the last slot so that the sound is not repeated for each coin.
    if (i + 1 == coins.size())
      GameAudioController::PlayCoin(false);
  }
  active = false;
}

void CoinCircleGenerator::Release() {
  GameCoinManager* manager = GameCoinManager::GetInstance();
  // The coins belong to the pool, so they are moved off the holder before it is destroyed.
  for (const auto& handle : coins)
    if (Coin* coin = handle.Get(); coin != nullptr && manager != nullptr)
      coin->transform().SetParent(&manager->transform());
  if (engine::GameObject* holder = coinHolder.Get())
    engine::Object::Destroy(holder);
  coinHolder = {};
  coinHolderTran = nullptr;
  active = false;
}

void CoinCircleGenerator::MoveAtAngle(Coin* coin, float angle) {
  if (coin == nullptr || !coin->IsActive)
    return;
  // Placement stops within 0.1 of the target, so a ring opening to 0.55 settles just under 0.45.
  if (std::abs(currentMoveAmount - moveTarget) > 0.1f) {
    const float a = angle * std::numbers::pi_v<float> / 180.0f;
    coin->transform().SetLocalPosition(
        {currentMoveAmount * std::cos(a), currentMoveAmount * std::sin(a), 0.0f});
  }
  // The holder's turning moves the coin as well, so its world position is copied back on every
  // call. Otherwise the coin's own update would return it to an old place.
  coin->Position = coin->transform().position();
}
