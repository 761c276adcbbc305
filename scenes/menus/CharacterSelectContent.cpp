#include "scenes/menus/CharacterSelectContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuShowcase.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/ModelWindowContent.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/WingsData.h"

namespace scenes {

namespace {

using namespace kit;
using Menu_ = MenuCharacterSelect;

constexpr engine::Color kGem{0.20f, 0.75f, 0.55f, 1.0f};
constexpr engine::Color kGreen{0.20f, 0.85f, 0.30f, 1.0f};
constexpr engine::Color kGrey{0.65f, 0.65f, 0.70f, 1.0f};
constexpr engine::Color kCard{0.22f, 0.28f, 0.50f, 1.0f};
// Strip items stand this far apart; a name fits in a little less.
constexpr float kItemGap = 76.0f;
// Between the strip and the action area; the model stands a little above its middle,
// as it hangs down from its holder, and its name sits below it.
constexpr ModelWindow kWindow{kWidth * 0.5f, 535.0f, kWidth - 100.0f, 270.0f};
constexpr float kStageUnitsHigh = 3.2f;

// A strip item: its swatch is the button, the grey tick (owned) and green tick
// (equipped) sit above it.
struct Item {
  engine::Sprite2D* sprite;
  engine::Sprite2D* grey;
  engine::Sprite2D* green;
  engine::ui::ButtonEventHandler* button;
};

Item StripItem(engine::GameObject* strip, const std::string& name, float x, engine::Color colour) {
  engine::GameObject* go = Place(name, strip, x, 0.0f);
  Item item{};
  item.sprite = Block("Sprite", go, 0.0f, 0.0f, 66.0f, 66.0f, colour);
  Text("Name", go, 0.0f, -52.0f, name, 0.5f, kItemGap - 8.0f);
  item.grey = Block("GreyTick", go, -18.0f, 44.0f, 18.0f, 18.0f, kGrey);
  item.green = Block("GreenTick", go, 18.0f, 44.0f, 18.0f, 18.0f, kGreen);
  item.button = go->AddComponent<engine::ui::ButtonEventHandler>();
  return item;
}

template <class Entry>
std::vector<Entry*> ByPlace(std::vector<Entry*> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const Entry* a, const Entry* b) { return a->PosOnBar < b->PosOnBar; });
  return entries;
}

// One strip with its arrows and stepping component; `items` lays the entries out.
template <class Entry, class Add>
CharacterScroll* Strip(Menu_& menu, engine::GameObject* panel, const std::string& name, bool wings,
                       const std::vector<Entry*>& entries, Add add) {
  engine::GameObject* strip = Place(name, panel, kWidth * 0.5f, kHeight * 0.66f);
  const float gap = kItemGap;
  const float first = -gap * (static_cast<float>(entries.size()) - 1.0f) * 0.5f;
  for (std::size_t i = 0; i < entries.size(); ++i)
    add(*entries[i],
        StripItem(strip, entries[i]->Name, first + gap * static_cast<float>(i), kGrey));
  auto* area = strip->AddComponent<engine::ScrollArea2D>();
  auto* scroll = strip->AddComponent<CharacterScroll>();
  scroll->scrollableArea = area;
  scroll->wingSelection = wings;
  scroll->menuCharacterSelect = &menu;
  // The strip shows five entries at a time, each 0.3 of the strip's length.
  scroll->ContentLength = 0.3f * static_cast<float>(entries.size());
  scroll->VisibleAreaLength = 1.5f;
  // Inside the backdrop's edges (30 from the screen's), clear of the first and last places.
  scroll->scrollLeft = PlainButton("<", strip, -kWidth * 0.5f + 55.0f, 0.0f, 44.0f, kQuiet, 80.0f);
  scroll->scrollRight = PlainButton(">", strip, kWidth * 0.5f - 55.0f, 0.0f, 44.0f, kQuiet, 80.0f);
  return scroll;
}

void Balances(Menu_& menu, engine::GameObject* panel) {
  const float y = kHeight - 240.0f;
  Block("CoinIcon", panel, 80.0f, y, 30.0f, 30.0f, kCoin);
  menu.CoinsText = Text("CoinsText", panel, 180.0f, y, "0", 0.8f);
  menu.Coins = PlainButton("+", panel, 290.0f, y, 50.0f, kButton, 50.0f);
  Block("GemIcon", panel, kWidth - 290.0f, y, 30.0f, 30.0f, kGem);
  menu.GemsText = Text("GemsText", panel, kWidth - 190.0f, y, "0", 0.8f);
  menu.Gems = PlainButton("+", panel, kWidth - 80.0f, y, 50.0f, kGem, 50.0f);
}

// A coin and a gem mark at one place beside a price; the menu shows the one that the
// browsed price is in.
void CurrencyMarks(Menu_& menu, engine::GameObject* parent, float x, float y) {
  menu.CoinMarks.emplace_back(CurrencyMark("CoinMark", parent, x, y, kCoin));
  engine::GameObject* gem = CurrencyMark("GemMark", parent, x, y, kGemMark);
  gem->SetActive(false);
  menu.GemMarks.emplace_back(gem);
}

// A price line: its mark on the left and the amount fitted beside it.
engine::TextMesh2D* Price(Menu_& menu, engine::GameObject* parent, const std::string& name, float y,
                          float width) {
  CurrencyMarks(menu, parent, -width * 0.5f + 13.0f, y);
  return Text(name, parent, 15.0f, y, "", 0.6f, width - 40.0f);
}

