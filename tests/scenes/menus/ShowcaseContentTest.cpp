#include "scenes/menus/ShowcaseContent.h"

#include <gtest/gtest.h>

#include "menus/MenuShowcase.h"
#include "progress/CharacterData.h"
#include "tests/scenes/menus/GarageFixture.h"

namespace {

class ShowcaseTest : public menus_testing::GarageFixture {};

TEST_F(ShowcaseTest, EachShowcaseShownTwiceInARowRunsOneGrowthThatSettlesAtSevenTenths) {
  menus->DisplayCharacterSelect();
  StepFrames(1);
  GameData::BestScore = 12345;
  for (MenuShowcase* showcase : {static_cast<MenuShowcase*>(menus->m_MenuCarUnlockReward),
                                 static_cast<MenuShowcase*>(menus->m_MenuHighScore)}) {
    showcase->Show();
    StepFrames(3);
    showcase->Show();
    EXPECT_EQ(showcase->RunningScaleRoutines(), 1) << showcase->gameObject().name();
    StepFrames(60 * 8);
    EXPECT_EQ(showcase->RunningScaleRoutines(), 0) << "the growth ends once settled";
    ASSERT_NE(showcase->m_PlayerObject.Get(), nullptr);
    EXPECT_FLOAT_EQ(showcase->m_PlayerObject.Get()->transform().localScale().x, 0.7f);
    showcase->Show();
    showcase->Hide();
    EXPECT_EQ(showcase->RunningScaleRoutines(), 0) << "a hide stops the growth";
  }
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MenuShowcase>().size(), 2u);
}

TEST_F(ShowcaseTest, TheNewCarShowcaseNamesTheCarAndATapGoesBackToTheGarage) {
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

TEST_F(ShowcaseTest, TheBestScoreShowcaseShowsPlainDigitsAndATapGoesOnToTheDeathScreen) {
  GameData::BestScore = 1234567;
  menus->DisplayMenuHighScore(false);
  StepFrames(1);
  EXPECT_TRUE(Shows("1234567"));
  menus->m_MenuHighScore->OnBackButtonPressed();
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuDeath);
}

}  // namespace
