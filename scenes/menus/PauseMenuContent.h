#pragma once
// The pause menu's widgets: its title, the daily word block with the prize and the time
// left, the three mission tabs, and the resume, home, shop and settings buttons, each
// block ready to slide in from the left.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildPauseMenu(engine::GameObject* root);

}  // namespace scenes
