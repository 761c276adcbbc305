#pragma once
// The mystery-card screen: three cards dealt face down, one picked, its prize drawn from
// the card table and credited (and saved) at once. A prize that completes a car's or a
// bike's tokens opens the unlock showcase when the player leaves. The screen owns the
// game's one card table, made when it starts up.
//
// MenuMysteryCardPopup, the small offer of a card, is here too; nothing in the game opens
// it yet.

#include <array>
#include <memory>
#include <string>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"
#include "shared/progress/CardRewards.h"
#include "shared/progress/Tokens.h"

class MenuMysteryCard : public IMenu {
 public:
  // One card's scene parts: the card (its parent is the holder that moves), its back (the
  // face-down side the turn takes away), the fourteen prize icons and its amount text.
  struct MysteryCard {
    engine::Handle<engine::GameObject> Card;
    engine::Handle<engine::GameObject> Back;
    engine::Handle<engine::GameObject> CoinsSprite1, CoinsSprite2, CoinsSprite3, CoinsSprite4;
    engine::Handle<engine::GameObject> HelmetSprite, BonusBlastSprite, HelicopterSprite, GemsSprite;
    engine::Handle<engine::GameObject> BubblesSprite, EricaSprite, CoreySprite;
    engine::Handle<engine::GameObject> BubblesBikeSprite, EricaBikeSprite, CoreyBikeSprite;
    engine::Handle<engine::TextMesh2D> amount;
    // The amount text's size at scale 1 of the screen (the scale by its length multiplies it).
    float amountScaleUnit = 1.0f;

    // Shows the prize on the card, credits it and saves the profile.
    void SetSpriteAndTextForReward(const CardRewardsManager& manager, const CardRewards& cardReward,
                                   const engine::Handle<engine::TextMesh2D>& reward,
                                   const engine::Handle<engine::TextMesh2D>& rewardBack);
    // The token prize: one more token of a drawn car or bike.
    void GetTokenType(const CardRewardsManager& manager,
                      const engine::Handle<engine::TextMesh2D>& reward);
  };

  // The amount text's scale by its length (the trailing blank counts).
  static float AmountScale(const std::string& amountText);

  MenuMysteryCard() = default;

  std::unique_ptr<CardRewardsManager> cardRewardsManager;
  std::array<MysteryCard, 3> Cards;
  engine::Handle<engine::ui::ButtonEventHandler> CardButton0;
  engine::Handle<engine::ui::ButtonEventHandler> CardButton1;
  engine::Handle<engine::ui::ButtonEventHandler> CardButton2;
  engine::Handle<engine::ui::ButtonEventHandler> TapToContinue;
  engine::Handle<engine::GameObject> Starburst;
  engine::Handle<engine::GameObject> Holder;
  engine::Handle<engine::GameObject> ChooseACard;
  engine::Handle<engine::GameObject> YouWon;
  engine::Handle<engine::TextMesh2D> PrizeText;
  engine::Handle<engine::TextMesh2D> PrizeTextBack;
  engine::Vector3 CenterCardPosition{56.22629f, -1.649f, -0.2906048f};

  bool isAnimating = false;
  bool canClick = false;
  // This deal settles a card the profile owes (one bought in the shop): the pick takes
  // it off the owed count in the same flush as the prize.
  bool DealingOwedCard = false;
  static bool UnlockedCharacter;
  static Tokens::TokenType UnlockedCharacterType;

  void Show() override;
  void OnBackButtonPressed() override;
  void CardButton1OnClick() { Pick(0); }
  void CardButton2OnClick() { Pick(1); }
  void CardButton3OnClick() { Pick(2); }
  void TapToContinueOnClick() { BackButtonOnClick(); }
  void BackButtonOnClick();

  static void Reset();

 protected:
  void Start() override;

 private:
  void ResetCards();
  void Pick(int k);
  engine::GameObject* HolderOf(int k) const;
  static engine::Routine ShowThenDeal(engine::Handle<MenuMysteryCard> self);
  static engine::Routine ContinueAfter(engine::Handle<MenuMysteryCard> self);
  static engine::Routine Exit(engine::Handle<MenuMysteryCard> self);

  std::array<engine::Vector3, 3> initialCardPositions_{};
};

// A small pop-up offering a mystery card.
class MenuMysteryCardPopup : public IMenu {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> BuyNow;
  engine::Handle<engine::ui::ButtonEventHandler> Close;
  engine::Handle<engine::GameObject> Holder;
  engine::Vector3 startScale{1.0f, 1.0f, 1.0f};
  bool isAnimating = false;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }
  void BuyButtonOnClick() {}
  void BackButtonOnClick();
  // The same way out, then the coin-video offer.
  void GoToShop();

 protected:
  void Start() override;

 private:
  void Leave(bool toShop);
  static engine::Routine Open(engine::Handle<MenuMysteryCardPopup> self);
  static engine::Routine Shut(engine::Handle<MenuMysteryCardPopup> self, bool toShop);
};
