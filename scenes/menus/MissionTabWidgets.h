#pragma once
// The three mission tabs (slots A, B, C) as a screen of the run's end lays them out: one
// row each, from the top down, with the mission's description and progress, its star
// badge, and the skip button or the completed marker.

#include <array>

#include "platform/core/GameObject.h"
#include "runmenus/MissionTabObject.h"

namespace scenes {

void BuildMissionTabs(engine::GameObject* parent, std::array<MissionTabObject, 3>& tabs,
                      float topY);

}  // namespace scenes