// The equip button carries the three states of the action area as children.
void ActionArea(Menu_& menu, engine::GameObject* panel) {
  const float y = kHeight * 0.30f;
  engine::GameObject* equip = Place("EquipButton", panel, kWidth * 0.5f, y);
  Block("Face", equip, 0.0f, 0.0f, 300.0f, 90.0f, kButton);
  menu.EquipButton = equip->AddComponent<engine::ui::ButtonEventHandler>();
  engine::GameObject* equipState = Place("EquipObject", equip, 0.0f, 0.0f);
  menu.EquipText = Text("EquipText", equipState, 0.0f, 10.0f, "Equip");
  menu.EquipText2 = Text("EquipText2", equipState, 0.0f, -25.0f, "", 0.5f);
  menu.EquipObject = equipState;
  engine::GameObject* equipped = Place("EquippedObject", equip, 0.0f, 0.0f);
  Text("EquippedText", equipped, 0.0f, 0.0f, "Equipped");
  menu.EquippedObject = equipped;
  engine::GameObject* buy = Place("BuyObject", equip, 0.0f, 0.0f);
  Text("BuyText", buy, 0.0f, 14.0f, "Buy");
  menu.PriceOrEquipped = Price(menu, buy, "PriceOrEquipped", -22.0f, 160.0f);
  menu.PriceOrEquipped2 = Text("PriceOrEquipped2", buy, 0.0f, -22.0f, "", 0.0f);
  menu.BuyObject = buy;

  auto* video = PlainButton("Watch Video", panel, kWidth * 0.3f, y, 260.0f, kGem);
  LabelOf(video)->gameObject().transform().SetLocalPosition({0.0f, 14.0f, 0.0f});
  menu.RewardedCarVideoText = Text("VideoCount", &video->gameObject(), 0.0f, -22.0f, "", 0.6f);
  menu.RewardVideoButton = video;
  auto* coins = PlainButton("Buy", panel, kWidth * 0.72f, y, 220.0f, kButton);
  LabelOf(coins)->gameObject().transform().SetLocalPosition({0.0f, 14.0f, 0.0f});
  menu.PlayCoinText.emplace_back(
      Price(menu, &coins->gameObject(), "VideoCarPrice", -22.0f, 160.0f));
  menu.VideoCarCoinButton = coins;
}

}  // namespace

void BuildCharacterSelect(engine::GameObject* root) {
  auto* menu = Menu<Menu_>(root, "MenuCharacterSelect", "", false);
  engine::GameObject* panel = PanelOf(*menu);
  BackdropAround(panel, kWindow);
  menu->MenuTitle = Text("MenuTitle", panel, kWidth * 0.5f, kHeight - 170.0f, "", 1.2f);
  Balances(*menu, panel);

  auto* cars = Strip(*menu, panel, "CarStrip", false, ByPlace(CharacterData::CharacterDataList),
                     [&](const CharacterData& car, const Item& item) {
                       item.sprite->SetColor(CarSpriteColour(car.CharacterId));
                       menu->CharacterDataArray.push_back(
                           {item.sprite, item.green, item.grey, car.CharacterId, item.button});
                     });
  menu->ScrollAreaCharacter = cars;
  menu->CharacterScrollObject = &cars->gameObject();
  auto* bikes = Strip(*menu, panel, "BikeStrip", true, ByPlace(WingsData::BikeDataList),
                      [&](const WingsData& bike, const Item& item) {
                        item.sprite->SetColor(BikeSpriteColour(bike.CharacterId));
                        menu->BikeDataArray.push_back(
                            {item.sprite, item.green, item.grey, bike.CharacterId, item.button});
                      });
  menu->ScrollAreaBike = bikes;
  menu->BikeScroll = &bikes->gameObject();

  engine::GameObject* holder = Place("CharacterBikeHolder", panel, kWindow.x, kWindow.y + 35.0f);
  menu->CharacterBikeHolder = holder;
  menu->ModelStage = StageBehind(holder, kWindow, kStageUnitsHigh, kCard);
  menu->SelectedName =
      Text("SelectedName", panel, kWindow.x, kWindow.y - kWindow.h * 0.5f + 30.0f, "", 1.0f);

  ActionArea(*menu, panel);

  auto* play = PlainButton("Play", panel, kWidth * 0.5f, 190.0f, 300.0f, kButton);
  menu->Play = play;
  engine::GameObject* playCoin = Place("PlayCoin", panel, kWidth * 0.5f, 190.0f);
  Text("Locked", playCoin, 0.0f, 14.0f, "Locked", 0.7f);
  menu->PlayCoinText.emplace_back(Price(*menu, playCoin, "PlayCoinText", -22.0f, 160.0f));
  menu->PlayCoin = playCoin;
  playCoin->SetActive(false);  // only a locked car shows its price here
  menu->BackButton = PlainButton("Back", panel, 120.0f, 190.0f, 160.0f, kQuiet, 70.0f);
  menu->Bikes = PlainButton("Wings", panel, kWidth - 120.0f, 190.0f, 160.0f, kQuiet, 70.0f);
  menu->Characters = PlainButton("Cars", panel, kWidth - 120.0f, 190.0f, 160.0f, kQuiet, 70.0f);
}

}  // namespace scenes
