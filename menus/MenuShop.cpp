/*
 * Sells consumables, power-up levels and mystery cards for coins and keeps the shop's rows in step
 * with the player's counts and levels. Start() subscribes the shop to each row's PurchaseItem
 * event, so a buy button runs from the row to MenuShop::PurchaseItem and back to the row, which
 * then rewrites its own texts. Levels and balances live in GameData and are copied to PlayerData
 * when something is bought. A purchase the player can't pay for ends in the offer of a reward
 * video.
 */
#include "menus/MenuShop.h"

#include "platform/device/Device.h"

#include "menus/NMenuManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/text/NumberText.h"
#include "services/popups/ButtonWiring.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

using engine::text::FormatGrouped;
using ItemType = ShopItems::ItemType;

void SetText(const engine::Handle<engine::TextMesh2D>& text, const std::string& value) {
  if (engine::TextMesh2D* mesh = text.Get())
    mesh->SetText(value);
}

void SetPrices(const engine::Handle<engine::TextMesh2D>& front,
               const engine::Handle<engine::TextMesh2D>& back, const std::string& price) {
  SetText(back, price);
  SetText(front, price);
}

// Upgrade types give 0 here because their price depends on the level held; it comes from
// MenuShop::PricesOf.
int ConsumablePrice(ItemType type) {
  switch (type) {
    case ItemType::SuperBoost:
      return PlayerData::SuperBoostPrice;
    case ItemType::Helmet:
      return PlayerData::HelmetPrice;
    case ItemType::BonusBlast:
      return PlayerData::DeathRockePrice;
    case ItemType::MysteryCard:
      return PlayerData::MysteryCardPrice;
    default:
      return 0;
  }
}

// A mystery card has a price but no count, so a row of that type shows 0 owned.
int Owned(ItemType type) {
  switch (type) {
    case ItemType::SuperBoost:
      return GameData::SuperBoostQuantity();
    case ItemType::Helmet:
      return GameData::HelmetQuantity();
    case ItemType::BonusBlast:
      return GameData::DeathRocketQuantity();
    default:
      return 0;
  }
}

// A template because the two row classes share the names BuyButton and BuyButtonOnClick but no
// base class that declares them.
template <class Item>
void WireBuy(Item* item) {
  PopUps::OnClick(item->BuyButton, item, &Item::BuyButtonOnClick);
}

}  // namespace

// ---- rows ----

void ShopConsumable::SetPriceAndDescription() {
  SetPrices(PriceTextFront, PriceTextBack, FormatGrouped(ConsumablePrice(itemType)));
  SetAmount();
}

void ShopConsumable::SetAmount() {
  const int owned = Owned(itemType);
  SetText(itemAmount, FormatGrouped(owned));
  if (engine::TextMesh2D* text = itemAmount.Get()) {
    // A count of 99 is drawn at full size and 100 at 0.7. The scale is written on each call, so
    // the text grows back when the count drops below 100.
    const float scale = owned >= 100 ? 0.7f : 1.0f;
    text->gameObject().transform().SetLocalScale({scale, scale, scale});
  }
}

void ShopConsumable::BuyButtonOnClick() {
  PurchaseItem.Raise(itemType);
  // Read after the event has gone out, so that the row shows the count the shop has just raised.
  SetAmount();
}

std::string ShopPowerup::PriceText() const {
  const int* level = MenuShop::LevelOf(itemType);
  const int* prices = MenuShop::PricesOf(itemType);
  const int held = level != nullptr ? *level : 0;
  if (prices == nullptr)
    return "0";
  // The level held is the index of the next level's price: level 0 shows prices[0] and level 6
  // shows prices[6]. Level 7 must give "Max" before the table is indexed, as the last valid index
  // is 6. A negative level shows the first price.
  return held >= MenuShop::kLevels ? "Max" : FormatGrouped(prices[std::max(held, 0)]);
}

void ShopPowerup::SetPriceAndDescription() {
  const int* level = MenuShop::LevelOf(itemType);
  const int held = level != nullptr ? *level : 0;
  SetPrices(PriceTextFront, PriceTextBack, PriceText());
  // Pips light from the left of the list: with level 3 held, entries 0, 1 and 2 are active and the
  // rest are hidden.
  for (std::size_t i = 0; i < FullLevels.size(); ++i) {
    if (engine::Sprite2D* pip = FullLevels[i].Get())
      pip->gameObject().SetActive(static_cast<int>(i) < held);
  }
  SetText(LevelText, "Level " + std::to_string(held));
  SetText(DurationText, "");
}

