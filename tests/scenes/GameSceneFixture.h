#pragma once
// The game scene booted on its main menu, with the run, the car and the menu manager at
// hand, for the tests that drive the whole scene.

#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "scenes/GameScenes.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

// On the engine fixture, or on one that stands on it (the window's).
template <class Base = EngineFixture>
class GameSceneFixtureOn : public Base {
 protected:
  // Tests set the device first, then boot; wrap the call in ASSERT_NO_FATAL_FAILURE
  // where the rest of the test needs the run and the car.
  void BootGameScene(bool tutorialDone = true) {
    PlayerData::SetCompletedTutorial(tutorialDone);
    LoadGameScene();
    ASSERT_NE(dash, nullptr);
    ASSERT_NE(player, nullptr);
  }

  // Loads the scene over the profile as the test left it.
  void LoadGameScene() {
    this->RegisterScene(scenes::kMain, &scenes::BuildMain);
    this->LoadScene(scenes::kMain);
    this->StepFrames(2);
    dash = csVellDash::Instance();
    player = dash != nullptr ? dash->m_GamePlayer.Get() : nullptr;
    menus = NMenuManager::Manager;
  }

  csVellDash* dash = nullptr;
  GamePlayer* player = nullptr;
  NMenuManager* menus = nullptr;
};

class GameSceneFixture : public GameSceneFixtureOn<> {};

}  // namespace engine::testing
