// Every screen of the game scene drawn in the window and read as a player reads it: each
// menu, pop-up and heads-up state is reached through the scene's own buttons (and the
// run's own hand-overs), and on each one every label is found where its glyphs stand,
// inside what holds it, clear of every other label. The frames go to
// screenshots/screen_*.png for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuShop.h"
#include "menus/NMenuManager.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Console.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/MenuMysteryCard.h"
#include "runmenus/MenuPlay.h"
#include "scenes/GameScenes.h"
#include "shared/RunEnums.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"
#include "tests/platform/display/sdl/LabelCheck.h"
#include "tests/platform/display/sdl/WindowFixture.h"
#include "tests/scenes/ScreenRects.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ClickText;

// The main menu's loading bar, then its slide.
constexpr int kLoadingFrames = 6 * 60 + 30;
// A screen's leave and the next one's slide, 0.4 s each, or a pop-up's 0.3 s growth.
constexpr int kSettle = 60;

class ScreensWindowTest : public engine::testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    PlayerData::SetCompletedTutorial(true);
    GameData::SetCoinsToSpend(50000);
    PlayerData::SetCoins(50000);
    GameData::GemsToSpend = 40;
    PlayerData::SetGems(40);
    // No advert is filled: the walk reads the game's own screens, which the stand-in's
    // full-screen adverts would cover at the run's end.
    engine::ads::ScriptedAdNetwork::SetMode(engine::ads::ScriptedAdNetwork::Mode::Scripted);
    RegisterScene(scenes::kMain, &scenes::BuildMain);
    LoadScene(scenes::kMain);
    StepFrames(kLoadingFrames);
    menus = NMenuManager::Manager;
    ASSERT_NE(menus, nullptr);
    NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(false); };
  }

  // Lets the screen settle, draws it, keeps the picture and reads its labels.
  void Look(const std::string& name, int frames = kSettle) {
    StepFrames(frames);
    const engine::Texture frame = Frame();
    Save(frame, "screen_" + name);
    ASSERT_NE(window().font(), nullptr);
    const auto quads = engine::display::WidgetLayer::Collect(frame.Width(), frame.Height());
    for (const std::string& problem :
         engine::testing::LabelProblems(frame, quads, *window().font()))
      ADD_FAILURE() << name << ": " << problem;
  }

  void Click(const std::string& text) {
    ASSERT_TRUE(ClickText(text)) << "no button under '" << text << "'";
    StepFrames(kSettle);
  }

  void Back() {
    engine::Input::Device().TapKey(engine::KeyCode::Escape);
    StepFrames(1);
  }

  NMenuManager* menus = nullptr;
};

TEST_F(ScreensWindowTest, TheFrontEndsScreensReadWholeAndApart) {
  Look("main_menu", 1);
  Back();
  Look("quit_question");
  Click("No");
  Click("Settings");
  Look("settings");
  Click("Ad Consent");
  Look("consent_question");
  Click("No");
  Click("Close");
  Click("Free Gem");
  Look("free_gem_question");
  Click("No");
  Click("Missions");
  Look("missions");
  Click("SKIP");
  Look("skip_mission_question");
  Click("No");
  Click("Daily");
  Look("daily_task");
  Click("Back");
  Click("Shop");
  Look("shop");
  Click("Free Coins");
  Look("free_coins");
  Click("Back");
  menus->FreeGems(true);  // what a watched free-gem video gives
  Look("reward_overlay");
  Click("OK");
  for (const auto& row : menus->m_MenuShop->ConsumableItems)
    if (row.Get()->itemType == ShopItems::ItemType::MysteryCard)
      row.Get()->BuyButton.Get()->Click();  // its price, 500 coins
  Look("mystery_cards");
  ASSERT_TRUE(StepUntil([&] { return menus->m_MenuMysteryCard->canClick; }, 300));
  menus->m_MenuMysteryCard->CardButton2OnClick();
  Look("mystery_card_prize", 120);
  Click("Tap To Continue");
  Look("shop_after_the_card");
  Click("Back");
  Click("What's New");
  Look("whats_new");
}

TEST_F(ScreensWindowTest, TheGaragesPagesReadWholeAndApartInEveryState) {
  Click("Cars");
  Look("garage_equipped_car");
  MenuCharacterSelect* garage = menus->m_MenuCharacterSelect;
  garage->MakeCharacter(2);  // Scrambler: bought for coins
  Look("garage_locked_car");
  garage->MakeCharacter(1);  // Drifter: videos or coins
  Look("garage_video_car");
  Click("Free Car");
  Look("free_car_popup");
  Click("Close");
  // Straight from a locked video car to the wing sets: nothing of the car stays.
  Click("Wings");
  Look("garage_equipped_wings");
  garage->MakeWings(0);
  Look("garage_locked_wings");
  Click("Cars");
  Look("garage_cars_again");
  garage->MakeCharacter(5);  // Blanca, for its 5,000 coins
  Click("Buy");
  Look("new_car_showcase");
  Back();
  Look("garage_after_the_showcase");
}

