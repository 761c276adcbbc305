/*
 * Checks the ways to earn something without a normal purchase: the share and page rewards, the
 * free-car pop-up with its videos and its price, and the overlay that shows a reward. The tests
 * open a menu through the helpers of FreeRewardTest, act by clicks or direct calls, then compare
 * the saved balances and unlocks with the panels on show. The pop-up works on the car browsed in
 * the garage, so the garage has to be open on that car first.
 */
#include "scenes/menus/FreeRewardContent.h"

#include <gtest/gtest.h>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuFreeRewards.h"
#include "menus/MenuRewardScreen.h"
#include "platform/device/UrlOpener.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/CharacterData.h"
#include "tests/scenes/menus/GarageFixture.h"

namespace {

constexpr int kBlanca = 5;  // five videos, or its price

class FreeRewardTest : public menus_testing::GarageFixture {
 protected:
  MenuFreeCoinGem* OpenFree() {
    menus->PushMenu(menus->m_MenuFreeCoinGem);
    StepFrames(1);
    return menus->m_MenuFreeCoinGem;
  }
  // The pop-up isn't told which car it is for, so the garage must have browsed the car before Show
  // is called.
  MenuFreeCharacterPopup* OpenCarPopup(int car) {
    menus->DisplayCharacterSelect();
    StepFrames(1);
    menus->m_MenuCharacterSelect->MakeCharacter(car);
    auto* popup = engine::Object::FindObjectOfType<MenuFreeCharacterPopup>();
    popup->Show();
    return popup;
  }
};

// The name's @, space, & and = come out as %40, %20, %26 and %3D. Unescaped, the & would end the
// text and start a new query parameter.
TEST(ShareUrlTest, OnlyTheFilledInPartsAreEscapedAndTheHostIsFixed) {
  const std::string url =
      MenuFreeCoinGem::ShareUrl("@Winged Runner&x=1", "https://evil.example/a?b=c");
  // Searching backwards from position 0 can match just at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(url.rfind("https://twitter.com/intent/tweet?", 0), 0u) << url;
  EXPECT_NE(url.find("hashtags=KVR,Tarnwick,Velozza"), std::string::npos);
  EXPECT_NE(url.find("text=I%27m%20playing%20%40Winged%20Runner%26x%3D1%20and%20its"),
            std::string::npos)
      << url;
  EXPECT_NE(url.find("fun!%20https%3A%2F%2Fevil.example%2Fa%3Fb%3Dc"), std::string::npos) << url;
  // %2527 is what %27 turns into when it is escaped again, because the percent sign itself becomes
  // %25.
  EXPECT_EQ(url.find("%2527"), std::string::npos) << "the fixed pieces are not escaped twice";
}

// Each reward pays 750: 100 becomes 850, then 1600. The last two calls must leave it at 1600.
TEST_F(FreeRewardTest, TheShareAndThePageRewardsAreEachTakenOnce) {
  SetBalance(100, 0);
  MenuFreeCoinGem* menu = OpenFree();
  EXPECT_TRUE(Shows("Get 750"));
  menu->LikeTwitter.Get()->Click();
  EXPECT_EQ(PlayerData::Coins(), 850);
  EXPECT_EQ(PlayerData::TwitterLiked(), 1);
  EXPECT_FALSE(menu->TwitterHolder.Get()->activeSelf());
  StepFrames(2);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  menu->LikeFacebook.Get()->Click();  // a second reward while the box is up
  EXPECT_EQ(PlayerData::Coins(), 1600);
  EXPECT_FALSE(menu->FacebookHolder.Get()->activeSelf());
  EXPECT_EQ(engine::UrlOpener::Opened().size(), 2u);
  engine::Object::FindObjectOfType<TWMsgBox>()->ButtonOk.Get()->Click();
  StepFrames(2);
  // A second box held back by the first would come up in the frames after OK, so the check waits
  // for two of them.
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "no second box was queued";

  // Showing the menu again must leave both taken rewards hidden, so the state can't rest on the
  // clicks alone.
  menu->Show();
  EXPECT_FALSE(menu->FacebookHolder.Get()->activeSelf());
  EXPECT_FALSE(menu->TwitterHolder.Get()->activeSelf());
  menu->LikeTwitterOnClick();  // stale taps pay nothing
  menu->LikeFacebookOnClick();
  EXPECT_EQ(PlayerData::Coins(), 1600);
}

TEST_F(FreeRewardTest, TheFreeCarPopupUnlocksDrifterOnTheThirtiethVideo) {
  MenuFreeCharacterPopup* popup = OpenCarPopup(1);  // Drifter
  EXPECT_TRUE(Shows("0/30"));
  // The pop-up writes the price without a thousands separator, unlike the garage.
  EXPECT_TRUE(Shows("100000"));
  // Calls WatchAd thirty times without changing the fixture's answer, and each call has to count
  // as watched to reach the thirty needed.
  for (int i = 0; i < 30; ++i)
    popup->WatchAd();
  EXPECT_TRUE(CharacterData::GetDataForID(1)->IsUnlocked());
  EXPECT_EQ(PlayerData::CharacterSelected(), 1);
  EXPECT_TRUE(popup->play.Get()->activeSelf());
  EXPECT_FALSE(popup->buy.Get()->activeSelf());
}

// The pop-up offers a locked car that has a video path, and nothing else: an owned or
// equipped car is never bought again, and no video unlocks a car without a video path.
struct OfferCase {
  const char* name;
  int car;
  // The cases that set equipped also set owned, because an equipped car is expected to be
  // unlocked.
  bool owned, equipped;
  bool offered;
};

class FreeCarOfferTest : public FreeRewardTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FreeCarOfferTest, OnlyALockedCarWithVideosIsOfferedBoughtOrCounted) {
  const OfferCase& c = GetParam();
  CharacterData* car = CharacterData::GetDataForID(c.car);
  if (c.owned)
    car->Unlock();
  if (c.equipped)
    PlayerData::SetCharacterSelected(c.car);
  // More than enough for the cars tried here, so a refusal can't be put down to a lack of money.
  SetBalance(500000, 0);
  menus->DisplayCharacterSelect();
  StepFrames(1);
  MenuCharacterSelect* garage = menus->m_MenuCharacterSelect;
  garage->MakeCharacter(c.car);
  EXPECT_EQ(Shows("Free Car"), c.offered) << "the garage's opener";

