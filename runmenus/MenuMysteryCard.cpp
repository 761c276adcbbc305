/*
 * Deals three cards, pays a random prize for the one picked, and runs a small pop-up that leads to
 * the coin video. Show resets the cards and starts ShowThenDeal, which sets canClick once the
 * cards are out; Pick clears it, draws and credits the prize, and starts ContinueAfter, which
 * brings up the continue button. Exit then pops the screen and either checks the shop or opens the
 * unlock screen, depending on the static UnlockedCharacter that a token prize may set. In both
 * menus isAnimating holds back leaving while a transition runs.
 */
#include "runmenus/MenuMysteryCard.h"

#include "foundation/utility/TWUtility.h"
#include "menus/NMenuManager.h"
#include "platform/core/StaticState.h"
#include "run/audio/GameAudioController.h"
#include "runmenus/MenuParts.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

using menu_parts::SetActive;
using menu_parts::SetText;

bool MenuMysteryCard::UnlockedCharacter = false;
Tokens::TokenType MenuMysteryCard::UnlockedCharacterType = Tokens::TokenType::ERICA;

namespace {

// The constant exists for its initialiser, which hands Reset to the static state registry while
// the program's statics are being set up.
const bool kRegistered = engine::StaticState::Register(&MenuMysteryCard::Reset);

using Card = MenuMysteryCard::MysteryCard;
using Icon = engine::Handle<engine::GameObject> Card::*;
using R = CardRewards::RewardType;

enum class Kind { Coins, Gems, SuperBoosts, BonusBlasts, Hovers };

// One row ties a reward to the quantity credited, the counter it goes to, the icon and both texts.
// The icon is a pointer to member, so a single table serves whichever card was picked.
struct Prize {
  R reward;
  int n;
  Kind kind;
  Icon icon;
  const char* amount;
  const char* text;
};

// The quantity and the two texts are separate entries and must be changed together. A reward may
// stand here only once, because the lookup does not stop at a match and would credit a second row
// too. The character token has no row, as GetTokenType handles it.
constexpr Prize kPrizes[] = {
    {R::coins250k, 250000, Kind::Coins, &Card::CoinsSprite4, "x250k ", "250,000 COINS!"},
    {R::coins10k, 10000, Kind::Coins, &Card::CoinsSprite3, "x10k ", "10,000 COINS!"},
    {R::coins5k, 5000, Kind::Coins, &Card::CoinsSprite2, "x5k ", "5,000 COINS!"},
    {R::coins2k, 2000, Kind::Coins, &Card::CoinsSprite1, "x2k ", "2,000 COINS!"},
    {R::coins1k, 1000, Kind::Coins, &Card::CoinsSprite1, "x1k ", "1,000 COINS!"},
    {R::coins500, 500, Kind::Coins, &Card::CoinsSprite1, "x500 ", "500 COINS!"},
    {R::coins400, 400, Kind::Coins, &Card::CoinsSprite1, "x400 ", "400 COINS!"},
    {R::coins300, 300, Kind::Coins, &Card::CoinsSprite1, "x300 ", "300 COINS!"},
    {R::coins200, 200, Kind::Coins, &Card::CoinsSprite1, "x200 ", "200 COINS!"},
    {R::gems5, 5, Kind::Gems, &Card::GemsSprite, "x5 ", "5 GEMS!"},
    {R::gems2, 2, Kind::Gems, &Card::GemsSprite, "x2 ", "2 GEMS!"},
    {R::gems1, 1, Kind::Gems, &Card::GemsSprite, "x1 ", "1 GEM!"},
    {R::headStart5, 5, Kind::SuperBoosts, &Card::HelicopterSprite, "x5 ", "5 SUPER BOOSTS!"},
    {R::headStart3, 3, Kind::SuperBoosts, &Card::HelicopterSprite, "x3 ", "3 SUPER BOOSTS!"},
    {R::headStart1, 1, Kind::SuperBoosts, &Card::HelicopterSprite, "x1 ", "1 SUPER BOOST!"},
    {R::bonusBlast5, 5, Kind::BonusBlasts, &Card::BonusBlastSprite, "x5 ", "5 BONUS BLASTS!"},
    {R::bonusBlast3, 3, Kind::BonusBlasts, &Card::BonusBlastSprite, "x3 ", "3 BONUS BLASTS!"},
    {R::bonusBlast1, 1, Kind::BonusBlasts, &Card::BonusBlastSprite, "x1 ", "1 BONUS BLAST!"},
    {R::helmets10, 10, Kind::Hovers, &Card::HelmetSprite, "x10 ", "10 HOVERS!"},
    {R::helmets5, 5, Kind::Hovers, &Card::HelmetSprite, "x5 ", "5 HOVERS!"},
    {R::helmets3, 3, Kind::Hovers, &Card::HelmetSprite, "x3 ", "3 HOVERS!"},
    {R::helmets2, 2, Kind::Hovers, &Card::HelmetSprite, "x2 ", "2 HOVERS!"},
    {R::helmets1, 1, Kind::Hovers, &Card::HelmetSprite, "x1 ", "1 HOVER!"},
};

struct TokenPrize {
  Tokens::TokenType type;
  Icon icon;
  const char* text;
};

// The shown name can differ from the enumerator: ERICA_BIKE reads "1 DIVA TOKEN!".
constexpr TokenPrize kTokenPrizes[] = {
    {Tokens::TokenType::ERICA, &Card::EricaSprite, "1 ERICA TOKEN!"},
    {Tokens::TokenType::BUBBLES, &Card::BubblesSprite, "1 BUBBLES TOKEN!"},
    {Tokens::TokenType::COREY, &Card::CoreySprite, "1 COREY TOKEN!"},
    {Tokens::TokenType::ERICA_BIKE, &Card::EricaBikeSprite, "1 DIVA TOKEN!"},
    {Tokens::TokenType::BUBBLES_BIKE, &Card::BubblesBikeSprite, "1 CHIMPIZZA TOKEN!"},
    {Tokens::TokenType::COREY_BIKE, &Card::CoreyBikeSprite, "1 GREYSKULL TOKEN!"},
};

// Holds the icons that either prize table can switch on. They are turned off before a prize is
// shown, so an icon added to a table but not here would stay visible on a later deal.
constexpr Icon kIcons[] = {
    &Card::CoinsSprite1,     &Card::CoinsSprite2,    &Card::CoinsSprite3,
    &Card::CoinsSprite4,     &Card::HelmetSprite,    &Card::BonusBlastSprite,
    &Card::HelicopterSprite, &Card::GemsSprite,      &Card::BubblesSprite,
    &Card::EricaSprite,      &Card::CoreySprite,     &Card::BubblesBikeSprite,
    &Card::EricaBikeSprite,  &Card::CoreyBikeSprite,
};

// Raises the running total in GameData, then copies it to PlayerData by reading it back, so both
// hold the same number. The sum goes through Saturating::Add because a plain signed addition could
// overflow. Saving is left to the caller.
void Credit(Kind kind, int n) {
  switch (kind) {
    case Kind::Coins:
      GameData::SetCoinsToSpend(Saturating::Add(GameData::CoinsToSpend(), n));
      PlayerData::SetCoins(GameData::CoinsToSpend());
      break;
    case Kind::Gems:
      GameData::GemsToSpend = Saturating::Add(GameData::GemsToSpend, n);
      PlayerData::SetGems(GameData::GemsToSpend);
      break;
    case Kind::SuperBoosts:
      GameData::SetSuperBoostQuantity(Saturating::Add(GameData::SuperBoostQuantity(), n));
      PlayerData::SetSuperBoost(GameData::SuperBoostQuantity());
      break;
    case Kind::BonusBlasts:
      GameData::SetDeathRocketQuantity(Saturating::Add(GameData::DeathRocketQuantity(), n));
      PlayerData::SetDeathRocket(GameData::DeathRocketQuantity());
      break;
    case Kind::Hovers:
      GameData::SetHelmetQuantity(Saturating::Add(GameData::HelmetQuantity(), n));
      PlayerData::SetHelmet(GameData::HelmetQuantity());
      break;
  }
}

}  // namespace

