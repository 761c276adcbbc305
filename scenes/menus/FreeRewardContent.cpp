/*
 * Builds the reward screen, the free coins and gems menu and the free car pop-up, then adds the
 * buttons that lead to them from screens that already exist. The garage gets a button that opens
 * the pop-up, and the shop gets one that pushes the free coins menu. Both hosts are looked up
 * under the root, so they must be built before this runs; if one is absent, its button is left out
 * and the rest is still built.
 */
#include "scenes/menus/FreeRewardContent.h"

#include <string>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuFreeRewards.h"
#include "menus/MenuRewardScreen.h"
#include "menus/MenuShop.h"
#include "menus/MenuShowcase.h"
#include "menus/NMenuManager.h"
#include "scenes/menus/MenuBuildKit.h"
#include "services/popups/ButtonWiring.h"

namespace scenes {

namespace {

using namespace kit;

constexpr engine::Color kGem{0.20f, 0.75f, 0.55f, 1.0f};

// An offer: a holder with its button and the reward's front and back texts.
engine::GameObject* Offer(engine::GameObject* panel, const std::string& label, float y,
                          engine::Color colour,
                          engine::Handle<engine::ui::ButtonEventHandler>& button,
                          engine::Handle<engine::TextMesh2D>& front,
                          engine::Handle<engine::TextMesh2D>& back) {
  // The button and texts are placed relative to this holder, so moving or hiding it takes the
  // whole offer along. The three handles are filled through references into the menu's fields.
  engine::GameObject* holder = Place(label + "Holder", panel, kWidth * 0.5f, y);
  button = PlainButton(label, holder, -90.0f, 0.0f, 300.0f, colour);
  front = Text("RewardFront", holder, 180.0f, 0.0f, "", 0.8f);
  // Shares the front text's place but is made at size zero, so it does not cover the front one.
  back = Text("RewardBack", holder, 180.0f, 0.0f, "", 0.0f);
  return holder;
}

void BuildFreeCoinGem(engine::GameObject* root) {
  auto* menu = Menu<MenuFreeCoinGem>(root, "MenuFreeCoinGem", "Free Coins & Gems");
  menu->RequiresShadowBackground = true;
  menu->FacebookPageUrl = "https://example.com/winged-runner";
  menu->TwitterHandle = "@WingedRunner";
  menu->GameLink = "https://example.com/get";
  engine::GameObject* panel = PanelOf(*menu);
  const float top = kHeight - 240.0f;
  menu->CurrentCoins = Text("CurrentCoins", panel, kWidth * 0.3f, top, "", 0.8f);
  menu->CurrentGems = Text("CurrentGems", panel, kWidth * 0.7f, top, "", 0.8f);
  menu->FacebookHolder = Offer(panel, "Like Our Page", kHeight * 0.62f, kQuiet, menu->LikeFacebook,
                               menu->FacebookRewardFront, menu->FacebookRewardBack);
  menu->TwitterHolder = Offer(panel, "Share", kHeight * 0.52f, kQuiet, menu->LikeTwitter,
                              menu->TwitterRewardFront, menu->TwitterRewardBack);
  menu->VideoAdHolder = Offer(panel, "Watch Video", kHeight * 0.42f, kGem, menu->WatchVideo,
                              menu->VideoAdRewardFront, menu->VideoAdRewardBack);
  menu->Coins = PlainButton("Coin Video", panel, kWidth * 0.3f, kHeight * 0.31f, 250.0f, kButton);
  menu->Gems = PlainButton("Gem Video", panel, kWidth * 0.7f, kHeight * 0.31f, 250.0f, kGem);
  menu->Back = PlainButton("Back", panel, kWidth * 0.5f, 190.0f, 220.0f, kQuiet, 70.0f);
}

void BuildFreeCharacterPopup(engine::GameObject* root) {
  auto* popup = Menu<MenuFreeCharacterPopup>(root, "MenuFreeCharacterPopup", "", false);
  // Null when no garage is found; the pop-up is still built then, but it gets no button to open
  // it.
  auto* select = root->GetComponentInChildren<MenuCharacterSelect>(true);
  popup->menuCharacterSelect = select;
  // Holds colours despite its name, one for each car from 1 to 7, added in order. With the list
  // empty at the start, car 3 is at index 2, so a lookup has to subtract one from the id.
  for (int id = 1; id < 8; ++id)
    popup->carSprites.push_back(CarSpriteColour(id));
  // Everything on the card is measured from its centre: the backing is 560 high and reaches 280
  // each way, which leaves room for the title at 220 and the close button at -220.
  engine::GameObject* card = Place("Card", PanelOf(*popup), kWidth * 0.5f, kHeight * 0.5f);
  Block("Back", card, 0.0f, 0.0f, kWidth - 120.0f, 560.0f, kPopupCard);
  Text("Title", card, 0.0f, 220.0f, "Free Car!", 1.3f);
  popup->carImage = Block("CarImage", card, 0.0f, 100.0f, 300.0f, 120.0f, kQuiet);
  // The pop-up's price is always weighed against the coins.
  CurrencyMark("CoinMark", card, -80.0f, 10.0f, kCoin);
  popup->cost = Text("Cost", card, 15.0f, 10.0f, "", 0.8f, 150.0f);
  // The buy state and the play state further down share this place on the card. Each has its own
  // holder, so the menu can swap them by showing one and hiding the other.
  engine::GameObject* buy = Place("Buy", card, 0.0f, -110.0f);
  PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(
                      PlainButton("Buy", buy, -120.0f, 0.0f, 200.0f, kButton)),
                  popup, &MenuFreeCharacterPopup::TryBuy);
  auto* watch = PlainButton("Video", buy, 120.0f, 0.0f, 200.0f, kGem);
  PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(watch), popup,
                  &MenuFreeCharacterPopup::WatchAd);
  popup->rewardedVideoText = Text("VideoCount", buy, 120.0f, -52.0f, "", 0.6f);
  popup->buy = buy;
  engine::GameObject* play = Place("PlayState", card, 0.0f, -110.0f);
  PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(
                      PlainButton("Play Now", play, 0.0f, 0.0f, 300.0f, kButton)),
                  popup, &MenuFreeCharacterPopup::Play);
  popup->play = play;
  PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(
                      PlainButton("Close", card, 0.0f, -220.0f, 200.0f, kQuiet, 70.0f)),
                  popup, &MenuFreeCharacterPopup::Hide);

  // Opened from the garage, over the car being browsed.
  if (select != nullptr) {
    // Placed on the garage's panel and not on the pop-up's, so it can be pressed while the pop-up
    // is closed.
    auto* open = PlainButton("Free Car", PanelOf(*select), kWidth - 130.0f, kHeight * 0.55f, 170.0f,
                             kGem, 60.0f);
    // Show is named through IMenu, so the pop-up is passed as an IMenu to match the method's
    // class.
    PopUps::OnClick(engine::Handle<engine::ui::ButtonEventHandler>(open),
                    static_cast<IMenu*>(popup), &IMenu::Show);
    open->gameObject().SetActive(false);  // the garage shows it for the cars on offer
    select->FreeCarButton = open;
  }
}

}  // namespace

