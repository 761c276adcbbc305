/*
 * Holds the weights of the mystery-card prizes and picks a card or a token from them. The
 * constructor fills two card tables and the token list, then claims the shared Instance. A card
 * draw first asks whether a token can still be received and chooses its table by the answer.
 */
#include "shared/progress/CardRewards.h"

#include "platform/core/StaticState.h"

CardRewardsManager* CardRewardsManager::Instance = nullptr;

namespace {

const bool kRegistered = engine::StaticState::Register(&CardRewardsManager::Reset);

std::array<CardRewards, CardRewardsManager::kCardCount> CardTable() {
  using R = CardRewards::RewardType;
  // The weights add up to 100, so each reads as a percentage: helmets1 comes up 29.25% of the time
  // and coins250k 0.01%. Changing one weight shifts the odds of the others.
  return {{
      {R::coins250k, 0.01f},   {R::coins10k, 1.0f},    {R::coins5k, 1.0f},
      {R::coins2k, 2.0f},      {R::coins1k, 5.0f},     {R::coins500, 10.0f},
      {R::coins400, 10.0f},    {R::coins300, 10.0f},   {R::coins200, 10.0f},
      {R::gems5, 0.5f},        {R::gems2, 0.75f},      {R::gems1, 1.0f},
      {R::headStart5, 0.25f},  {R::headStart3, 0.99f}, {R::headStart1, 1.0f},
      {R::bonusBlast5, 0.25f}, {R::bonusBlast3, 0.5f}, {R::bonusBlast1, 1.0f},
      {R::helmets10, 0.5f},    {R::helmets5, 2.0f},    {R::helmets3, 3.0f},
      {R::helmets2, 10.0f},    {R::helmets1, 29.25f},
  }};
}

}  // namespace

float TokenRewards::Chance() const {
  return token != nullptr && token->CanReceive() ? chance : 0.0f;
}

void CardRewardsManager::Reset() {
  // The manager belongs to the screen that made it; a reset only forgets it.
  Instance = nullptr;
}

CardRewardsManager::CardRewardsManager()
    : cardRewards(CardTable()), cardRewardsNoTokens(CardTable()) {
  using T = Tokens::TokenType;
  constexpr std::array<T, Tokens::kTokenCount> kOrder{
      T::ERICA, T::COREY, T::BUBBLES, T::ERICA_BIKE, T::COREY_BIKE, T::BUBBLES_BIKE, T::SANTA};
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    characterBikeTokens[i] = TokenRewards(&Tokens::Get(kOrder[i]), 0.0f);
  }
  // Claimed last, when the tables and the token list are already filled.
  claim_.Claim();
}

bool CardRewardsManager::CanGetToken() const {
  bool any = false;
  for (const TokenRewards& entry : characterBikeTokens) {
    // CanReceive stands left of the ||, so it is called for every token even after one has
    // answered yes.
    any = entry.token->CanReceive() || any;
  }
  return any;
}

const CardRewards& CardRewardsManager::GetRandomCardReward() const {
  const auto& table = CanGetToken() ? cardRewards : cardRewardsNoTokens;
  // The tables have a fixed, non-zero size, so the draw never yields null here. The reference
  // points into this manager and must not outlive it.
  return *GetRandomFromWeightedList::GetRandomItem(std::span<const CardRewards>(table));
}

const TokenRewards& CardRewardsManager::GetRandomTokenReward() const {
  return *GetRandomFromWeightedList::GetRandomItem(
      std::span<const TokenRewards>(characterBikeTokens));
}
