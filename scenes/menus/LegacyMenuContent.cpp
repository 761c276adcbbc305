/*
 * Builds two separate screens, a small gift card and a full-screen list of offers, and stores
 * their widgets in the menu components. Both are created without the kit's own title and backdrop
 * and bring their own. Their widgets hang on intermediate objects that the menus are given, so a
 * whole group can be scaled or shifted through one transform.
 */
#include "scenes/menus/LegacyMenuContent.h"

#include <string>

#include "menus/legacy/MenuFreeGemsInfoPanel.h"
#include "menus/legacy/MenuGetJar.h"
#include "scenes/menus/MenuBuildKit.h"

namespace scenes {

namespace {

using namespace kit;

void BuildGiftPanel(engine::GameObject* root) {
  auto* gift = Menu<MenuFreeGemsInfoPanel>(root, "MenuFreeGemsInfoPanel", "", false);
  gift->RequiresShadowBackground = true;
  // Stands at the centre of the screen with the card's parts placed around it, so scaling it grows
  // or shrinks the card about its middle.
  engine::GameObject* scaled = Place("ScaleParent", PanelOf(*gift), kWidth * 0.5f, kHeight * 0.5f);
  Block("Card", scaled, 0.0f, 0.0f, kWidth - 120.0f, 420.0f, kPopupCard);
  Text("Title", scaled, 0.0f, 140.0f, "Free Gems", 1.2f);
  Text("Text", scaled, 0.0f, 40.0f, "A gift to start you off", 0.8f);
  gift->ButtonGetFreeGems = PlainButton("Get 5 Gems", scaled, 0.0f, -120.0f, 320.0f, kButton);
  gift->ScaleParent = scaled;
}

void BuildOffers(engine::GameObject* root) {
  auto* jar = Menu<MenuGetJar>(root, "MenuGetJar", "", false);
  engine::GameObject* panel = PanelOf(*jar);
  jar->BackgroundSprite =
      Block("Background", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kPanel);
  // Both anchors stand at the origin, so their children use plain screen positions and any offset
  // given to an anchor shifts its group by just that much. The background belongs to neither and
  // stays put.
  engine::GameObject* top = Place("TopAnchor", panel, 0.0f, 0.0f);
  Text("Title", top, kWidth * 0.5f, kHeight - 120.0f, "Offers", 1.4f);
  jar->CurrentCoinsLabel = Text("Coins", top, kWidth * 0.3f, kHeight - 220.0f, "0", 0.9f);
  jar->CurrentGemsLabel = Text("Gems", top, kWidth * 0.7f, kHeight - 220.0f, "0", 0.9f);
  engine::GameObject* bottom = Place("BottomAnchor", panel, 0.0f, 0.0f);
  // Pointers to the menu's own fields, in letter order, so the loop fills them in place; the order
  // must match the letters made from the index.
  MenuGetJar::ButtonHandle* offers[] = {&jar->OfferAButton, &jar->OfferBButton, &jar->OfferCButton,
                                        &jar->OfferDButton, &jar->OfferEButton, &jar->OfferFButton,
                                        &jar->OfferGButton, &jar->OfferHButton};
  for (int i = 0; i < 8; ++i) {
    const float x = kWidth * (i % 2 == 0 ? 0.28f : 0.72f);
    // i / 2 is a whole-number division done before the cast, so pairs share a row: index 5, offer
    // F, goes to the right column of row 2.
    const float y = kHeight - 340.0f - MenuGetJar::OfferSpacing * 0.8f * static_cast<float>(i / 2);
    *offers[i] = PlainButton("Offer " + std::string(1, static_cast<char>('A' + i)), bottom, x, y,
                             300.0f, kQuiet);
  }
  jar->BackButton = PlainButton("Back", bottom, kWidth * 0.5f, 150.0f, 300.0f, kButton);
  jar->TopAnchorOffsetObject = top;
  jar->BottomAnchorOffsetObject = bottom;
}

}  // namespace

void BuildLegacyMenus(engine::GameObject* root) {
  BuildGiftPanel(root);
  BuildOffers(root);
}

}  // namespace scenes