void ShopPowerup::BuyButtonOnClick() {
  // A row that shows another price than the level's (the levels were loaded after it was
  // written) is put right instead of charging what the player did not see.
  const engine::TextMesh2D* shown = PriceTextFront.Get();
  // Compares the text on screen with a freshly built price. If the row was written at level 0 and
  // level 2 has since been loaded, the first press only refreshes the row and a second one buys. A
  // row without a front text skips the check.
  if (shown != nullptr && shown->text() != PriceText()) {
    SetPriceAndDescription();
    return;
  }
  PurchaseItem.Raise(itemType);
  // Keeps the shown price equal to the new level's; left stale, it would make the next press count
  // as a refresh instead of a purchase.
  SetPriceAndDescription();
}

// ---- the shop ----

int* MenuShop::LevelOf(ItemType type) {
  switch (type) {
    case ItemType::Magnet:
      return &GameData::MagnetLevel;
    case ItemType::Double_Jump:
      return &GameData::DoubleJumpLevel;
    case ItemType::Score_Doubler:
      return &GameData::ScoreDoublerLevel;
    case ItemType::Glider:
      return &GameData::GliderLevel;
    default:
      return nullptr;
  }
}

// The table's length is lost in the returned pointer, so callers must keep the index within 0 to
// kLevels - 1 themselves.
const int* MenuShop::PricesOf(ItemType type) {
  switch (type) {
    case ItemType::Magnet:
      return PlayerData::MagnetPrices.data();
    case ItemType::Double_Jump:
      return PlayerData::DoubleJumpPrices.data();
    case ItemType::Score_Doubler:
      return PlayerData::ScoreDoublerPrices.data();
    case ItemType::Glider:
      return PlayerData::GliderPrices.data();
    default:
      return nullptr;
  }
}

void MenuShop::Start() {
  PopUps::OnClick(Back, this, &MenuShop::BackButtonOnClick);
  PopUps::OnClick(Powerups, this, &MenuShop::PowerupsOnClick);
  PopUps::OnClick(FreeMysteryCard, this, &MenuShop::MysterCardOnClick);
  PopUps::OnClick(Coins, this, &MenuShop::CoinsOnClick);
  PopUps::OnClick(Gems, this, &MenuShop::GemsOnClick);
  // The rows' events hold this callback, so it carries a handle and does nothing once the shop is
  // gone.
  engine::Handle<MenuShop> self(this);
  const auto buy = [self](ItemType type) {
    if (MenuShop* shop = self.Get())
      shop->PurchaseItem(type);
  };
  for (const auto& handle : ConsumableItems) {
    if (ShopConsumable* item = handle.Get()) {
      WireBuy(item);
      item->PurchaseItem += buy;
      item->SetPriceAndDescription();
    }
  }
  for (const auto& handle : PowerupItems) {
    if (ShopPowerup* item = handle.Get()) {
      WireBuy(item);
      item->PurchaseItem += buy;
      item->SetPriceAndDescription();
    }
  }
}

void MenuShop::Update() {
  UpdateCoinGem();
}

void MenuShop::Show() {
  IMenu::Show();
  if (isActiveAndEnabled())
    UpdateCoinGem();
  for (const auto& handle : ConsumableItems) {
    if (ShopConsumable* item = handle.Get())
      item->SetAmount();
  }
  // The levels come from the profile after the shop started (and change with every
  // restart of the game), so every upgrade row is read again on each show.
  for (const auto& handle : PowerupItems) {
    if (ShopPowerup* item = handle.Get())
      item->SetPriceAndDescription();
  }
  SizePowerupList();
}

void MenuShop::SizePowerupList() {
  engine::ScrollArea2D* area = PowerupScroll.Get();
  if (area == nullptr)
    return;
  engine::Transform& list = area->transform();
  if (list.childCount() > 0)
    list.GetChild(0)->SetLocalPosition({0.0f, 0.0f, 0.1f});
  // Both sides of the comparison are in pixels: a screen 1000 pixels high gives a limit of 750.
  // The length is only ever capped here; a list that already fits keeps the ContentLength it has.
  const float screen = 0.75f * static_cast<float>(engine::Device::ScreenHeight());
  if (screen < engine::ScrollArea2D::kPixelsPerUnit * area->MeasureContentLength())
    area->ContentLength = screen;
}

void MenuShop::UpdateCoinGem() {
  SetText(CoinAmount, FormatGrouped(GameData::CoinsToSpend()));
  SetText(GemAmount, FormatGrouped(GameData::GemsToSpend));
}

