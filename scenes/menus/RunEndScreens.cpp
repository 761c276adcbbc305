/*
 * Builds the run-end screens in a fixed order, all under the same root.
 */
#include "scenes/menus/RunEndScreens.h"

namespace scenes {

void BuildRunEndScreens(engine::GameObject* root) {
  BuildResurrection(root);
  BuildDeath(root);
  BuildMissions(root);
  BuildMissionsComplete(root);
  BuildMysteryCards(root);
  BuildDailyTask(root);
}

}  // namespace scenes
