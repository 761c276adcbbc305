/*
 * Drives the menus' three showcase screens (a new car, a best score, a completed set) frame by
 * frame inside the garage fixture. The tests open a screen directly or through the menu manager,
 * step frames, then read back its stage models, running routines, music volume or the menu on top.
 * Choices reach the screens through the garage's browsing, the card screen's own field and static
 * GameData fields, so these are set before a show. Checks made with no frame stepped after a call
 * pin what that call does at once.
 */
#include "scenes/menus/ShowcaseContent.h"

#include <gtest/gtest.h>

#include <vector>

#include "menus/MenuCardCharacterUnlock.h"
#include "menus/MenuShowcase.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "run/audio/AudioManager.h"
#include "shared/progress/CharacterData.h"
#include "tests/scenes/menus/GarageFixture.h"

namespace {

class ShowcaseTest : public menus_testing::GarageFixture {
 protected:
  std::vector<MenuShowcaseBase*> All() const {
    return {menus->m_MenuCarUnlockReward, menus->m_MenuHighScore, menus->m_MenuCardCharacterUnlock};
  }
  // The models on a showcase's stage, its card and starburst aside.
  static int ModelsOnStage(MenuShowcaseBase& showcase) {
    // Only direct children are counted, so a wing set parented to its car adds nothing: Card,
    // Starburst and Countach2 give 1, and a model left over from an earlier show would make it 2.
    MenuModelStage* stage = showcase.ModelStage.Get();
    int n = 0;
    for (int i = 0; i < stage->Models()->childCount(); ++i) {
      const std::string& name = stage->Models()->GetChild(i)->gameObject().name();
      n += name != "Card" && name != "Starburst" ? 1 : 0;
    }
    return n;
  }
  static float MusicVolume() {
    return engine::Camera::main()->GetComponent<engine::AudioSource>()->volume;
  }
};

TEST_F(ShowcaseTest, EachShowcaseShownTwiceInARowRunsOneGrowthThatSettlesAtSevenTenths) {
  menus->DisplayCharacterSelect();
  StepFrames(1);
  GameData::BestScore = 12345;
  // The casts give both entries one type, which a braced list in a range-for needs.
  for (MenuShowcase* showcase : {static_cast<MenuShowcase*>(menus->m_MenuCarUnlockReward),
                                 static_cast<MenuShowcase*>(menus->m_MenuHighScore)}) {
    showcase->Show();
    StepFrames(3);
    // The second show lands three frames into the first growth; a show that left the old routine
    // running would count 2.
    showcase->Show();
    EXPECT_EQ(showcase->RunningScaleRoutines(), 1) << showcase->gameObject().name();
    StepFrames(60 * 8);
    EXPECT_EQ(showcase->RunningScaleRoutines(), 0) << "the growth ends once settled";
    ASSERT_NE(showcase->m_PlayerObject.Get(), nullptr);
    EXPECT_FLOAT_EQ(showcase->m_PlayerObject.Get()->transform().localScale().x, 0.7f);
    // The growth has already ended here, so a fresh one is started to give the hide something to
    // stop.
    showcase->Show();
    showcase->Hide();
    EXPECT_EQ(showcase->RunningScaleRoutines(), 0) << "a hide stops the growth";
  }
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MenuShowcase>().size(), 2u);
}

TEST_F(ShowcaseTest, TheNewCarShowcaseNamesTheCarAndATapGoesBackToTheGarage) {
  // The comma operator opens the garage first and only then reads the pointer.
  MenuCharacterSelect* select = (menus->DisplayCharacterSelect(), menus->m_MenuCharacterSelect);
  StepFrames(1);
  SetBalance(5000, 0);
  select->MakeCharacter(5);  // Blanca
  ASSERT_TRUE(engine::testing::ClickText("Buy"));
  StepFrames(1);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuCarUnlockReward);
  EXPECT_TRUE(Shows("Blanca"));
  ASSERT_TRUE(engine::testing::ClickText("Tap to continue"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuCharacterSelect);
  EXPECT_TRUE(Shows("Equipped"));
}

