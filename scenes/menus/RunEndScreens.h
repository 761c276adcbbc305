#pragma once
// The revive offer and the run-end screens (the death tally, the missions and
// missions-complete screens, the mystery cards and the daily task), each built by its own
// file; BuildRunEndScreens builds them all under the menus' root.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildRunEndScreens(engine::GameObject* root);

void BuildResurrection(engine::GameObject* root);
void BuildDeath(engine::GameObject* root);
void BuildMissions(engine::GameObject* root);
void BuildMissionsComplete(engine::GameObject* root);
void BuildMysteryCards(engine::GameObject* root);
void BuildDailyTask(engine::GameObject* root);

}  // namespace scenes
