#pragma once
// Mystery-card prizes: the card table, the token table and the weighted draw. Awarding
// and showing a prize belongs to the mystery-card screen; this only chooses it.

#include <array>
#include <span>
#include <string>
#include <type_traits>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/Random.h"
#include "shared/progress/Tokens.h"

class WeightedInterface {
 public:
  virtual ~WeightedInterface() = default;
  virtual float Chance() const = 0;
  virtual void SetChance(float value) = 0;
};

class CardRewards : public WeightedInterface {
 public:
  enum class RewardType {
    coins250k = 0,
    coins10k = 1,
    coins5k = 2,
    coins2k = 3,
    coins1k = 4,
    coins500 = 5,
    coins400 = 6,
    coins300 = 7,
    coins200 = 8,
    gems5 = 9,
    gems2 = 10,
    gems1 = 11,
    headStart5 = 12,
    headStart3 = 13,
    headStart1 = 14,
    bonusBlast5 = 15,
    bonusBlast3 = 16,
    bonusBlast1 = 17,
    helmets10 = 18,
    helmets5 = 19,
    helmets3 = 20,
    helmets2 = 21,
    helmets1 = 22,
    characterToken = 23,
  };

  CardRewards() = default;
  CardRewards(RewardType reward, float chanceValue) : chance(chanceValue), Reward(reward) {}
  float Chance() const override { return chance; }
  void SetChance(float value) override { chance = value; }

  float chance = 0.0f;
  RewardType Reward = RewardType::coins250k;
};

class TokenRewards : public WeightedInterface {
 public:
  TokenRewards() = default;
  TokenRewards(Tokens* tokenValue, float chanceValue) : chance(chanceValue), token(tokenValue) {}
  // A token that can no longer be received weighs nothing.
  float Chance() const override;
  void SetChance(float value) override { chance = value; }

  float chance = 0.0f;
  Tokens* token = nullptr;
};

class GetRandomFromWeightedList {
 public:
  template <typename T>
  requires std::is_base_of_v<WeightedInterface, T>
  static float GetTotalWeight(std::span<const T> list) {
    float total = 0.0f;
    for (const T& item : list) {
      total += item.Chance();
    }
    return total;
  }

  // Each entry is drawn with the odds of its weight; the first entry answers when the
  // weights are all 0. None for an empty list.
  template <typename T>
  requires std::is_base_of_v<WeightedInterface, T>
  static const T* GetRandomItem(std::span<const T> list) {
    if (list.empty()) {
      TWUtils::EditorDebug::LogWarning("GetRandomFromWeightedList:/ empty list");
      return nullptr;
    }
    float r = engine::Random::RangeInclusive(0.0f, GetTotalWeight(list));
    for (const T& item : list) {
      const float weight = item.Chance();
      if (r < weight) {
        return &item;
      }
      r -= weight;
    }
    return &list.front();
  }
};

class CardRewardsManager {
 public:
  static constexpr int kCardCount = 23;

  // The last one constructed (none before the first mystery-card screen).
  static CardRewardsManager* Instance;

  CardRewardsManager();
  CardRewardsManager(const CardRewardsManager&) = delete;
  CardRewardsManager& operator=(const CardRewardsManager&) = delete;

  const CardRewards& GetRandomCardReward() const;
  const TokenRewards& GetRandomTokenReward() const;
  bool CanGetToken() const;

  std::array<CardRewards, kCardCount> cardRewards;
  // Drawn from once no token can be received; the same entries as cardRewards.
  std::array<CardRewards, kCardCount> cardRewardsNoTokens;
  std::array<TokenRewards, Tokens::kTokenCount> characterBikeTokens;

  static void Reset();

 private:
  engine::InstanceClaim<CardRewardsManager> claim_{Instance, this};
};
