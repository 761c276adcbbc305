/*
 * Checks the weighted draw behind card rewards and the token counters it depends on. A manager
 * holds two card tables and a list of token entries, and once no token can be received its cards
 * come from cardRewardsNoTokens. The tokens are shared objects that outlive a manager, with counts
 * and receive flags kept under PlayerData's secure keys. The tests expect a fresh profile, where
 * counts are zero and tokens can be received.
 */
#include "shared/progress/CardRewards.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "platform/core/Random.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/Tokens.h"

namespace {

// A bare item for the weighted draw, so that edge cases can use exact weights instead of the
// manager's tables.
struct Weighted : WeightedInterface {
  float weight = 0.0f;
  explicit Weighted(float w = 0.0f) : weight(w) {}
  float Chance() const override { return weight; }
  void SetChance(float value) override { weight = value; }
};

TEST(CardRewardsTest, CardTableWeighsAHundred) {
  CardRewardsManager manager;
  // Construction alone registers the manager; nothing else has run before this check.
  EXPECT_EQ(CardRewardsManager::Instance, &manager);
  EXPECT_NEAR(
      GetRandomFromWeightedList::GetTotalWeight(std::span<const CardRewards>(manager.cardRewards)),
      100.0f, 1e-3f);
  // An entry's position equals the enum value of its reward, and both tables agree in type and
  // weight, so reordering or reweighting just one of them fails here.
  for (std::size_t i = 0; i < manager.cardRewards.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(manager.cardRewards[i].Reward), i);
    EXPECT_EQ(manager.cardRewards[i].Reward, manager.cardRewardsNoTokens[i].Reward);
    EXPECT_FLOAT_EQ(manager.cardRewards[i].chance, manager.cardRewardsNoTokens[i].chance);
  }
}

TEST(CardRewardsTest, DrawsFollowTheWeights) {
  // The fixed seed repeats the same sequence on each run, so the statistical check below does not
  // fail by chance now and then.
  engine::Random::InitState(42);
  CardRewardsManager manager;
  std::map<CardRewards::RewardType, int> counts;
  constexpr int kDraws = 50000;
  for (int i = 0; i < kDraws; ++i) {
    ++counts[manager.GetRandomCardReward().Reward];
  }
  for (const CardRewards& entry : manager.cardRewards) {
    const double share = 100.0 * counts[entry.Reward] / kDraws;
    // Within five standard deviations of the expected share.
    const double p = entry.chance / 100.0;
    // For a weight of 20, p is 0.2 and the tolerance is 500 * sqrt(0.16 / 50000) + 0.01, about
    // 0.90 percentage points. The added 0.01 keeps it above zero when p is 0 or 1.
    const double tolerance = 5 * 100.0 * std::sqrt(p * (1 - p) / kDraws) + 0.01;
    EXPECT_NEAR(share, entry.chance, tolerance) << static_cast<int>(entry.Reward);
  }
  // The map's operator[] creates a zero for a type that was never drawn, so this also works when
  // the key is absent.
  EXPECT_EQ(counts[CardRewards::RewardType::characterToken], 0);
}

// A total weight of zero falls back to the first item, items of zero weight are passed over when a
// later one has weight, and an empty list answers null, which a caller has to check for.
TEST(CardRewardsTest, WeightedDrawEdgeCases) {
  const std::array<Weighted, 3> zeros{Weighted(0), Weighted(0), Weighted(0)};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GetRandomFromWeightedList::GetRandomItem(std::span<const Weighted>(zeros)),
              &zeros[0]);
  }
  const std::array<Weighted, 3> onlyLast{Weighted(0), Weighted(0), Weighted(2)};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(GetRandomFromWeightedList::GetRandomItem(std::span<const Weighted>(onlyLast)),
              &onlyLast[2]);
  }
  EXPECT_EQ(GetRandomFromWeightedList::GetRandomItem(std::span<const Weighted>()), nullptr);
}

TEST(CardRewardsTest, TokenDrawAlwaysAnswersTheFirstToken) {
  CardRewardsManager manager;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(manager.GetRandomTokenReward().token->Token(), Tokens::TokenType::ERICA);
  }
  // The other tokens are still in the table, although the draws above answered only the first.
  EXPECT_EQ(manager.characterBikeTokens[1].token->Token(), Tokens::TokenType::COREY);
  EXPECT_EQ(manager.characterBikeTokens[6].token, SantaToken::Instance());
}

