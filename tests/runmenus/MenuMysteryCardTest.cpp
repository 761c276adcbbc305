/*
 * Plays the mystery card screen from the deal through one pick to the way out, and checks prizes
 * on their own by calling a card's reward method directly. The fixture builds three cards under
 * separate holders and runs one frame, which creates the card table the rewards come from. A pick
 * counts once the deal has ended, after about 1.2 s, and credits its prize at once, while the turn
 * and the tap-to-continue button follow over later frames. Random draws are seeded where a test
 * depends on them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Random.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {

using Names = std::vector<std::string>;
using Card = MenuMysteryCard::MysteryCard;

// The card screen with its three cards authored, each under its own holder.
class MenuMysteryCardTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    cards = manager->m_MenuMysteryCard;
    for (std::size_t k = 0; k < 3; ++k) {
      engine::GameObject* holder = engine::GameObject::Create("Holder" + std::to_string(k));
      // The holders stand at x = 0, 100 and 200, so a card's move can be told from its starting
      // place.
      holder->transform().SetLocalPosition({100.0f * static_cast<float>(k), 0.0f, 0.0f});
      Card& card = cards->Cards[k];
      card.Card = engine::GameObject::Create("Card", holder);
      card.Back = engine::GameObject::Create("Back", card.Card.Get());
      // Walks the icon fields through pointers to members, so that each gets an object of its own
      // under the card.
      for (auto icon : {&Card::CoinsSprite1, &Card::CoinsSprite4, &Card::HelmetSprite,
                        &Card::GemsSprite, &Card::EricaSprite})
        card.*icon = engine::GameObject::Create("Icon", card.Card.Get());
      card.amount =
          engine::GameObject::Create("Amount", card.Card.Get())->AddComponent<engine::TextMesh2D>();
    }
    cards->PrizeText = engine::GameObject::Create("Prize")->AddComponent<engine::TextMesh2D>();
    cards->PrizeTextBack = engine::GameObject::Create("Back")->AddComponent<engine::TextMesh2D>();
    cards->TapToContinue =
        engine::GameObject::Create("Tap")->AddComponent<engine::ui::ButtonEventHandler>();
    // Shares its x with the middle holder but not its y: 50 against 0. A middle card that moved by
    // mistake would show up in y.
    cards->CenterCardPosition = {100.0f, 50.0f, 0.0f};
    StepFrames(1);  // the screen starts: the card table exists from here on
  }

  void Open() { manager->DisplayMenuMysteryCard(); }

  // The card's parent is read, because a pick moves the holder and not the card inside it.
  engine::Vector3 HolderPosition(int k) const {
    return cards->Cards[static_cast<std::size_t>(k)].Card->transform().parent()->localPosition();
  }

  MenuMysteryCard* cards = nullptr;
};

TEST_F(MenuMysteryCardTest, TheScreenMakesTheOneCardTableWithTheSevenTokens) {
  ASSERT_NE(cards->cardRewardsManager, nullptr);
  // The screen owns the table, and the static pointer refers to that same object.
  EXPECT_EQ(CardRewardsManager::Instance, cards->cardRewardsManager.get());
  for (const TokenRewards& token : cards->cardRewardsManager->characterBikeTokens)
    EXPECT_NE(token.token, nullptr);
}

TEST_F(MenuMysteryCardTest, TapsDuringTheDealDoNothingAndOnePickCreditsAndSavesAtOnce) {
  // Seeded before the deal, so the prize is the same on each run of the test.
  engine::Random::InitState(7);
  Open();
  StepFrames(30);  // two cards are down
  cards->CardButton2OnClick();
  // The fixture leaves this field unset, so it is tested for null before its state is read.
  EXPECT_FALSE(cards->YouWon.Get() != nullptr && cards->YouWon->activeSelf());
  EXPECT_EQ(cards->PrizeText->text(), "");
  // 80 frames in all, about 1.33 s, which is past the end of the deal.
  StepFrames(50);  // the third card is down 1.2 s after the show
  ASSERT_TRUE(cards->canClick);
  // Taken just before the pick, so a difference afterwards comes from the credited prize.
  const int coins = GameData::CoinsToSpend();
  const int gems = GameData::GemsToSpend;
  const int hovers = GameData::HelmetQuantity();
  cards->CardButton2OnClick();
  const std::string prize = cards->PrizeText->text();
  EXPECT_FALSE(prize.empty());
  EXPECT_EQ(cards->PrizeTextBack->text(), prize);
  // The test does not fix which prize is drawn. A change in one of the counters is enough, and the
  // boost and blast prizes, which touch none of them, are known by their text.
  EXPECT_TRUE(GameData::CoinsToSpend() != coins || GameData::GemsToSpend != gems ||
              GameData::HelmetQuantity() != hovers || prize.find("BOOST") != std::string::npos ||
              prize.find("BLAST") != std::string::npos)
      << "credited at the pick: " << prize;
  EXPECT_EQ(PlayerData::Coins(), GameData::CoinsToSpend()) << "and saved";
  cards->CardButton1OnClick();
  EXPECT_EQ(cards->PrizeText->text(), prize) << "one pick per deal";
  // The next deal names no prize until its own pick.
  cards->Show();
  EXPECT_EQ(cards->PrizeText->text(), "");
  EXPECT_EQ(cards->PrizeTextBack->text(), "");
  // The same seed deals the same prize again.
  engine::Random::InitState(7);
  // The addresses are compared: the reward is a reference into the table, so the same seed must
  // lead to the same entry and not just to an equal one.
  const CardRewards& again = cards->cardRewardsManager->GetRandomCardReward();
  engine::Random::InitState(7);
  EXPECT_EQ(&cards->cardRewardsManager->GetRandomCardReward(), &again);
}

// A card index and whether picking it should move its holder to the centre.
struct PickCase {
  int card;
  bool moves;
};

class MysteryCardPickTest : public MenuMysteryCardTest,
                            public ::testing::WithParamInterface<PickCase> {};

TEST_P(MysteryCardPickTest, AnOuterCardMovesToTheCentreAndTheMiddleOneTurnsInPlace) {
  const int k = GetParam().card;
  Open();
  // Waits out the deal, as earlier taps are ignored.
  StepFrames(80);
  const engine::Vector3 before = HolderPosition(k);
  if (k == 0)
    cards->CardButton1OnClick();
  else if (k == 1)
    cards->CardButton2OnClick();
  else
    cards->CardButton3OnClick();
  // Half a second is enough for the card to turn and, for an outer one, to reach the centre.
  StepFrames(30);
  const engine::Vector3 after = HolderPosition(k);
  if (GetParam().moves) {
    EXPECT_FLOAT_EQ(after.x, cards->CenterCardPosition.x);
    EXPECT_FLOAT_EQ(after.y, cards->CenterCardPosition.y);
  } else {
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
  }
  EXPECT_FALSE(cards->Cards[static_cast<std::size_t>(k)].Back->activeSelf()) << "turned over";
  // The two cards not picked are hidden, leaving the chosen one alone.
  for (int other = 0; other < 3; ++other) {
    if (other != k) {
      EXPECT_FALSE(cards->Cards[static_cast<std::size_t>(other)].Card->activeSelf());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, MysteryCardPickTest,
                         ::testing::Values(PickCase{0, true}, PickCase{1, false},
                                           PickCase{2, true}));

TEST_F(MenuMysteryCardTest, BackWaitsForTapToContinueAndThenShowsTheShopAgain) {
  // The shop goes underneath first, so that Back has a screen to uncover.
  manager->DisplayShopMenu();
  Open();
  EXPECT_FALSE(manager->m_MenuShop->IsPanelShowing());
  StepFrames(80);
  cards->CardButton1OnClick();
  StepFrames(30);
  // Half a second after the pick this press is dropped. The frames that follow take the wait past
  // one second, when the tap-to-continue button is up and Back works.
  cards->OnBackButtonPressed();  // before the second is up
  StepFrames(30);
  EXPECT_EQ(manager->TopMenu(), cards);
  StepFrames(40);
  ASSERT_TRUE(cards->TapToContinue->gameObject().activeSelf());
  cards->OnBackButtonPressed();
  StepFrames(20);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuShop"}));
  EXPECT_TRUE(manager->m_MenuShop->IsPanelShowing());
}

// A reward with what the card shows and what it adds to each counter. The amount texts end in a
// space, and longer ones are drawn smaller: 0.07 for "x1 ", 0.06 for "x10 ", 0.04 for "x200 ".
struct PrizeCase {
  CardRewards::RewardType reward;
  const char* amount;
  float scale;
  const char* text;
  int coins, gems, hovers;
};

// Names a failing case by its prize text instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PrizeCase& c) {
  return out << c.text;
}

class MysteryCardPrizeTest : public MenuMysteryCardTest,
                             public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(MysteryCardPrizeTest, TheCardShowsAndCreditsItsPrize) {
  const PrizeCase& c = GetParam();
  // The running and the saved counts start from the same non-zero values, so a prize has to add to
  // them and not replace them.
  GameData::SetCoinsToSpend(100);
  GameData::GemsToSpend = 3;
  GameData::SetHelmetQuantity(1);
  PlayerData::SetCoins(100);
  PlayerData::SetGems(3);
  PlayerData::SetHelmet(1);
  Card& card = cards->Cards[0];
  // No deal or pick is needed: this one call writes the texts and credits the reward.
  card.SetSpriteAndTextForReward(*cards->cardRewardsManager, CardRewards(c.reward, 1.0f),
                                 cards->PrizeText, cards->PrizeTextBack);
  EXPECT_EQ(card.amount->text(), c.amount);
  EXPECT_FLOAT_EQ(card.amount->transform().localScale().x, c.scale);
  EXPECT_EQ(cards->PrizeText->text(), c.text);
  EXPECT_EQ(PlayerData::Coins(), 100 + c.coins);
  EXPECT_EQ(PlayerData::Gems(), 3 + c.gems);
  EXPECT_EQ(PlayerData::Helmet(), 1 + c.hovers);
}

INSTANTIATE_TEST_SUITE_P(
    Prizes, MysteryCardPrizeTest,
    ::testing::Values(
        PrizeCase{CardRewards::RewardType::coins250k, "x250k ", 0.04f, "250,000 COINS!", 250000, 0,
                  0},
        PrizeCase{CardRewards::RewardType::coins200, "x200 ", 0.04f, "200 COINS!", 200, 0, 0},
        PrizeCase{CardRewards::RewardType::gems1, "x1 ", 0.07f, "1 GEM!", 0, 1, 0},
        PrizeCase{CardRewards::RewardType::helmets10, "x10 ", 0.06f, "10 HOVERS!", 0, 0, 10},
        PrizeCase{CardRewards::RewardType::helmets1, "x1 ", 0.07f, "1 HOVER!", 0, 0, 1}));

TEST_F(MenuMysteryCardTest, TheLastTokenOfASetOpensTheUnlockShowcaseOnTheWayOut) {
  Tokens& erica = Tokens::Get(Tokens::TokenType::ERICA);
  // One token short of a full set, so a single token completes it.
  erica.SetCurrentTokens(erica.MaxTokens() - 1);
  Open();
  StepFrames(80);
  Card& card = cards->Cards[1];
  card.SetSpriteAndTextForReward(*cards->cardRewardsManager,
                                 CardRewards(CardRewards::RewardType::characterToken, 1.0f),
                                 cards->PrizeText, cards->PrizeTextBack);
  EXPECT_EQ(cards->PrizeText->text(), "1 ERICA TOKEN!");
  EXPECT_EQ(card.amount->text(), "x1 ");
  // With the set complete the character takes no further tokens.
  EXPECT_FALSE(erica.CanReceive());
  ASSERT_TRUE(MenuMysteryCard::UnlockedCharacter);
  // The unlock flag raised by the last token sends this tap to the showcase rather than back to
  // the menu below.
  cards->TapToContinueOnClick();
  StepFrames(20);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuCardCharacterUnlock"}));
  EXPECT_EQ(manager->m_MenuCardCharacterUnlock->UnlockedCharacterType, Tokens::TokenType::ERICA);
  // Leaving lowers the flag again, so the next visit to the card screen does not open the showcase
  // a second time.
  EXPECT_FALSE(MenuMysteryCard::UnlockedCharacter);
}

}  // namespace
