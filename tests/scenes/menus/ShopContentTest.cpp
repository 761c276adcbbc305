/*
 * Buys from the shop through its buttons and checks each purchase in three places: the live values
 * in GameData, the saved ones in PlayerData, and the text on the row. Most tests set a balance or
 * level first, open the shop, then find a row by item type and click it. The restart tests boot
 * the full game scene instead and open the shop by tapping its label, so the rows are filled from
 * what was saved. The last group replaces the screen size before opening, since the list's length
 * depends on it.
 */
#include "scenes/menus/ShopContent.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/MenuShop.h"
#include "platform/device/Device.h"
#include "platform/text/NumberText.h"
#include "platform/ui/ScrollArea2D.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/menus/GameSceneMenus.h"
#include "tests/scenes/menus/GarageFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using ItemType = ShopItems::ItemType;

class ShopTest : public menus_testing::GarageFixture {
 protected:
  // Steps one frame after opening, so the rows have had an update before a test reads or clicks
  // them.
  MenuShop* Open() {
    menus->DisplayShopMenu();
    StepFrames(1);
    return menus->m_MenuShop;
  }

  // Serves the consumable and the power-up lists alike, skips empty handles, and gives null when
  // no row has the type.
  template <class Item>
  static Item* Find(const std::vector<engine::Handle<Item>>& items, ItemType type) {
    for (const auto& handle : items) {
      if (handle.Get() != nullptr && handle.Get()->itemType == type)
        return handle.Get();
    }
    return nullptr;
  }
};

// The starting coins and whether they are enough for one helmet.
struct HelmetCase {
  int coins;
  bool bought;
};

class ShopHelmetTest : public ShopTest, public ::testing::WithParamInterface<HelmetCase> {};

// The two balances straddle the price: 500 buys and leaves 0, while 499 buys nothing, stays 499
// and asks for one coin offer.
TEST_P(ShopHelmetTest, AHelmetCostsFiveHundredCoinsOrOpensTheCoinOffer) {
  const HelmetCase& c = GetParam();
  SetBalance(c.coins, 0);
  GameData::SetHelmetQuantity(0);
  PlayerData::SetHelmet(0);
  MenuShop* shop = Open();
  ShopConsumable* helmet = Find(shop->ConsumableItems, ItemType::Helmet);
  ASSERT_NE(helmet, nullptr);
  helmet->BuyButton.Get()->Click();
  StepFrames(1);
  // The live count and the saved count must move together, or a helmet paid for would be missing
  // after a restart.
  EXPECT_EQ(GameData::HelmetQuantity(), c.bought ? 1 : 0);
  EXPECT_EQ(PlayerData::Helmet(), c.bought ? 1 : 0);
  EXPECT_EQ(PlayerData::Coins(), c.bought ? c.coins - 500 : c.coins);
  EXPECT_EQ(offersAsked, c.bought ? 0 : 1);
  EXPECT_TRUE(Shows(engine::text::FormatGrouped(GameData::CoinsToSpend())));
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopHelmetTest,
                         ::testing::Values(HelmetCase{500, true}, HelmetCase{499, false}));

// Level 6 is the last that can be upgraded: 80,000 less the 75,000 price leaves 5,000 and the row
// turns to its final state.
TEST_F(ShopTest, TheSeventhMagnetLevelShowsMaxWithEveryPipLitAndThenSellsNothing) {
  SetBalance(80000, 0);
  GameData::MagnetLevel = 6;
  MenuShop* shop = Open();
  ShopPowerup* magnet = Find(shop->PowerupItems, ItemType::Magnet);
  ASSERT_NE(magnet, nullptr);
  // Rewrites the row from the current level, so the price asserted next belongs to level 6.
  magnet->SetPriceAndDescription();
  EXPECT_TRUE(Shows("75,000"));
  magnet->BuyButton.Get()->Click();
  EXPECT_EQ(GameData::MagnetLevel, 7);
  EXPECT_EQ(PlayerData::Magnet(), 7);
  EXPECT_EQ(PlayerData::Coins(), 5000);
  EXPECT_TRUE(Shows("Max"));
  EXPECT_TRUE(Shows("Level 7"));
  for (const auto& pip : magnet->FullLevels)
    EXPECT_TRUE(pip.Get()->gameObject().activeSelf());
  // The 5,000 left would not cover another 75,000 either, so an unchanged balance alone proves
  // little. That no offer was asked for shows the click stopped at the top level and not at the
  // lack of coins.
  magnet->BuyButton.Get()->Click();
  EXPECT_EQ(GameData::MagnetLevel, 7);
  EXPECT_EQ(PlayerData::Coins(), 5000);
  EXPECT_EQ(offersAsked, 0);
}

