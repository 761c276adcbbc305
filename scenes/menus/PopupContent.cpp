/*
 * Builds four pop-ups that share one shape: a menu component, a card on a centred holder, and
 * buttons stored back into the component. The pop-ups are independent of each other, and texts
 * that vary, such as the version and the missing gems, start empty.
 */
#include "scenes/menus/PopupContent.h"

#include "menus/MenuPopups.h"
#include "scenes/menus/MenuBuildKit.h"
#include "shared/progress/PlayerData.h"

namespace scenes {

namespace {

using namespace kit;

engine::GameObject* Card(IMenu& menu, float h) {
  // Widgets are children of this holder, not of the panel, so scaling it carries the whole card.
  engine::GameObject* holder = Place("Holder", PanelOf(menu), kWidth * 0.5f, kHeight * 0.5f);
  Block("Card", holder, 0.0f, 0.0f, kWidth - 120.0f, h, kPopupCard);
  return holder;
}

}  // namespace

void BuildPopups(engine::GameObject* root) {
  auto* monthly = Menu<MenuMonthlyPopup>(root, "MenuMonthlyPopup", "", false);
  monthly->RequiresShadowBackground = true;
  engine::GameObject* holder = Card(*monthly, 560.0f);
  monthly->Holder = holder;
  Text("Title", holder, 0.0f, 220.0f, "What's New", 1.3f);
  Text("Line1", holder, 0.0f, 120.0f, "New cars this month", 0.8f);
  Text("Line2", holder, 0.0f, 60.0f, "Earn Blanca with five videos", 0.7f);
  monthly->Version = Text("Version", holder, 0.0f, -20.0f, "", 0.6f);
  monthly->LetsGoButton = PlainButton("Let's Go", holder, 0.0f, -130.0f, 300.0f, kButton);
  // The card's right edge is at half the width less 60 and its top at 280, so this centre lies 50
  // inside both.
  monthly->CloseButton =
      PlainButton("X", holder, kWidth * 0.5f - 110.0f, 230.0f, 70.0f, kQuiet, 70.0f);

  // Generic because it serves two menu types, which need only the same field names.
  const auto social = [](auto* popup, const char* line) {
    popup->RequiresShadowBackground = true;
    engine::GameObject* card = Card(*popup, 460.0f);
    popup->Holder = card;
    Text("Title", card, 0.0f, 160.0f, "Connect", 1.3f);
    Text("Line", card, 0.0f, 70.0f, line, 0.7f);
    popup->ConnectButton = PlainButton("Connect", card, 0.0f, -60.0f, 300.0f, kButton);
    popup->CloseButton =
        PlainButton("X", card, kWidth * 0.5f - 110.0f, 180.0f, 70.0f, kQuiet, 70.0f);
  };
  social(Menu<MenuFacebookPopupMainMenu>(root, "MenuFacebookPopupMainMenu", "", false),
         "Play with your friends");
  social(Menu<MenuFacebookPopup>(root, "MenuFacebookPopup", "", false), "Share your run");

  auto* gems = Menu<MenuNotEnoughGems>(root, "MenuNotEnoughGems", "", false);
  // Taken from PlayerData so the price is not repeated here.
  gems->ResurrectionCost = PlayerData::ResurrectionGemPrice;
  engine::GameObject* scale = Card(*gems, 360.0f);
  gems->ScaleParent = scale;
  Text("Title", scale, 0.0f, 120.0f, "Not Enough Gems", 1.1f);
  gems->NeedMore = Text("NeedMore", scale, 0.0f, 30.0f, "", 0.8f);
  gems->ButtonClose = PlainButton("Close", scale, 0.0f, -100.0f, 260.0f, kQuiet);
}

}  // namespace scenes
