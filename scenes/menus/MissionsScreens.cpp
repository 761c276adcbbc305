#include <string>

#include "runmenus/MenuMissions.h"
#include "runmenus/MenuMissionsComplete.h"
#include "scenes/menus/MenuBuildKit.h"
#include "scenes/menus/MissionTabContent.h"
#include "scenes/menus/RunEndScreens.h"
#include "shared/progress/MissionBadges.h"

namespace scenes {

using namespace kit;

namespace {

constexpr float kBarWidth = 450.0f;
constexpr float kSlide = 700.0f;  // far enough to start off the screen

// The rank panel of both missions screens, in their top group.
void BuildRankPanel(engine::GameObject* panel, RankPanel& rank) {
  const float left = kWidth * 0.18f;
  const float right = kWidth * 0.82f;
  rank.LeftBadgeParent = Place("LeftBadgeParent", panel, left, 880.0f);
  rank.RightBadgeParent = Place("RightBadgeParent", panel, right, 880.0f);
  rank.CurrentLevelBack = Text("CurrentLevelBack", panel, left + 3.0f, 877.0f, "1", 1.1f);
  rank.CurrentLevelBack->SetColor(kShadow);
  rank.CurrentLevel = Text("CurrentLevel", panel, left, 880.0f, "1", 1.1f);
  rank.NextLevelBack = Text("NextLevelBack", panel, right + 3.0f, 877.0f, "2", 1.1f);
  rank.NextLevelBack->SetColor(kShadow);
  rank.NextLevel = Text("NextLevel", panel, right, 880.0f, "2", 1.1f);
  rank.CurrentMultiplier = Text("CurrentMultiplier", panel, kWidth * 0.5f, 905.0f, "", 0.6f);
  rank.NextMultiplier = Text("NextMultiplier", panel, kWidth * 0.5f, 855.0f, "", 0.6f);

  Block("BarBack", panel, kWidth * 0.5f, 780.0f, kBarWidth + 8.0f, 38.0f, kShadow);
  // The fill's horizontal scale runs 0 to 9; its one block is a ninth of the bar wide and
  // starts at the bar's left end.
  engine::GameObject* fill = Place("XPBarFill", panel, kWidth * 0.5f - kBarWidth * 0.5f, 780.0f);
  Block("Ninth", fill, kBarWidth / 18.0f, 0.0f, kBarWidth / 9.0f, 30.0f, kButton);
  fill->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  rank.XPBarFill = fill;
  engine::GameObject* star = Place("CurrentMultiplierStarObject", panel, kWidth * 0.09f, 780.0f);
  Block("Star", star, 0.0f, 0.0f, 64.0f, 64.0f, kSplat);
  rank.CurrentMultiplierStar = Text("Text", star, 0.0f, 0.0f, "x1", 0.6f);
  rank.CurrentMultiplierStarObject = star;
  star = Place("NextMultiplierStarObject", panel, kWidth * 0.91f, 780.0f);
  Block("Star", star, 0.0f, 0.0f, 64.0f, 64.0f, kSplat);
  rank.NextMultiplierStar = Text("Text", star, 0.0f, 0.0f, "x2", 0.6f);
  rank.NextMultiplierStarObject = star;
  rank.ProgressToNext = Text("ProgressToNext", panel, kWidth * 0.5f, 735.0f, "0/1", 0.7f);
  Text("RewardCaption", panel, kWidth * 0.4f, 690.0f, "RANK REWARD", 0.55f);
  rank.NextRankCoinAmount = Text("NextRankCoinAmount", panel, kWidth * 0.68f, 690.0f, "", 0.7f);
}

// The balances with their free-video buttons, at the top of the screen.
template <class M>
void BuildBalances(engine::GameObject* panel, M& menu) {
  // Low enough that the buttons stay inside the backdrop's top edge.
  const float y = 995.0f;
  Text("CoinsCaption", panel, kWidth * 0.14f, y, "COINS", 0.5f);
  menu.CoinAmount = Text("CoinAmount", panel, kWidth * 0.28f, y, "0", 0.7f);
  menu.Coins = PlainButton("+", panel, kWidth * 0.42f, y, 44.0f, kButton, 44.0f);
  Text("GemsCaption", panel, kWidth * 0.58f, y, "GEMS", 0.5f);
  menu.GemAmount = Text("GemAmount", panel, kWidth * 0.7f, y, "0", 0.7f);
  menu.Gems = PlainButton("+", panel, kWidth * 0.82f, y, 44.0f, kButton, 44.0f);
}

engine::ui::ButtonEventHandler* Tab(const std::string& label, engine::GameObject* parent, float x,
                                    engine::Color colour) {
  return PlainButton(label, parent, x, 170.0f, 200.0f, colour, 80.0f);
}

// The badges the rank panel copies: one per band of levels, and the one for levels to come.
void BuildBadges(engine::GameObject* root) {
  engine::GameObject* holder = Place("MissionBadges", root, 0.0f, 0.0f);
  auto* badges = holder->AddComponent<MissionBadges>();
  engine::GameObject* icons = Place("Icons", holder, 0.0f, 0.0f);
  const auto icon = [icons](const std::string& name, engine::Color colour) {
    engine::GameObject* go = Place(name, icons, 0.0f, 0.0f);
    go->transform().SetLocalScale({120.0f, 120.0f, 1.0f});
    auto* sprite = go->AddComponent<engine::Sprite2D>();
    sprite->SetSprite(kPlain);
    sprite->SetColor(colour);
    return go;
  };
  struct Band {
    const char* name;
    int first, last;
    engine::Color colour;
  };
  for (const Band& band : {Band{"Bronze", 1, 10, {0.72f, 0.45f, 0.20f, 1.0f}},
                           Band{"Silver", 11, 25, {0.75f, 0.75f, 0.80f, 1.0f}},
                           Band{"Gold", 26, 50, {0.95f, 0.78f, 0.15f, 1.0f}},
                           Band{"Diamond", 51, 99, {0.45f, 0.85f, 0.95f, 1.0f}}}) {
    MissionBadges::Badge badge;
    for (int level = band.first; level <= band.last; ++level)
      badge.LevelsShownAt.push_back(level);
    badge.BadgeIcon = icon(band.name, band.colour);
    badges->AllBadges.push_back(std::move(badge));
  }
  badges->MoreComingSoon = icon("MoreComingSoon", kQuiet);
  icons->SetActive(false);  // the templates; the panels show copies
}

}  // namespace

namespace {

// What both missions screens lay out alike: the sliding top group with the title, the rank
// panel and the balances, and the three tabs. Returns the screen's panel.
template <class M>
engine::GameObject* BuildRankedScreen(M& menu, const std::string& title) {
  menu.RequiresPaintSplat = true;
  menu.YOffscreenOffset = kSlide;
  engine::GameObject* panel = PanelOf(menu);
  engine::GameObject* top = Place("PanelObject", panel, 0.0f, 0.0f);
  menu.PanelObject = top;
  Text("Title", top, kWidth * 0.5f, 960.0f, title, 1.0f);
  BuildRankPanel(top, menu);
  BuildBalances(top, menu);
  for (std::size_t k = 0; k < menu.MissionTabs.size(); ++k)
    menu.MissionTabs[k] = BuildMissionTab(panel, "MissionTab" + std::to_string(k), kWidth * 0.5f,
                                          600.0f - 120.0f * static_cast<float>(k), kWidth - 100.0f);
  return panel;
}

}  // namespace

void BuildMissions(engine::GameObject* root) {
  BuildBadges(root);
  auto* missions = Menu<MenuMissions>(root, "MenuMissions", "");
  engine::GameObject* panel = BuildRankedScreen(*missions, "MISSIONS");
  // No awards tab: the game has no achievements screen for it to open.
  missions->Back = Tab("Back", panel, kWidth * 0.2f, kQuiet);
  missions->Missions = Tab("Missions", panel, kWidth * 0.5f, kButton);
  missions->DailyTask = Tab("Daily", panel, kWidth * 0.8f, kQuiet);
  missions->BackObject = &missions->Back->gameObject();
  missions->MissionsObject = &missions->Missions->gameObject();
  missions->DailyTaskObject = &missions->DailyTask->gameObject();
}

void BuildMissionsComplete(engine::GameObject* root) {
  auto* screen = Menu<MenuMissionsComplete>(root, "MenuMissionsComplete", "");
  engine::GameObject* panel = BuildRankedScreen(*screen, "MISSIONS COMPLETE");
  screen->ContinueButton = Tab("Continue", panel, kWidth * 0.5f, kButton);
  screen->ContinueObject = &screen->ContinueButton->gameObject();
}

}  // namespace scenes
