#pragma once
// The builders of the revive offer and the run-end screens (the death tally, the missions
// and missions-complete screens, the mystery cards and the daily task), each called with
// the menus' root from BuildMenus.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildResurrection(engine::GameObject* root);
void BuildDeath(engine::GameObject* root);
void BuildMissions(engine::GameObject* root);
void BuildMissionsComplete(engine::GameObject* root);

}  // namespace scenes
