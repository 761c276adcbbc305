#include "scenes/menus/ShopContent.h"

#include <string>

#include "menus/MenuShop.h"
#include "platform/ui/ScrollArea2D.h"
#include "scenes/menus/MenuBuildKit.h"

namespace scenes {

namespace {

using namespace kit;
using ItemType = ShopItems::ItemType;

constexpr engine::Color kGem{0.20f, 0.75f, 0.55f, 1.0f};
constexpr engine::Color kRow{0.15f, 0.20f, 0.38f, 1.0f};
constexpr engine::Color kPip{0.95f, 0.80f, 0.25f, 1.0f};
constexpr engine::Color kPipBack{0.05f, 0.05f, 0.10f, 0.85f};
constexpr float kRowHeight = 76.0f;

// A row's strip, its name on the left and its price button on the right; the price
// shows on the button (the front) and on a hidden back copy.
template <class Item>
Item* Row(engine::GameObject* panel, const std::string& name, float y, ItemType type) {
  engine::GameObject* row = Place(name + "Row", panel, kWidth * 0.5f, y);
  Block("Strip", row, 0.0f, 0.0f, kWidth - 100.0f, kRowHeight - 8.0f, kRow);
  Text("Name", row, -kWidth * 0.5f + 150.0f, 0.0f, name, 0.7f);
  auto* item = row->AddComponent<Item>();
  item->itemType = type;
  auto* buy = PlainButton(name, row, kWidth * 0.5f - 130.0f, 0.0f, 150.0f, kButton, 56.0f);
  item->BuyButton = buy;
  item->PriceTextFront = LabelOf(buy);
  item->PriceTextBack = Text("PriceBack", row, 0.0f, 0.0f, "", 0.0f);
  return item;
}

}  // namespace

void BuildShop(engine::GameObject* root) {
  auto* shop = Menu<MenuShop>(root, "MenuShop", "Shop");
  shop->RequiresShadowBackground = true;
  engine::GameObject* panel = PanelOf(*shop);

  const float top = kHeight - 240.0f;
  Block("CoinIcon", panel, 80.0f, top, 30.0f, 30.0f, kButton);
  shop->CoinAmount = Text("CoinAmount", panel, 180.0f, top, "0", 0.8f);
  shop->Coins = PlainButton("+", panel, 290.0f, top, 50.0f, kButton, 50.0f);
  Block("GemIcon", panel, kWidth - 290.0f, top, 30.0f, 30.0f, kGem);
  shop->GemAmount = Text("GemAmount", panel, kWidth - 190.0f, top, "0", 0.8f);
  shop->Gems = PlainButton("+", panel, kWidth - 80.0f, top, 50.0f, kGem, 50.0f);

  struct Kind {
    const char* name;
    ItemType type;
  };
  float y = top - 90.0f;
  for (const Kind& k :
       {Kind{"Super Boost", ItemType::SuperBoost}, Kind{"Helmet", ItemType::Helmet},
        Kind{"Bonus Blast", ItemType::BonusBlast}, Kind{"Mystery Card", ItemType::MysteryCard}}) {
    auto* item = Row<ShopConsumable>(panel, k.name, y, k.type);
    item->itemAmount = Text("Amount", &item->gameObject(), 20.0f, 0.0f, "0", 0.7f);
    shop->ConsumableItems.emplace_back(item);
    y -= kRowHeight;
  }
  // The list scrolls its content, which the shop puts 0.1 farther on every show; the
  // list stands as much nearer, so the rows draw where the others do.
  engine::GameObject* scroll = Place("PowerupList", panel, 0.0f, 0.0f);
  scroll->transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
  engine::GameObject* list = Place("Content", scroll, 0.0f, 0.0f);
  auto* area = scroll->AddComponent<engine::ScrollArea2D>();
  area->contentContainer = list;
  shop->PowerupScroll = area;
  for (const Kind& k :
       {Kind{"Magnet", ItemType::Magnet}, Kind{"Hover", ItemType::Double_Jump},
        Kind{"Doubler", ItemType::Score_Doubler}, Kind{"Glider", ItemType::Glider}}) {
    auto* item = Row<ShopPowerup>(list, k.name, y, k.type);
    engine::GameObject* row = &item->gameObject();
    // The name moves up to make room for the level beneath it.
    row->transform().Find("Name")->SetLocalPosition({-kWidth * 0.5f + 150.0f, 11.0f, 0.0f});
    item->LevelText = Text("Level", row, -kWidth * 0.5f + 150.0f, -20.0f, "", 0.55f);
    item->DurationText = Text("Duration", row, 0.0f, -22.0f, "", 0.45f);
    for (int i = 0; i < MenuShop::kLevels; ++i) {
      const float x = -40.0f + 24.0f * static_cast<float>(i);
      Block("PipBack" + std::to_string(i), row, x, 0.0f, 18.0f, 18.0f, kPipBack);
      item->FullLevels.emplace_back(
          Block("Pip" + std::to_string(i), row, x, 0.0f, 14.0f, 14.0f, kPip));
    }
    shop->PowerupItems.emplace_back(item);
    y -= kRowHeight;
  }
  // One row along the bottom of the panel: back, the free card, and the free coins that
  // the free-reward screens add at kWidth * 0.8.
  shop->Back = PlainButton("Back", panel, kWidth * 0.2f, 180.0f, 200.0f, kQuiet, 70.0f);
  shop->FreeMysteryCard =
      PlainButton("Free Card", panel, kWidth * 0.5f, 180.0f, 200.0f, kGem, 70.0f);
}

}  // namespace scenes