  auto* popup = engine::Object::FindObjectOfType<MenuFreeCharacterPopup>();
  popup->Show();
  EXPECT_EQ(popup->IsPanelShowing(), c.offered);
  EXPECT_EQ(garage->IsPanelShowing(), !c.offered) << "a refused pop-up leaves the garage up";

  // A video answer, as a late one would arrive.
  popup->RewardCallback(true);
  // On a refused car the answer must count for nothing, even though it arrives as a watched video.
  EXPECT_EQ(car->VideosWatched(), c.offered ? 1 : 0);
  EXPECT_EQ(car->IsUnlocked(), c.owned) << "one video unlocks nothing";

  const bool bought = popup->Buy();  // with money enough for any car
  EXPECT_EQ(bought, c.offered);
  // For the locked car with videos, the price is taken from the 500000. In the refused cases the
  // balance stays whole.
  EXPECT_EQ(PlayerData::Coins(), c.offered ? 500000 - car->Price[0] : 500000);
  EXPECT_TRUE(car->IsUnlocked() == (c.owned || c.offered));
  EXPECT_EQ(menus->TopMenu() == menus->m_MenuCarUnlockReward, c.offered) << "the showcase";
}

INSTANTIATE_TEST_SUITE_P(Cars, FreeCarOfferTest,
                         ::testing::Values(OfferCase{"LockedWithVideos", 1, false, false, true},
                                           OfferCase{"LockedWithoutVideos", 7, false, false, false},
                                           OfferCase{"OwnedWithVideos", 5, true, false, false},
                                           OfferCase{"EquippedWithVideos", 4, true, true, false},
                                           OfferCase{"EquippedFirstCar", 0, true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The opener belongs to the browsed car, so it has to go when the wings page comes up, even though
// that car is still on offer.
TEST_F(FreeRewardTest, TheOpenerIsOnTheCarPageOnly) {
  menus->DisplayCharacterSelect();
  StepFrames(1);
  menus->m_MenuCharacterSelect->MakeCharacter(1);  // Drifter, on offer
  EXPECT_TRUE(Shows("Free Car"));
  ASSERT_TRUE(engine::testing::ClickText("Wings"));
  EXPECT_FALSE(Shows("Free Car"));
}

TEST_F(FreeRewardTest, TheRewardOverlayShowsTheAmountWithItsIconOverTheTopMenu) {
  MenuRewardScreen* reward = menus->m_MenuRewardScreen;
  // Called with no other menu opened first, so closing the overlay has to leave the main menu
  // showing.
  reward->GemsReward(1);
  EXPECT_TRUE(Shows("x1"));
  EXPECT_TRUE(reward->gem.Get()->activeSelf());
  EXPECT_FALSE(reward->coin.Get()->activeSelf());
  ASSERT_TRUE(engine::testing::ClickText("OK"));
  EXPECT_FALSE(reward->IsPanelShowing());
  EXPECT_FALSE(reward->gem.Get()->activeSelf());
  EXPECT_TRUE(menus->m_MenuMain2->IsPanelShowing());
}

struct CarBuyCase {
  const char* name;
  int price;
  int coins, gems;
  bool bought;
};

class FreeCarBuyTest : public FreeRewardTest, public ::testing::WithParamInterface<CarBuyCase> {};

// The sign of the price picks the currency. A price of -30 with 29 gems is refused despite 100000
// coins, and with 30 gems it is paid in full and leaves 0.
TEST_P(FreeCarBuyTest, APriceIsWeighedAgainstItsOwnCurrency) {
  const CarBuyCase& c = GetParam();
  CharacterData::GetDataForID(kBlanca)->Price[0] = c.price;
  SetBalance(c.coins, c.gems);
  MenuFreeCharacterPopup* popup = OpenCarPopup(kBlanca);
  popup->TryBuy();
  EXPECT_EQ(CharacterData::GetDataForID(kBlanca)->IsUnlocked(), c.bought);
  // The absolute value turns a gem price such as -30 into the 30 gems that are taken.
  const int paid = c.bought ? std::abs(c.price) : 0;
  EXPECT_EQ(PlayerData::Coins(), c.price >= 0 ? c.coins - paid : c.coins);
  EXPECT_EQ(PlayerData::Gems(), c.price < 0 ? c.gems - paid : c.gems);
  // Just a shortage of coins asks for the offer here. In the garage, a shortage of gems asks for
  // it too.
  EXPECT_EQ(offersAsked, !c.bought && c.price >= 0 ? 1 : 0);
  EXPECT_EQ(popup->IsPanelShowing(), !c.bought) << "a declined offer brings the pop-up back";
}

INSTANTIATE_TEST_SUITE_P(Prices, FreeCarBuyTest,
                         ::testing::Values(CarBuyCase{"Coins", 15000, 15000, 0, true},
                                           CarBuyCase{"CoinShort", 15000, 14999, 0, false},
                                           CarBuyCase{"Gems", -30, 0, 30, true},
                                           CarBuyCase{"GemsNotCoins", -30, 100000, 29, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