// Each type appears in at most one table, so one call buys at most one thing. The steps are the
// same for both tables: take the coins, raise the count or level in GameData, copy it to
// PlayerData, then report to missions, analytics and achievements.
void MenuShop::PurchaseItem(ItemType type) {
  struct Consumable {
    ItemType type;
    int (*quantity)();
    void (*setQuantity)(int);
    void (*setSaved)(int);
    const char* name;
  };
  static constexpr Consumable kConsumables[] = {
      {ItemType::SuperBoost, &GameData::SuperBoostQuantity, &GameData::SetSuperBoostQuantity,
       &PlayerData::SetSuperBoost, "Helicopter"},
      {ItemType::Helmet, &GameData::HelmetQuantity, &GameData::SetHelmetQuantity,
       &PlayerData::SetHelmet, "Helmet"},
      {ItemType::BonusBlast, &GameData::DeathRocketQuantity, &GameData::SetDeathRocketQuantity,
       &PlayerData::SetDeathRocket, "Bonus Blast"}};
  struct Powerup {
    ItemType type;
    void (*setSaved)(int);
    const char* name;
  };
  static constexpr Powerup kPowerups[] = {
      {ItemType::Magnet, &PlayerData::SetMagnet, "Magnet"},
      {ItemType::Double_Jump, &PlayerData::SetDoubleJump, "Double Jump"},
      {ItemType::Score_Doubler, &PlayerData::SetScoreDoubler, "Score Doubler"},
      {ItemType::Glider, &PlayerData::SetGlider, "Glider"}};

  for (const Consumable& c : kConsumables) {
    // The type must be tested before CanAfford, which opens the coin offer when it fails; the
    // other way round, entries for other types could open it too.
    if (c.type != type || !CanAfford(true, static_cast<float>(ConsumablePrice(type))))
      continue;
    GameData::SetCoinsToSpend(GameData::CoinsToSpend() - ConsumablePrice(type));
    c.setQuantity(c.quantity() + 1);
    c.setSaved(c.quantity());
    Mission::AddProgressToMissions(MissionType::PurchaseAnItem, 1.0f);
    engine::AnalyticsService::LogEvent("Boost", "Buy", c.name);
    Achievements::AddProgressToAchievements(AchievementType::BuyConsumable, 1.0f);
  }
  for (const Powerup& p : kPowerups) {
    int* level = LevelOf(type);
    // Only levels 0 to 6 can be raised, which also keeps the price index in range. At level 7 the
    // row is skipped before CanAfford, so a full upgrade brings up no coin offer.
    if (p.type != type || level == nullptr || *level < 0 || *level > kLevels - 1)
      continue;
    const int price = PricesOf(type)[*level];
    if (!CanAfford(true, static_cast<float>(price)))
      continue;
    GameData::SetCoinsToSpend(GameData::CoinsToSpend() - price);
    // The price was read at the old level: from level 2 the player pays entry 2 of the table and
    // then holds level 3.
    ++*level;
    p.setSaved(*level);
    Mission::AddProgressToMissions(MissionType::PurchaseAnItem, 1.0f);
    engine::AnalyticsService::LogEvent("Powerup", p.name, "Level " + std::to_string(*level));
    // Reached once per power-up climb, on the step from 6 to 7.
    if (*level >= kLevels)
      Achievements::AddProgressToAchievements(AchievementType::UpgradePowerup, 1.0f);
  }
  // No coins are taken here for the card; the price is passed on to the manager with the request.
  if (type == ItemType::MysteryCard &&
      CanAfford(true, static_cast<float>(PlayerData::MysteryCardPrice))) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->BuyMysteryCard(PlayerData::MysteryCardPrice);
  }
  // Runs whether or not anything was bought, so the profile's balance matches GameData after each
  // call.
  PlayerData::SetCoins(GameData::CoinsToSpend());
  UpdateCoinGem();
}

// More than a test: when the balance is too low it also opens the video offer for the missing
// currency, so call it only for a purchase the player has asked for. A balance equal to the price
// is enough.
bool MenuShop::CanAfford(bool coinNotGem, float price) {
  const int balance = coinNotGem ? GameData::CoinsToSpend() : GameData::GemsToSpend;
  if (price <= static_cast<float>(balance))
    return true;
  if (coinNotGem)
    CoinsOnClick();
  else
    GemsOnClick();
  return false;
}

void MenuShop::MysterCardOnClick() {
  if (m_Animating)
    return;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->DisplayMysteryCardMenu();
}

void MenuShop::CoinsOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
}

void MenuShop::GemsOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
}

void MenuShop::AnimatedHide(const std::function<void()>& finish) {
  m_Animating = true;
  m_Animating = false;
  if (finish)
    finish();
}

void MenuShop::BackButtonOnClick() {
  if (m_Animating)
    return;
  AnimatedHide([] {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->PopMenu();
  });
}
