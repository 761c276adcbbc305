/*
 * Boots the game scene and drives its run through the menu manager, keeping the manager, the
 * display and the pause menu at hand for tests to read and call. The helpers build on one another:
 * a run is started, carried on until the pause button is up, and then paused by clicking that
 * button. Reading texts and visibility goes through handles that may be empty, and an empty one
 * counts as not shown.
 */
#pragma once
// The game scene with its heads-up display and pause menu, for the tests that play a run.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "menus/NMenuManager.h"
#include "platform/core/math/Vector3.h"
#include "platform/text/NumberText.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/DailyWordShown.h"
#include "scenes/GameScenes.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/menus/GameSceneMenus.h"

namespace hud_testing {

inline std::string TextOf(const engine::Handle<engine::TextMesh2D>& mesh) {
  const engine::TextMesh2D* m = mesh.Get();
  return m != nullptr ? m->text() : "<none>";
}

template <class T>
bool Shown(const engine::Handle<T>& part) {
  const T* p = part.Get();
  return p != nullptr && p->gameObject().activeInHierarchy();
}

inline bool Shown(const engine::Handle<engine::GameObject>& part) {
  const engine::GameObject* go = part.Get();
  return go != nullptr && go->activeInHierarchy();
}

class HeadsUpRunTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    Load();
    manager = menus;
    hud = manager->m_MenuPlay;
    pause = manager->m_MenuPause;
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(pause, nullptr);
  }

  void Play() {
    manager->PlayGame();
    StepFrames(1);
    ASSERT_EQ(GameData::GameState, GameState::Playing);
    ASSERT_EQ(manager->TopMenu(), hud);
  }

  // Runs on until the start of the run is over and the pause button is up.
  void PlayPastTheStart() {
    Play();
    // At sixty frames a second this allows twenty seconds of running before the test gives up.
    ASSERT_TRUE(StepUntil([] { return GameData::DistanceThisRun >= 30; }, 60 * 20));
    StepFrames(1);
    ASSERT_TRUE(Shown(hud->PauseButton));
  }

  void PauseWithTheButton() {
    hud->PauseButton.Get()->Click();
    StepFrames(1);
    ASSERT_EQ(manager->TopMenu(), pause);
    StepFrames(30);  // the blocks slide in
  }

  // Menu names from the bottom of the stack to the top, parted by spaces, as in "MenuMain2
  // MenuPlay" during a run.
  std::string Stack() const {
    std::string names;
    for (IMenu* menu : manager->Stack())
      names += (names.empty() ? "" : " ") + (menu ? menu->gameObject().name() : "<gone>");
    return names;
  }

  NMenuManager* manager = nullptr;
  MenuPlay* hud = nullptr;
  MenuPause* pause = nullptr;
};

}  // namespace hud_testing