// Restores the same values the two statics are defined with above; the two places must agree.
void MenuMysteryCard::Reset() {
  UnlockedCharacter = false;
  UnlockedCharacterType = Tokens::TokenType::ERICA;
}

// Picks a smaller scale for a longer amount. The length includes the trailing space of the table
// texts: "x5 " has 3 characters and gives 0.07, "x10 " has 4 and gives 0.06, "x250k " has 6 and
// gives 0.04.
float MenuMysteryCard::AmountScale(const std::string& amountText) {
  if (amountText.size() <= 3)
    return 0.07f;
  if (amountText.size() == 4)
    return 0.06f;
  return 0.04f;
}

// Both displays the prize and pays it, so it must run once per pick; a second call would credit
// again.
void MenuMysteryCard::MysteryCard::SetSpriteAndTextForReward(
    const CardRewardsManager& manager, const CardRewards& cardReward,
    const engine::Handle<engine::TextMesh2D>& reward,
    const engine::Handle<engine::TextMesh2D>& rewardBack) {
  for (const Icon icon : kIcons)
    SetActive(this->*icon, false);
  if (cardReward.Reward == R::characterToken) {
    GetTokenType(manager, reward);
  } else {
    // For coins10k this shows CoinsSprite3, writes "x10k " on the card and "10,000 COINS!" as the
    // prize, and credits 10000 coins. A reward without a row would credit nothing.
    for (const Prize& prize : kPrizes) {
      if (prize.reward != cardReward.Reward)
        continue;
      SetActive(this->*prize.icon, true);
      SetText(amount, prize.amount);
      SetText(reward, prize.text);
      Credit(prize.kind, prize.n);
    }
  }
  // The back text is copied from the front one, which covers the token and the table branch alike.
  SetText(rewardBack, menu_parts::TextOf(reward));
  if (engine::TextMesh2D* text = amount.Get()) {
    // Measured on the text now on the card, so it has to come after the branches that set it.
    const float scale = AmountScale(text->text()) * amountScaleUnit;
    text->transform().SetLocalScale({scale, scale, scale});
  }
  // Follows the credit as well as the owed-card count that Pick lowers before this call, so one
  // save comes after both.
  PlayerData::SaveAll();
}

