#pragma once
// The game scene booted on its main menu, with the run and the car at hand, for the tests
// that drive the whole scene.

#include <gtest/gtest.h>

#include "progress/PlayerData.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

// Over the plain engine fixture, or over another one (the window's).
template <class Base = EngineFixture>
class GameSceneFixtureOn : public Base {
 protected:
  // Tests set the device first, then boot; wrap the call in ASSERT_NO_FATAL_FAILURE
  // where the rest of the test needs the run and the car.
  void BootGameScene(bool tutorialDone = true) {
    PlayerData::SetCompletedTutorial(tutorialDone);
    this->RegisterScene(scenes::kMain, &scenes::BuildMain);
    this->LoadScene(scenes::kMain);
    this->StepFrames(2);
    dash = csVellDash::Instance();
    ASSERT_NE(dash, nullptr);
    player = dash->m_GamePlayer.Get();
    ASSERT_NE(player, nullptr);
  }

  csVellDash* dash = nullptr;
  GamePlayer* player = nullptr;
};

using GameSceneFixture = GameSceneFixtureOn<>;

}  // namespace engine::testing
