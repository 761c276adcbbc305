/*
 * Puts the game state to Playing after resetting the menus' side, which is skipped when no menu
 * manager exists; a rerun clears its mystery-box flag first.
 */
#include "run/RunHandOver.h"

#include "menus/seams/IMenuManager.h"
#include "progress/GameData.h"
#include "run/csVellDash.h"

namespace RunHandOver {

void StartNewGame(csVellDash& /*run*/) {
  if (IMenuManager* menus = IMenuManager::Manager) {
    menus->ResetPlay();
    menus->HideDeathRocketTilt();
  }
  GameData::GameState = GameState::Playing;
}

void RunAgain(csVellDash& run) {
  GameData::GotMysteryBoxThisRun = false;
  StartNewGame(run);
}

void EndGame(csVellDash& /*run*/) {}

}  // namespace RunHandOver
