/*
 * Builds the mystery card screen and the pop-up that announces a waiting card, wiring each widget
 * into the menu component that owns it. The screen holds three cards, each with its own button, a
 * full set of hidden prize icons and a back that covers them. Nothing here picks a prize: the
 * prize and amount texts start empty and the continue button starts inactive. Both menus are
 * created under the same root and neither build depends on the other.
 */
#include <string>

#include "runmenus/MenuMysteryCard.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

using namespace kit;

namespace {

constexpr float kCardsY = 560.0f;
constexpr engine::Color kFace{0.95f, 0.93f, 0.85f, 1.0f};
constexpr engine::Color kGold{0.95f, 0.78f, 0.15f, 1.0f};
constexpr engine::Color kGem{0.35f, 0.85f, 0.95f, 1.0f};
constexpr engine::Color kRed{0.85f, 0.25f, 0.25f, 1.0f};
constexpr engine::Color kGreen{0.3f, 0.8f, 0.35f, 1.0f};

// A prize icon: a coloured badge with its word, hidden until a prize shows it.
engine::Handle<engine::GameObject> Icon(engine::GameObject* card, const std::string& word,
                                        engine::Color colour) {
  // Every icon of a card sits at this same spot, so only one should be active at a time. The
  // 120-high badge spans -30 to 90, clear of the amount text at -85.
  engine::GameObject* icon = Place(word, card, 0.0f, 30.0f);
  Block("Badge", icon, 0.0f, 0.0f, 120.0f, 120.0f, colour);
  Text("Word", icon, 0.0f, 0.0f, word, 0.55f);
  icon->SetActive(false);
  return engine::Handle<engine::GameObject>(icon);
}

engine::ui::ButtonEventHandler* BuildCard(engine::GameObject* holders, int k,
                                          MenuMysteryCard::MysteryCard& card) {
  // Cards 0, 1 and 2 land at 0.2, 0.5 and 0.8 of the screen's width.
  engine::GameObject* holder =
      Place("CardHolder" + std::to_string(k), holders, kWidth * (0.2f + 0.3f * k), kCardsY);
  engine::GameObject* go = Place("Card", holder, 0.0f, 0.0f);
  card.Card = go;
  Block("Face", go, 0.0f, 0.0f, 190.0f, 270.0f, kFace);
  card.CoinsSprite1 = Icon(go, "COINS", kGold);
  card.CoinsSprite2 = Icon(go, "COIN PILE", kGold);
  card.CoinsSprite3 = Icon(go, "COIN SACK", kGold);
  card.CoinsSprite4 = Icon(go, "COIN CHEST", kGold);
  card.HelmetSprite = Icon(go, "HOVER", kQuiet);
  card.BonusBlastSprite = Icon(go, "BLAST", kRed);
  card.HelicopterSprite = Icon(go, "BOOST", kButton);
  card.GemsSprite = Icon(go, "GEMS", kGem);
  card.EricaSprite = Icon(go, "ERICA", kGreen);
  card.BubblesSprite = Icon(go, "BUBBLES", kGreen);
  card.CoreySprite = Icon(go, "COREY", kGreen);
  card.EricaBikeSprite = Icon(go, "DIVA", kGreen);
  card.BubblesBikeSprite = Icon(go, "CHIMPIZZA", kGreen);
  card.CoreyBikeSprite = Icon(go, "GREYSKULL", kGreen);
  card.amount = Text("Amount", go, 0.0f, -85.0f, "", 1.0f);
  card.amount->SetColor(engine::Color{0.1f, 0.1f, 0.2f, 1.0f});
  card.amountScaleUnit = 14.0f;
  // Made last and as large as the face, so it draws over the icons and amount; the prize can be
  // seen only once the back is out of the way.
  engine::GameObject* back = Place("Back", go, 0.0f, 0.0f);
  Block("Pattern", back, 0.0f, 0.0f, 190.0f, 270.0f, kSplat);
  Text("Mark", back, 0.0f, 0.0f, "?", 2.4f);
  card.Back = back;
  return go->AddComponent<engine::ui::ButtonEventHandler>();
}

void BuildCardScreen(engine::GameObject* root) {
  auto* screen = Menu<MenuMysteryCard>(root, "MenuMysteryCard", "MYSTERY CARDS");
  screen->RequiresPaintSplat = true;
  engine::GameObject* panel = PanelOf(*screen);
  screen->ChooseACard =
      &Text("ChooseACard", panel, kWidth * 0.5f, 880.0f, "CHOOSE A CARD", 1.0f)->gameObject();
  screen->YouWon = &Text("YouWon", panel, kWidth * 0.5f, 880.0f, "YOU WON", 1.1f)->gameObject();
  // The shadow copy sits 3 right and 3 down of the front text and is made first to draw behind it.
  // Both need the same string.
  screen->PrizeTextBack = Text("PrizeTextBack", panel, kWidth * 0.5f + 3.0f, 797.0f, "", 0.9f);
  screen->PrizeTextBack->SetColor(kShadow);
  screen->PrizeText = Text("PrizeText", panel, kWidth * 0.5f, 800.0f, "", 0.9f);
  // Kept at the panel's origin so that positions under it read as plain panel coordinates, which
  // CenterCardPosition below relies on.
  engine::GameObject* holder = Place("Holder", panel, 0.0f, 0.0f);
  screen->Holder = holder;
  screen->Starburst = Place("Starburst", holder, kWidth * 0.5f, kCardsY);
  // Button and card must keep the same index, since each button sits on the card object that its
  // entry describes.
  screen->CardButton0 = BuildCard(holder, 0, screen->Cards[0]);
  screen->CardButton1 = BuildCard(holder, 1, screen->Cards[1]);
  screen->CardButton2 = BuildCard(holder, 2, screen->Cards[2]);
  // The same point as card 1's holder, because 0.2 + 0.3 * 1 is 0.5.
  screen->CenterCardPosition = {kWidth * 0.5f, kCardsY, 0.0f};
  screen->TapToContinue =
      PlainButton("Tap To Continue", panel, kWidth * 0.5f, 230.0f, 380.0f, kButton);
  screen->TapToContinue->gameObject().SetActive(false);
}

void BuildCardPopup(engine::GameObject* root) {
  auto* popup = Menu<MenuMysteryCardPopup>(root, "MenuMysteryCardPopup", "", false);
  popup->RequiresShadowBackground = true;
  // The holder is at the screen's centre and its children use offsets from there, so scaling it
  // grows the whole card about the middle.
  engine::GameObject* holder = Place("Holder", PanelOf(*popup), kWidth * 0.5f, kHeight * 0.5f);
  popup->Holder = holder;
  Block("Card", holder, 0.0f, 0.0f, 520.0f, 420.0f, kPanel);
  Text("Title", holder, 0.0f, 140.0f, "MYSTERY CARD", 1.1f);
  Text("Line", holder, 0.0f, 60.0f, "A card is waiting for you", 0.7f);
  popup->BuyNow = PlainButton("Buy Now", holder, 0.0f, -40.0f, 300.0f, kButton);
  popup->Close = PlainButton("Close", holder, 0.0f, -140.0f, 220.0f, kQuiet, 70.0f);
}

}  // namespace

void BuildMysteryCards(engine::GameObject* root) {
  BuildCardScreen(root);
  BuildCardPopup(root);
}

}  // namespace scenes
