#pragma once
// One mission tab as the menus that show the three missions lay it out: a strip with the
// mission's description and progress, its star badge, and a skip button that turns into
// a done marker once the mission is complete.

#include <string>

#include "platform/core/GameObject.h"
#include "runmenus/MissionTabObject.h"

namespace scenes {

// The tab centred at (x, y) under the parent, `width` virtual pixels wide.
MissionTabObject BuildMissionTab(engine::GameObject* parent, const std::string& name, float x,
                                 float y, float width);

}  // namespace scenes