// Tests both sides of the limit: 100 is scaled to 0.7 and 99 keeps full size.
TEST_F(ShopTest, AHundredOrMoreIsDrawnSmaller) {
  GameData::SetSuperBoostQuantity(100);
  GameData::SetHelmetQuantity(99);
  MenuShop* shop = Open();
  EXPECT_FLOAT_EQ(Find(shop->ConsumableItems, ItemType::SuperBoost)
                      ->itemAmount.Get()
                      ->gameObject()
                      .transform()
                      .localScale()
                      .x,
                  0.7f);
  EXPECT_FLOAT_EQ(Find(shop->ConsumableItems, ItemType::Helmet)
                      ->itemAmount.Get()
                      ->gameObject()
                      .transform()
                      .localScale()
                      .x,
                  1.0f);
}

// The card costs 500, so 600 leaves 100. The shop must be hidden beneath the card screen though
// the purchase was made from it.
TEST_F(ShopTest, TheMysteryCardTakesItsPriceAndOpensTheCardScreenOverAHiddenShop) {
  SetBalance(600, 0);
  MenuShop* shop = Open();
  Find(shop->ConsumableItems, ItemType::MysteryCard)->BuyButton.Get()->Click();
  EXPECT_EQ(PlayerData::Coins(), 100);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  EXPECT_FALSE(shop->IsPanelShowing());
}

// ---- the upgrades across a restart ----

class ShopRestartTest : public menus_testing::GameSceneMenus {
 protected:
  // The game scene past the main menu's loading bar, its shop open.
  MenuShop* BootAndOpenTheShop() {
    // The scene is registered ahead of Load, which needs to find it by name, and again on each
    // boot.
    RegisterScene(scenes::kMain, &scenes::BuildMain);
    Load();
    StepFrames(6 * 60 + 30);
    // ADD_FAILURE records the miss and carries on, because the ASSERT macros return without a
    // value and cannot be used in a function that returns a pointer.
    if (!engine::testing::ClickText("Shop"))
      ADD_FAILURE() << "no shop button";
    StepFrames(60);
    return menus->m_MenuShop;
  }

  // Looks only through the power-up rows; null means no row has the type, and callers assert on
  // that.
  static ShopPowerup* Row(MenuShop& shop, ItemType type) {
    for (const auto& handle : shop.PowerupItems)
      if (handle.Get() != nullptr && handle.Get()->itemType == type)
        return handle.Get();
    return nullptr;
  }

  static std::string PriceOn(ShopPowerup& row) { return row.PriceTextFront.Get()->text(); }
  static std::string LevelOn(ShopPowerup& row) { return row.LevelText.Get()->text(); }

  engine::testing::DiskProfile profile;
};

// Two upgrades are bought and two left alone, so the restart has to bring back both changed and
// untouched rows. The purchases cost 1,000 + 2,000 + 750 = 3,750 and leave 16,250 saved.
TEST_F(ShopRestartTest, AfterARestartEveryUpgradeShowsItsSavedLevelAndATapChargesWhatItShows) {
  PlayerData::SetPlayedBefore(true);
  PlayerData::SetCoins(20000);
  MenuShop* shop = BootAndOpenTheShop();
  // Confirms that the boot carried the saved coins into the live balance, which the purchases draw
  // on.
  ASSERT_EQ(GameData::CoinsToSpend(), 20000);
  ShopPowerup* magnet = Row(*shop, ItemType::Magnet);
  ShopPowerup* doubler = Row(*shop, ItemType::Score_Doubler);
  ASSERT_TRUE(magnet != nullptr && doubler != nullptr);
  magnet->BuyButton.Get()->Click();   // 1,000
  magnet->BuyButton.Get()->Click();   // 2,000
  doubler->BuyButton.Get()->Click();  // 750
  ASSERT_EQ(PlayerData::Coins(), 20000 - 1000 - 2000 - 750);

  RestartProcess(profile, Ending::Closed);  // the player closed the game
  shop = BootAndOpenTheShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->IsPanelShowing());
  struct Saved {
    ItemType type;
    const char* level;
    const char* price;
  };
  // Level and price are checked as a pair: a row with the right level but the first price would
  // charge something other than it shows.
  for (const Saved& row :
       {Saved{ItemType::Magnet, "Level 2", "4,000"}, Saved{ItemType::Double_Jump, "Level 0", "500"},
        Saved{ItemType::Score_Doubler, "Level 1", "1,500"},
        Saved{ItemType::Glider, "Level 0", "750"}}) {
    ShopPowerup* item = Row(*shop, row.type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(LevelOn(*item), row.level);
    EXPECT_EQ(PriceOn(*item), row.price);
    // Counts the lit pips and compares them with the level text, so Level 2 needs exactly two.
    int lit = 0;
    for (const auto& pip : item->FullLevels)
      lit += pip.Get()->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ("Level " + std::to_string(lit), row.level) << "its pips";
  }

  // Looked up again because the earlier pointer belongs to the scene that the restart tore down.
  magnet = Row(*shop, ItemType::Magnet);
  const int before = GameData::CoinsToSpend();
  const std::string shown = PriceOn(*magnet);
  magnet->BuyButton.Get()->Click();
  // Drops the second character to strip the comma, turning 4,000 into 4000. This fits only a price
  // with a single digit before the comma.
  EXPECT_EQ(std::to_string(before - GameData::CoinsToSpend()), shown.substr(0, 1) + shown.substr(2))
      << "the tap charges the price on the button";
  EXPECT_EQ(PlayerData::Coins(), GameData::CoinsToSpend());
  EXPECT_EQ(LevelOn(*magnet), "Level 3");
  EXPECT_EQ(PriceOn(*magnet), "10,000");
}