TEST_F(ShowcaseTest, TheBestScoreShowcaseShowsTheGamesNumberFormatAndATapGoesOnToTheDeathScreen) {
  GameData::BestScore = 1234567;
  menus->DisplayMenuHighScore(false);
  StepFrames(1);
  EXPECT_TRUE(Shows("1,234,567"));
  menus->m_MenuHighScore->OnBackButtonPressed();
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuDeath);
}

TEST_F(ShowcaseTest, EachShowcaseShownTwiceRunsOneFadeAndShowsOneModel) {
  menus->DisplayCharacterSelect();
  StepFrames(1);
  for (MenuShowcaseBase* showcase : All()) {
    showcase->Show();
    StepFrames(3);
    showcase->Show();
    EXPECT_EQ(showcase->RunningMusicRoutines(), 1) << showcase->gameObject().name();
    // No frame passes between the second show and this count, so the first show's model must leave
    // the stage within the call itself.
    EXPECT_EQ(ModelsOnStage(*showcase), 1) << showcase->gameObject().name();
    showcase->Hide();
    EXPECT_EQ(showcase->RunningMusicRoutines(), 0) << "a hide stops the fade";
  }
}

TEST_F(ShowcaseTest, AFadeCutShortByTheHidePutsTheMusicBackAtFullVolume) {
  AudioManager::MusicMuted = false;
  MenuShowcaseBase* showcase = menus->m_MenuHighScore;
  showcase->Show();
  // These 150 frames must end inside the fade, with the volume strictly between 0 and 1; a change
  // to the fade's timing means changing this wait too.
  StepFrames(60 * 2 + 30);
  const float during = MusicVolume();
  EXPECT_GT(during, 0.0f);
  EXPECT_LT(during, 1.0f) << "the fade is under way";
  showcase->Hide();
  // Read with no frame stepped, so the hide itself has to restore the volume.
  EXPECT_EQ(MusicVolume(), 1.0f);
}

TEST_F(ShowcaseTest, TheCarShowcasesShowTheirCarWithItsWingSetFromTheRegistry) {
  MenuCharacterSelect* select = (menus->DisplayCharacterSelect(), menus->m_MenuCharacterSelect);
  StepFrames(1);
  // Browsing is enough, nothing is bought. Wing indices count from 0 and names from 1, so wing 0
  // is "Wing 1".
  select->MakeCharacter(5);  // Blanca, browsed
  select->MakeWings(0);      // Jet, browsed
  MenuShowcase* car = menus->m_MenuCarUnlockReward;
  car->Show();
  ASSERT_NE(car->m_PlayerObject.Get(), nullptr);
  EXPECT_EQ(car->m_PlayerObject.Get()->name(), "Countach2");
  ASSERT_NE(car->m_PlayerBikeObject.Get(), nullptr);
  EXPECT_EQ(car->m_PlayerBikeObject.Get()->name(), "Wing 1");
  EXPECT_EQ(car->m_PlayerBikeObject.Get()->transform().parent(),
            &car->m_PlayerObject.Get()->transform())
      << "the wings ride on the car";
  EXPECT_LT(car->m_PlayerObject.Get()->transform().localPosition().x, -0.9f)
      << "it comes from the left";

  // The best score screen takes its car and wings from the run's fields, not from what the garage
  // browses: 3 gives Corvette and 2 gives "Wing 3".
  GameData::CharacterUsedOnRun = 3;
  GameData::BikeUsedOnRun = 2;
  MenuShowcase* best = menus->m_MenuHighScore;
  best->Show();
  EXPECT_EQ(best->m_PlayerObject.Get()->name(), "Corvette");
  EXPECT_EQ(best->m_PlayerBikeObject.Get()->name(), "Wing 3");
  EXPECT_EQ(car->m_PlayerObject.Get()->name(), "Countach2") << "each screen keeps its own";
}