// Does more than its name says: it draws a random token, adds one to its count, shows it on the
// card and notes a completed unlock. Without a token it returns before changing anything.
void MenuMysteryCard::MysteryCard::GetTokenType(const CardRewardsManager& manager,
                                                const engine::Handle<engine::TextMesh2D>& reward) {
  Tokens* token = manager.GetRandomTokenReward().token;
  if (token == nullptr)
    return;
  token->SetCurrentTokens(token->CurrentTokens() + 1);
  for (const TokenPrize& prize : kTokenPrizes) {
    if (prize.type != token->Token())
      continue;
    SetText(amount, "x1 ");
    SetText(reward, prize.text);
    SetActive(this->*prize.icon, true);
  }
  // Asked after the count went up, so the token that fills the set is the one that raises the
  // flag. Exit reads the flag to choose the next screen.
  if (!token->CanReceive()) {
    UnlockedCharacter = true;
    UnlockedCharacterType = token->Token();
  }
}

// ---- the screen ----

void MenuMysteryCard::Start() {
  using menu_parts::OnClick;
  // The button fields count from 0 and their handlers from 1, so CardButton0 belongs to
  // CardButton1OnClick.
  OnClick(CardButton0, this, &MenuMysteryCard::CardButton1OnClick);
  OnClick(CardButton1, this, &MenuMysteryCard::CardButton2OnClick);
  OnClick(CardButton2, this, &MenuMysteryCard::CardButton3OnClick);
  OnClick(TapToContinue, this, &MenuMysteryCard::TapToContinueOnClick);
  // Pick moves a chosen card's holder to the centre, so the starting places are kept here for
  // ResetCards to restore.
  for (std::size_t k = 0; k < Cards.size(); ++k)
    if (const engine::GameObject* holder = HolderOf(static_cast<int>(k)))
      initialCardPositions_[k] = holder->transform().localPosition();
  cardRewardsManager = std::make_unique<CardRewardsManager>();
}

// The holder is the parent of the card object. It is what gets moved, while the card object below
// it is switched on and off. Null when the card is unset or has no parent.
engine::GameObject* MenuMysteryCard::HolderOf(int k) const {
  const engine::GameObject* card = Cards[static_cast<std::size_t>(k)].Card.Get();
  if (card == nullptr || card->transform().parent() == nullptr)
    return nullptr;
  return &card->transform().parent()->gameObject();
}