// The row was written at 1,000, but by the time of the tap the level asks for 25,000. The first
// tap only rewrites the row; the second charges the price now shown, 80,000 - 25,000 = 55,000.
TEST_F(ShopTest, ARowWhoseLevelChangedBehindItIsPutRightInsteadOfCharged) {
  SetBalance(80000, 0);
  MenuShop* shop = Open();
  ShopPowerup* magnet = Find(shop->PowerupItems, ItemType::Magnet);
  ASSERT_NE(magnet, nullptr);
  ASSERT_EQ(magnet->PriceTextFront.Get()->text(), "1,000");
  GameData::MagnetLevel = 4;  // the profile's levels arrive after the row was written
  magnet->BuyButton.Get()->Click();
  EXPECT_EQ(GameData::CoinsToSpend(), 80000) << "nothing charged that was not shown";
  EXPECT_EQ(GameData::MagnetLevel, 4);
  EXPECT_EQ(magnet->PriceTextFront.Get()->text(), "25,000");
  magnet->BuyButton.Get()->Click();
  EXPECT_EQ(GameData::CoinsToSpend(), 55000);
  EXPECT_EQ(GameData::MagnetLevel, 5);
}

}  // namespace

namespace {

struct ListCase {
  int screenHeight;
  bool capped;  // the list's length is three quarters of the screen
};

class ShopListTest : public ShopTest, public ::testing::WithParamInterface<ListCase> {};

// With a height of 300 the cap is 0.75 * 300 = 225, which replaces the planted 12. At 960 the
// length is left as it was.
TEST_P(ShopListTest, EachShowRestsTheRowsAtTheTopAndCapsTheListToTheScreen) {
  // Set before the shop opens, so that every Show in the test measures against this height.
  engine::Device::SetScreenSize(640, GetParam().screenHeight);
  MenuShop* shop = Open();
  engine::ScrollArea2D* area = shop->PowerupScroll.Get();
  ASSERT_NE(area, nullptr);
  engine::GameObject* rows = area->contentContainer.Get();
  ASSERT_NE(rows, nullptr);
  // Moves the rows off their resting place in x, y and depth, so the position checked after Show
  // can only come from Show itself.
  rows->transform().SetLocalPosition({5.0f, -40.0f, 0.0f});  // scrolled away
  // A recognisable value: finding 12 again afterwards means Show left the length alone.
  area->ContentLength = 12.0f;
  shop->Show();
  // The depth of 0.1 is part of the resting place, so a reset to plain zero would fail here.
  EXPECT_EQ(rows->transform().localPosition(), (engine::Vector3{0.0f, 0.0f, 0.1f}));
  const float measured = area->MeasureContentLength();
  EXPECT_GT(measured, 2.0f) << "four rows of the list";
  EXPECT_FLOAT_EQ(area->ContentLength,
                  GetParam().capped ? 0.75f * static_cast<float>(GetParam().screenHeight) : 12.0f);
  EXPECT_TRUE(Shows("Magnet")) << "the rows still draw over the shop's backdrop";
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopListTest,
                         ::testing::Values(ListCase{960, false}, ListCase{300, true}));

}  // namespace