TEST_F(ScreensWindowTest, TheRunsScreensReadWholeAndApart) {
  // The start of the run offers both consumables beside the free boost.
  PlayerData::SetSuperBoost(2);
  PlayerData::SetDeathRocket(1);
  Click("Tap To Play");
  Look("heads_up", 30);
  menus->ShowGliderDisplay();
  menus->UpdateGliderDisplay(PlayerState::OnHill, 0.0f);
  Look("heads_up_glider", 1);
  const engine::Rect car = engine::testing::CarOnScreen();
  const auto labels =
      engine::testing::ShownLabels(engine::testing::ScreenQuads(), *window().font(), 640, 960);
  const auto prompt = std::find_if(labels.begin(), labels.end(), [](const auto& label) {
    return label.text == "TAP TO GET MORE GLIDE!";
  });
  ASSERT_NE(prompt, labels.end());
  EXPECT_TRUE(prompt->box.y > car.y + car.height || prompt->box.y + prompt->box.height < car.y)
      << "the glide prompt stands over the car";
  menus->ShowTapGlider();
  Look("heads_up_tap_glider", 1);
  menus->HideTapGlider();
  menus->HideGliderMeter();
  menus->ShowTiltGlider();
  Look("heads_up_tilt_glider", 1);
  menus->HiderTiltGlider();
  MenuPlay* hud = menus->m_MenuPlay;
  for (PowerUpType type : {PowerUpType::Magnet, PowerUpType::DoubleJump,
                           PowerUpType::ScoreMultiplier, PowerUpType::Helmet})
    hud->ActivatePowerup(type, 20.0f);
  menus->SendNotification("MISSION COMPLETE", "Jump 25 times in one run.");
  Look("heads_up_powerups_and_notice");

  Back();
  Look("pause");
  Click("Home");
  Look("pause_quit_question");
  Click("No");
  Look("pause_after_no");
  Click("Settings");
  Look("pause_settings");
  Click("Close");
  Click("Shop");
  Look("pause_shop");
  Click("Back");
  Look("pause_again");
  Click("Resume");
  Look("resume_countdown", 10);
  StepFrames(240);

  // The run's hand-overs at its end.
  GamePlayer* player = csVellDash::Instance()->m_GamePlayer.Get();
  ASSERT_NE(player, nullptr);
  player->KillPlayer(false, nullptr, true);
  ASSERT_TRUE(StepUntil([&] { return menus->TopMenu() == menus->m_MenuResurrection; }, 300));
  Look("revive_offer", 20);
  GameData::ScoreThisRun = 14465.0f;
  GameData::DistanceThisRun = 1250;
  GameData::CoinsCollectedOnRun = 118;
  Mission::CompletedAMission = true;  // as a mission met in the run leaves it
  Back();                             // the offer let go
  ASSERT_TRUE(StepUntil([&] { return menus->TopMenu() == menus->m_MenuMissionsComplete; }, 600));
  Look("missions_complete");
  Click("Continue");
  ASSERT_TRUE(StepUntil([&] { return menus->TopMenu() == menus->m_MenuDeath; }, 600));
  Look("run_over", 240);
  Click("No Thanks");
  Look("run_over_navigation");
  Click("Play");
  Look("garage_from_run_over");
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuCharacterSelect);

  // The best-score showcase, as a run that beat the best score hands over to it.
  GameData::BestScore = 14465;
  menus->DisplayMenuHighScore(false);
  Look("best_score");
  EXPECT_NE(engine::testing::TextQuad(engine::testing::ScreenQuads(), "14,465"), nullptr);
}

// The loading scenes, from their first frame: their sprites are shipped and drawn.
struct LoadingCase {
  const char* scene;
  const char* shot;
  int frames;  // into the load, before the next scene takes over
  bool barShown;
};

class LoadingWindowTest : public engine::testing::WindowFixture,
                          public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingWindowTest, TheLoadingSceneDrawsItsBarWithNoSpriteMissing) {
  const LoadingCase& c = GetParam();
  engine::ConsoleCapture log;
  scenes::RegisterGameScenes();
  LoadScene(c.scene);
  StepFrames(c.frames);
  const engine::Texture frame = Frame();
  Save(frame, c.shot);
  EXPECT_FALSE(log.Contains("No sprite named"));
  EXPECT_TRUE(engine::display::SpriteLibrary::Find("loading_bar").has_value());
  ASSERT_NE(window().font(), nullptr);
  const auto quads = engine::display::WidgetLayer::Collect(frame.Width(), frame.Height());
  for (const std::string& problem : engine::testing::LabelProblems(frame, quads, *window().font()))
    ADD_FAILURE() << c.scene << ": " << problem;
  if (!c.barShown)
    return;
  // The bar's orange, somewhere on the screen.
  int bar = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      bar += engine::testing::IsExactly(frame.GetPixel32(x, y), {0.949f, 0.549f, 0.102f, 1.0f}) ? 1
                                                                                                : 0;
  EXPECT_GT(bar, 1000) << "the loading bar is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadingWindowTest,
                         // The boot scene gives way to the game scene within frames,
                         // its bar barely begun; the web loader fills its bar first.
                         ::testing::Values(LoadingCase{scenes::kBoot, "screen_boot", 1, false},
                                           LoadingCase{scenes::kWebBoot, "screen_web_boot", 150,
                                                       true}),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