void MenuMysteryCard::ResetCards() {
  if (engine::GameObject* holder = Holder.Get())
    holder->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  for (std::size_t k = 0; k < Cards.size(); ++k)
    if (engine::GameObject* holder = HolderOf(static_cast<int>(k)))
      holder->transform().SetLocalPosition(initialCardPositions_[k]);
}

void MenuMysteryCard::Show() {
  IMenu::Show();
  if (engine::ui::ButtonEventHandler* tap = TapToContinue.Get())
    tap->gameObject().SetActive(false);
  // Clears an unlock left from an earlier deal, which would otherwise send this deal's exit to the
  // unlock screen.
  UnlockedCharacter = false;
  ResetCards();
  SetActive(ChooseACard, true);
  SetActive(YouWon, false);
  // The last deal's prize must not stand under "choose a card" on this one.
  SetText(PrizeText, "");
  SetText(PrizeTextBack, "");
  canClick = false;
  // Each card waits face down until it is dealt.
  for (MysteryCard& card : Cards) {
    SetActive(card.Back, true);
    SetActive(card.Card, false);
  }
  StartCoroutine(ShowThenDeal(engine::Handle<MenuMysteryCard>(this)));
}

// Times the deal: after 0.3 s the first card appears, the others at about 0.6 s and 0.9 s, and
// picking opens at about 1.2 s. The handle is resolved again after the waits because the screen
// may be destroyed meanwhile.
engine::Routine MenuMysteryCard::ShowThenDeal(engine::Handle<MenuMysteryCard> self) {
  MenuMysteryCard* menu = self.Get();
  menu->isAnimating = true;
  menu->ResetCards();
  co_await engine::WaitForSeconds{0.05f};
  co_await engine::WaitForSeconds{0.25f};
  if ((menu = self.Get()) == nullptr)
    co_return;
  menu->isAnimating = false;
  for (std::size_t k = 0; k < 3; ++k) {
    if ((menu = self.Get()) == nullptr)
      co_return;
    SetActive(menu->Cards[k].Card, true);
    GameAudioController::PlayCardWhoosh();
    co_await engine::WaitForSeconds{0.3f};
  }
  if ((menu = self.Get()) != nullptr)
    menu->canClick = true;
}

// Ignores a pick before the deal is over or after a card was taken. The prize is drawn at this
// moment and does not depend on k, which only decides which card shows it.
void MenuMysteryCard::Pick(int k) {
  if (!canClick || cardRewardsManager == nullptr)
    return;
  MysteryCard& card = Cards[static_cast<std::size_t>(k)];
  // An owed card is used up by the pick, not by the deal, so leaving the count at 3 until a card
  // is chosen and then making it 2. The flag is cleared with it so that one deal lowers the count
  // once.
  if (DealingOwedCard) {
    DealingOwedCard = false;
    PlayerData::SetOwedMysteryCards(PlayerData::OwedMysteryCards() - 1);
  }
  const CardRewards& prize = cardRewardsManager->GetRandomCardReward();
  card.SetSpriteAndTextForReward(*cardRewardsManager, prize, PrizeText, PrizeTextBack);
  SetActive(ChooseACard, false);
  SetActive(YouWon, true);
  GameAudioController::PlayCardFlipPop();
  StartCoroutine(ContinueAfter(engine::Handle<MenuMysteryCard>(this)));
  // The picked card turns over; the other two go.
  for (std::size_t i = 0; i < Cards.size(); ++i) {
    if (static_cast<int>(i) == k)
      SetActive(Cards[i].Back, false);
    else
      SetActive(Cards[i].Card, false);
  }
  // Card 1 stays where it is; card 0 or 2 glides to CenterCardPosition.
  if (k != 1)
    TWUtility::TweenPositionEaseInOut(HolderOf(k), 0.4f, CenterCardPosition);
  // Stays false until the next deal finishes, so one deal pays one prize.
  canClick = false;
}

// Holds the continue button back for a second after the pick, leaving time for the card to turn
// and move.
engine::Routine MenuMysteryCard::ContinueAfter(engine::Handle<MenuMysteryCard> self) {
  co_await engine::WaitForSeconds{1.0f};
  if (MenuMysteryCard* menu = self.Get())
    if (engine::ui::ButtonEventHandler* tap = menu->TapToContinue.Get())
      tap->gameObject().SetActive(true);
}

