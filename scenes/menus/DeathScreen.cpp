/*
 * Builds the run-over screen in one panel: the run's car in a window, three result rows, the video
 * offer, the navigation buttons, the mission tabs, two hidden leaderboard pages and a black cover.
 * The offer and the buttons use the same lower part of the panel, so the buttons start hidden.
 * Widgets the menu drives are stored in its fields, and the cover is created last.
 */
#include <string>

#include "platform/ui/ScrollArea2D.h"
#include "runmenus/MenuDeath.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/MissionTabContent.h"
#include "scenes/menus/ModelWindowContent.h"
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

using namespace kit;

namespace {

// The run's car stands in a small window beside the title.
constexpr ModelWindow kRiderWindow{kWidth - 135.0f, kHeight - 175.0f, 210.0f, 110.0f};
// Stage units over the screen's height: the car with its widest wings at 0.7 fits the
// window; the holder stands a little low, as the camera looks down on the car.
constexpr float kRiderUnitsHigh = 15.0f;
// Subtracted from the window's centre height, so a larger value lowers the car in its window.
constexpr float kRiderDrop = 18.0f;
constexpr engine::Color kRiderCard{0.22f, 0.28f, 0.50f, 1.0f};

// A leaderboard page: hidden, with its scroll area (the boards have no content yet).
engine::GameObject* LeaderboardPage(engine::GameObject* panel, const std::string& name,
                                    engine::Handle<engine::ScrollArea2D>& scroll) {
  engine::GameObject* page = Place(name, panel, 0.0f, 0.0f);
  // The scroll area is written through the reference into the menu's own field, while the page
  // object is what the caller gets back.
  scroll = page->AddComponent<engine::ScrollArea2D>();
  page->SetActive(false);
  return page;
}

// The name serves as the visible caption and as the stem of both object names: SCORE gives
// SCORECaption and SCOREValue. The caption never changes here, so just the value text is returned.
engine::TextMesh2D* Row(engine::GameObject* panel, const std::string& name, float y) {
  Text(name + "Caption", panel, kWidth * 0.3f, y, name, 0.8f);
  return Text(name + "Value", panel, kWidth * 0.68f, y, "0", 1.0f);
}

}  // namespace

void BuildDeath(engine::GameObject* root) {
  auto* death = Menu<MenuDeath>(root, "MenuDeath", "RUN OVER", false);
  death->RequiresPaintSplat = true;
  engine::GameObject* panel = PanelOf(*death);
  // The backdrop, the car's holder and the stage all take the same window, so moving or resizing
  // that constant keeps the three lined up.
  BackdropAround(panel, kRiderWindow);
  engine::GameObject* holder =
      Place("CharacterHolder", panel, kRiderWindow.x, kRiderWindow.y - kRiderDrop);
  death->CharacterHolder = holder;
  death->ModelStage = StageBehind(holder, kRiderWindow, kRiderUnitsHigh, kRiderCard);
  death->ScoreValue = Row(panel, "SCORE", 880.0f);
  death->DistanceValue = Row(panel, "DISTANCE", 815.0f);
  death->CoinsValue = Row(panel, "COINS", 750.0f);

  // This holder stands at the panel's origin, so its children use panel coordinates, and the whole
  // offer can be switched off at once.
  engine::GameObject* coins = Place("CoinsHolder", panel, 0.0f, 0.0f);
  death->CoinsHolder = coins;
  Block("Card", coins, kWidth * 0.5f, 235.0f, kWidth - 120.0f, 210.0f, kQuiet);
  Text("Offer", coins, kWidth * 0.5f, 310.0f, "WATCH A VIDEO FOR", 0.6f);
  death->Multiplier = Text("Multiplier", coins, kWidth * 0.35f, 255.0f, "x2", 1.0f);
  death->CoinsVideoValue = Text("CoinsVideoValue", coins, kWidth * 0.62f, 255.0f, "0", 1.0f);
  death->DoubleCoinButton =
      PlainButton("Watch Video", coins, kWidth * 0.33f, 180.0f, 300.0f, kButton, 70.0f);
  death->ContinueButton =
      PlainButton("No Thanks", coins, kWidth * 0.76f, 180.0f, 200.0f, kShadow, 70.0f);

  // Two nested holders: the outer one is switched on and off, and the inner one is the part the
  // vertical offset is meant for. An offset of -500 would take the top buttons from 290 to -210,
  // below the panel's zero line.
  engine::GameObject* buttons = Place("ButtonsHolder", panel, 0.0f, 0.0f);
  death->ButtonsHolder = buttons;
  engine::GameObject* slide = Place("ButtonPanel", buttons, 0.0f, 0.0f);
  death->ButtonPanel = slide;
  death->Button_Panel_Y_Offset = -500;
  death->PlayButton = PlainButton("Play", slide, kWidth * 0.38f, 290.0f, 330.0f, kButton, 100.0f);
  death->CharactersButton =
      PlainButton("Cars", slide, kWidth * 0.22f, 180.0f, 170.0f, kQuiet, 80.0f);
  death->ShopButton = PlainButton("Shop", slide, kWidth * 0.5f, 180.0f, 170.0f, kQuiet, 80.0f);
  death->MissionsButton =
      PlainButton("Missions", slide, kWidth * 0.78f, 180.0f, 170.0f, kQuiet, 80.0f);
  death->HomeButton = PlainButton("Home", slide, kWidth * 0.78f, 290.0f, 170.0f, kQuiet, 100.0f);
  buttons->SetActive(false);  // the video offer comes first
  engine::GameObject* missions = Place("MissionsTab", panel, 0.0f, 0.0f);
  death->MissionsTab = missions;
  // The menu's own array sets how many tabs are built. Each stands 120 below the one before: the
  // first at 640, the second at 520.
  for (std::size_t k = 0; k < death->MissionTabs.size(); ++k)
    death->MissionTabs[k] =
        BuildMissionTab(missions, "MissionTab" + std::to_string(k), kWidth * 0.5f,
                        640.0f - 120.0f * static_cast<float>(k), kWidth - 100.0f);

  death->LocalLeaderboardsTab = LeaderboardPage(panel, "LocalLeaderboardsTab", death->ScoreScroll);
  death->LeaderboardsTab = LeaderboardPage(panel, "LeaderboardsTab", death->WeeklyScoreScroll);

  // Over everything while the revive offer's advert is on its way.
  death->BlackScreen = &Block("BlackScreen", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight,
                              engine::Color{0.0f, 0.0f, 0.0f, 1.0f})
                            ->gameObject();
}

}  // namespace scenes
