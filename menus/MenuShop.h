#pragma once
// The coin shop: consumables taken into a run (super boost, helmet, death rocket), the
// next level of the four power-up upgrades, and a mystery card, all for coins; a free
// mystery card for a rewarded video; coin and gem buttons that offer free coins or gems
// for a video; and back. Purchases write the profile's count or level and the coin
// balance at once; the flush comes with the next profile save, except for the mystery
// card, whose payment is flushed with the card it owes (the card screen deals it).

#include <functional>
#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/ScrollArea2D.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"

namespace ShopItems {
enum class ItemType {
  SuperBoost = 0,
  Helmet = 1,
  BonusBlast = 2,
  Magnet = 3,
  Double_Jump = 4,
  Score_Doubler = 5,
  Glider = 6,
  MysteryCard = 7
};
}  // namespace ShopItems

// One consumable row: its price, the amount owned and a buy button.
class ShopConsumable : public engine::Component {
 public:
  ShopItems::ItemType itemType = ShopItems::ItemType::Helmet;
  engine::Handle<engine::TextMesh2D> PriceTextFront, PriceTextBack, DescriptionText, itemAmount;
  engine::Handle<engine::ui::ButtonEventHandler> BuyButton;
  engine::Event<ShopItems::ItemType> PurchaseItem;

  void SetPriceAndDescription();
  void SetAmount();
  void BuyButtonOnClick();
};

// One power-up row: the next level's price ("Max" at the top), the level and its pips.
class ShopPowerup : public engine::Component {
 public:
  ShopItems::ItemType itemType = ShopItems::ItemType::Magnet;
  engine::Handle<engine::TextMesh2D> PriceTextFront, PriceTextBack, LevelText, DurationText;
  engine::Handle<engine::ui::ButtonEventHandler> BuyButton;
  std::vector<engine::Handle<engine::Sprite2D>> FullLevels;
  engine::Event<ShopItems::ItemType> PurchaseItem;

  void SetPriceAndDescription();
  void BuyButtonOnClick();
  // The next level's price as the row shows it ("Max" at the top).
  std::string PriceText() const;
};

class MenuShop : public IMenu {
 public:
  using ItemType = ShopItems::ItemType;
  using ButtonHandle = engine::Handle<engine::ui::ButtonEventHandler>;

  std::vector<engine::Handle<ShopConsumable>> ConsumableItems;
  std::vector<engine::Handle<ShopPowerup>> PowerupItems;
  bool m_Animating = false;
  engine::Handle<engine::TextMesh2D> CoinAmount, GemAmount;
  ButtonHandle Back, Powerups, FreeMysteryCard, Coins, Gems;
  // The power-up list's scroll area; its first child holds the rows.
  engine::Handle<engine::ScrollArea2D> PowerupScroll;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }

  // The list's rows rest at the top of the area, and the list scrolls over no more than
  // three quarters of the screen.
  void SizePowerupList();
  void UpdateCoinGem();
  void PurchaseItem(ItemType type);
  bool CanAfford(bool coinNotGem, float price);
  void PowerupsOnClick() {}
  void MysterCardOnClick();
  void CoinsOnClick();
  void GemsOnClick();
  void BackButtonOnClick();
  void AnimatedHide(const std::function<void()>& finish);

  // The level held for a power-up and its price table; null for other types.
  static int* LevelOf(ItemType type);
  static const int* PricesOf(ItemType type);
  static constexpr int kLevels = 7;

 protected:
  void Start() override;
  void Update() override;
};