// ---- the completed set ----

struct CardCase {
  const char* name;
  Tokens::TokenType type;
  bool bike;
  const char* model;
  // Local height on the stage: 0 for the cars, 0.25 for the wing sets.
  float height;
  const char* clip;
};

class CardShowcaseTest : public ShowcaseTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardShowcaseTest, ShowsTheSetsCarOrWingSetWhereItComesInBeforeASpinningStarburst) {
  const CardCase& c = GetParam();
  MenuCardCharacterUnlock* card = menus->m_MenuCardCharacterUnlock;
  // Set before the display call, which builds the model from it. The token type decides how 3 is
  // read: a Corvette for a car set, "Wing 4" for a wing set.
  card->characterToShow = 3;
  menus->DisplayMenuCardCharacterUnlock(c.type);
  EXPECT_EQ(card->isBike, c.bike);
  engine::GameObject* model = card->m_PlayerObject.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name(), c.model);
  EXPECT_EQ(model->transform().localPosition(), (engine::Vector3{-1.0f, c.height, 0.0f}));
  EXPECT_TRUE(model->GetComponent<engine::Animation>()->IsPlaying(c.clip));

  auto* burst = card->Starburst.Get()->GetComponent<engine::Animation>();
  EXPECT_TRUE(burst->IsPlaying(MenuCardCharacterUnlock::kStartClip));
  ASSERT_TRUE(StepUntil([&] { return burst->IsPlaying(MenuCardCharacterUnlock::kSpinClip); }, 60));
  const engine::Quaternion turned = card->Starburst.Get()->transform().localRotation();
  StepFrames(30);
  // Angle gives at most 180 degrees, so a spin close to a whole turn in these 30 frames would read
  // as almost none.
  EXPECT_GT(engine::Quaternion::Angle(turned, card->Starburst.Get()->transform().localRotation()),
            10.0f);
  StepFrames(60 * 3);
  EXPECT_EQ(model->transform().localPosition().x, -1.0f) << "nothing moves it on";
}

// Each case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, CardShowcaseTest,
                         ::testing::Values(CardCase{"Erica", Tokens::TokenType::ERICA, false,
                                                    "Corvette", 0.0f, "IdleStart"},
                                           CardCase{"Santa", Tokens::TokenType::SANTA, false,
                                                    "Corvette", 0.0f, "IdleStart"},
                                           CardCase{"EricaBike", Tokens::TokenType::ERICA_BIKE,
                                                    true, "Wing 4", 0.25f, "SelectScreenIdle"},
                                           CardCase{"BubblesBike", Tokens::TokenType::BUBBLES_BIKE,
                                                    true, "Wing 4", 0.25f, "SelectScreenIdle"},
                                           CardCase{"CoreyBike", Tokens::TokenType::COREY_BIKE,
                                                    true, "Wing 4", 0.25f, "SelectScreenIdle"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShowcaseTest, TheCardTapShowsTheShopBeneathUnlessItWasTheSantaSet) {
  for (const bool santa : {false, true}) {
    menus->DisplayShopMenu();
    menus->PushMenu(menus->m_MenuMissions);
    // Both passes show the SANTA type, so this flag alone decides whether the shop's panel shows.
    // It is set before the display because it is cleared by the time the tap has been handled.
    GameData::UnlockedSanta = santa;
    menus->DisplayMenuCardCharacterUnlock(Tokens::TokenType::SANTA);
    StepFrames(1);
    menus->m_MenuCardCharacterUnlock->OnBackButtonPressed();
    EXPECT_EQ(menus->TopMenu(), menus->m_MenuMissions);
    EXPECT_EQ(menus->m_MenuShop->IsPanelShowing(), !santa) << "santa " << santa;
    EXPECT_FALSE(GameData::UnlockedSanta);
    // Two pops take off the missions and the shop, so the second pass starts from the same stack.
    menus->PopMenu();
    menus->PopMenu();
  }
}

}  // namespace