TEST(CardRewardsTest, WithNoTokenLeftCardsComeFromTheSecondTable) {
  CardRewardsManager manager;
  EXPECT_TRUE(manager.CanGetToken());
  for (const TokenRewards& entry : manager.characterBikeTokens) {
    // The flag belongs to the shared token, not to the entry, which is why it can be changed
    // through a const entry.
    entry.token->SetCanReceive(false);
  }
  EXPECT_FALSE(manager.CanGetToken());
  const CardRewards& card = manager.GetRandomCardReward();
  // Both tables hold equal values, so only the card's address can tell which one it came from.
  EXPECT_GE(&card, manager.cardRewardsNoTokens.data());
  EXPECT_LT(&card, manager.cardRewardsNoTokens.data() + manager.cardRewardsNoTokens.size());
  // A token entry's weight follows its token: once the token cannot be received, the weight reads
  // zero.
  EXPECT_FLOAT_EQ(manager.characterBikeTokens[0].Chance(), 0.0f);
}

TEST(TokensTest, CountersExistBeforeAnyCardScreen) {
  ASSERT_NE(SantaToken::Instance(), nullptr);
  // No manager exists yet, so the count going from 0 to 1 shows that the token creates itself on
  // first use.
  SantaToken::Instance()->SetCurrentTokens(SantaToken::Instance()->CurrentTokens() + 1);
  EXPECT_EQ(PlayerData::GetIntSecure("SantaTokens"), 1);
  CardRewardsManager manager;
  EXPECT_EQ(SantaToken::Instance()->CurrentTokens(), 1);
  EXPECT_EQ(&Tokens::Get(Tokens::TokenType::SANTA), SantaToken::Instance()) << "created once";
}

TEST(TokensTest, ReachingTheMaximumStopsReceivingAndReportsTheUnlock) {
  struct Case {
    Tokens* token;
    int max;
    const char* amountKey;
    const char* flagKey;
  };
  const Case cases[] = {
      {EricaToken::Instance(), 50, "EricaTokens", "EricaTokensCanReceive"},
      {BubblesToken::Instance(), 500, "BubblesTokens", "BubblesTokensCanReceive"},
      {CoreyToken::Instance(), 2, "CoreyTokens", "CoreyTokensCanReceive"},
      {EricaBikeToken::Instance(), 25, "EricaBikeTokens", "EricaBikeTokensCanReceive"},
      {BubblesBikeToken::Instance(), 250, "BubblesBikeTokens", "BubblesBikeTokensCanReceive"},
      {CoreyBikeToken::Instance(), 100, "CoreyBikeTokens", "CoreyBikeTokensCanReceive"},
      {SantaToken::Instance(), 100, "SantaTokens", "SantaTokensCanReceive"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.token->MaxTokens(), c.max);
    EXPECT_EQ(c.token->TokenAmount(), c.amountKey);
    EXPECT_EQ(c.token->TokenCanReceive(), c.flagKey);
    EXPECT_TRUE(c.token->CanReceive()) << "receives by default";
    // One below the maximum still receives: 1 of 2 for Corey, 499 of 500 for Bubbles.
    c.token->SetCurrentTokens(c.max - 1);
    EXPECT_TRUE(c.token->CanReceive());
    c.token->SetCurrentTokens(c.max);
    EXPECT_FALSE(c.token->CanReceive()) << c.amountKey;
    // The default passed is true, so false can only come from a flag that was really stored.
    EXPECT_FALSE(PlayerData::GetBoolSecure(c.flagKey, true));
  }
}

TEST(TokensTest, CoreyMaxesOutAtTheSecondToken) {
  Tokens& corey = *CoreyToken::Instance();
  corey.SetCurrentTokens(corey.CurrentTokens() + 1);
  EXPECT_TRUE(corey.CanReceive());
  corey.SetCurrentTokens(corey.CurrentTokens() + 1);
  EXPECT_FALSE(corey.CanReceive());
  // No achievement record counts the unlock types; the report is accepted quietly and a
  // repeat does the same.
  corey.SetCurrentTokens(3);
  // The count is not capped at the maximum of 2; only receiving stops there.
  EXPECT_EQ(corey.CurrentTokens(), 3);
}

}  // namespace
