#include "runmenus/MenuDeath.h"
#include "scenes/menus/MenuWidgets.h"
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

using namespace widgets;

namespace {

engine::TextMesh2D* Row(engine::GameObject* panel, const std::string& name, float y) {
  Text(name + "Caption", panel, kWidth * 0.3f, y, name, 0.8f);
  return Text(name + "Value", panel, kWidth * 0.68f, y, "0", 1.0f);
}

}  // namespace

void BuildDeath(engine::GameObject* root) {
  auto* death = Menu<MenuDeath>(root, "MenuDeath", "RUN OVER");
  death->RequiresPaintSplat = true;
  engine::GameObject* panel = PanelOf(*death);
  death->ScoreValue = Row(panel, "SCORE", kHeight - 290.0f);
  death->DistanceValue = Row(panel, "DISTANCE", kHeight - 370.0f);
  death->CoinsValue = Row(panel, "COINS", kHeight - 450.0f);

  engine::GameObject* coins = Place("CoinsHolder", panel, 0.0f, 0.0f);
  death->CoinsHolder = coins;
  Block("Card", coins, kWidth * 0.5f, 500.0f, kWidth - 140.0f, 300.0f, kQuiet);
  Text("Offer", coins, kWidth * 0.5f, 600.0f, "WATCH A VIDEO FOR", 0.7f);
  death->Multiplier = Text("Multiplier", coins, kWidth * 0.35f, 530.0f, "x2", 1.2f);
  death->CoinsVideoValue = Text("CoinsVideoValue", coins, kWidth * 0.62f, 530.0f, "0", 1.1f);
  death->DoubleCoinButton =
      PlainButton("Watch Video", coins, kWidth * 0.5f, 430.0f, 360.0f, 80.0f, kButton);
  death->ContinueButton =
      PlainButton("No Thanks", coins, kWidth * 0.5f, 260.0f, 300.0f, 70.0f, kQuiet);

  engine::GameObject* buttons = Place("ButtonsHolder", panel, 0.0f, 0.0f);
  death->ButtonsHolder = buttons;
  engine::GameObject* slide = Place("ButtonPanel", buttons, 0.0f, 0.0f);
  death->ButtonPanel = slide;
  death->Button_Panel_Y_Offset = -500;
  death->PlayButton = PlainButton("Play", slide, kWidth * 0.5f, 520.0f, 400.0f, 110.0f, kButton);
  death->CharactersButton =
      PlainButton("Cars", slide, kWidth * 0.25f, 380.0f, 170.0f, 90.0f, kQuiet);
  death->ShopButton = PlainButton("Shop", slide, kWidth * 0.5f, 380.0f, 170.0f, 90.0f, kQuiet);
  death->MissionsButton =
      PlainButton("Missions", slide, kWidth * 0.75f, 380.0f, 170.0f, 90.0f, kQuiet);
  death->HomeButton = PlainButton("Home", slide, kWidth * 0.5f, 250.0f, 300.0f, 90.0f, kQuiet);
  buttons->SetActive(false);  // the video offer comes first
  death->MissionsTab = Place("MissionsTab", panel, 0.0f, 0.0f);

  // Over everything while the revive offer's advert is on its way.
  death->BlackScreen = &Block("BlackScreen", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight,
                              engine::Color{0.0f, 0.0f, 0.0f, 1.0f})
                            ->gameObject();
}

}  // namespace scenes