// The back key stands in for the continue button and works only while that is visible. Show hides
// it and ContinueAfter brings it back, so the key cannot skip the choice of a card.
void MenuMysteryCard::OnBackButtonPressed() {
  const engine::ui::ButtonEventHandler* tap = TapToContinue.Get();
  if (tap != nullptr && tap->gameObject().activeInHierarchy())
    BackButtonOnClick();
}

// Exit sets isAnimating for its 0.3 s wait, so a second tap in that time does not pop another
// screen.
void MenuMysteryCard::BackButtonOnClick() {
  if (isAnimating || !IsPanelShowing())
    return;
  StartCoroutine(Exit(engine::Handle<MenuMysteryCard>(this)));
}

engine::Routine MenuMysteryCard::Exit(engine::Handle<MenuMysteryCard> self) {
  self.Get()->isAnimating = true;
  co_await engine::WaitForSeconds{0.3f};
  MenuMysteryCard* menu = self.Get();
  if (menu == nullptr)
    co_return;
  menu->isAnimating = false;
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    co_return;
  // Without an unlock the screen just closes and the manager checks the shop; with one, the unlock
  // screen opens instead and CheckShop is not called here.
  if (!UnlockedCharacter) {
    manager->PopMenu();
    manager->CheckShop();
    co_return;
  }
  manager->PopMenu(false);
  manager->DisplayMenuCardCharacterUnlock(UnlockedCharacterType);
  // Cleared after the type has been handed over, so the same unlock is not shown again.
  UnlockedCharacter = false;
}

// ---- the pop-up ----

void MenuMysteryCardPopup::Start() {
  using menu_parts::OnClick;
  OnClick(BuyNow, this, &MenuMysteryCardPopup::BuyButtonOnClick);
  OnClick(Close, this, &MenuMysteryCardPopup::BackButtonOnClick);
}

void MenuMysteryCardPopup::Show() {
  // It may be pushed without hiding the screen below: nothing of that screen takes a click
  // while it shows, and the back key closes it.
  HoldInputWhileShown(BackWhileShown::OwnBack);
  IMenu::Show();
  // Starts at zero size, from which Open grows the holder to startScale.
  if (engine::GameObject* holder = Holder.Get())
    holder->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  StartCoroutine(Open(engine::Handle<MenuMysteryCardPopup>(this)));
}

// The wait matches the length of the scale tween, so isAnimating drops when the pop-up is fully
// open and Leave starts to accept presses.
engine::Routine MenuMysteryCardPopup::Open(engine::Handle<MenuMysteryCardPopup> self) {
  MenuMysteryCardPopup* popup = self.Get();
  popup->isAnimating = true;
  TWUtility::TweenScaleEaseInOut(popup->Holder.Get(), 0.3f, popup->startScale);
  co_await engine::WaitForSeconds{0.3f};
  if ((popup = self.Get()) != nullptr)
    popup->isAnimating = false;
}

void MenuMysteryCardPopup::BackButtonOnClick() {
  Leave(false);
}

void MenuMysteryCardPopup::GoToShop() {
  Leave(true);
}

// The common way out for closing and for going on to the coin video. It refuses while the pop-up
// is still opening or already shutting, so only one Shut runs.
void MenuMysteryCardPopup::Leave(bool toShop) {
  if (isAnimating || !IsPanelShowing())
    return;
  StartCoroutine(Shut(engine::Handle<MenuMysteryCardPopup>(this), toShop));
}

// Shrinks the pop-up, then takes it off the stack, and only after that asks for the coin video, so
// the video offer does not open on top of a pop-up about to be popped.
engine::Routine MenuMysteryCardPopup::Shut(engine::Handle<MenuMysteryCardPopup> self, bool toShop) {
  MenuMysteryCardPopup* popup = self.Get();
  popup->isAnimating = true;
  TWUtility::TweenScaleEaseInOut(popup->Holder.Get(), 0.3f, {0.0f, 0.0f, 0.0f});
  co_await engine::WaitForSeconds{0.3f};
  if ((popup = self.Get()) == nullptr)
    co_return;
  popup->isAnimating = false;
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    co_return;
  manager->PopMenu();
  if (toShop)
    manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
}