void BuildRewardScreen(engine::GameObject* root) {
  auto* reward = Menu<MenuRewardScreen>(root, "MenuRewardScreen", "Reward");
  engine::GameObject* panel = PanelOf(*reward);
  // Nearer than any screen: it shows over whichever one earned the reward.
  panel->transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
  // The coin and the gem take the same spot beside the value. Both are hidden below, so neither
  // shows until the reward's kind is known.
  reward->coin =
      &Block("Coin", panel, kWidth * 0.5f - 110.0f, kHeight * 0.5f, 70.0f, 70.0f, kButton)
           ->gameObject();
  reward->gem = &Block("Gem", panel, kWidth * 0.5f - 110.0f, kHeight * 0.5f, 70.0f, 70.0f, kGem)
                     ->gameObject();
  // Reads back the fields set just above, so these two calls have to stay after the assignments.
  reward->coin.Get()->SetActive(false);
  reward->gem.Get()->SetActive(false);
  reward->valueText = Text("Value", panel, kWidth * 0.5f + 40.0f, kHeight * 0.5f, "", 1.4f);
  // The handler captures nothing: it is given the manager on the click and closes the reward
  // screen through it.
  Button("OK", panel, kWidth * 0.5f, 300.0f, 300.0f, kButton,
         [](NMenuManager& m) { m.m_MenuRewardScreen->Hide(); });
}

void BuildFreeRewards(engine::GameObject* root) {
  BuildRewardScreen(root);
  BuildFreeCoinGem(root);
  BuildFreeCharacterPopup(root);
  // The shop leads to the free coins and gems.
  if (auto* shop = root->GetComponentInChildren<MenuShop>(true)) {
    // Goes on the shop's own panel, so it comes and goes with the shop.
    auto* free =
        PlainButton("Free Coins", PanelOf(*shop), kWidth * 0.8f, 180.0f, 200.0f, kGem, 70.0f);
    // The manager is looked up at the moment of the click, not while the scene is being built, and
    // without one the click does nothing.
    free->onTouchUpInside += [](auto*, const auto&) {
      if (NMenuManager* manager = NMenuManager::Manager)
        manager->PushMenu(manager->m_MenuFreeCoinGem);
    };
  }
}

}  // namespace scenes
