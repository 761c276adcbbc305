#pragma once
// The heads-up display's widgets: the score and coin bars, the multiplier, the pause
// button, the drop-down notification, the power-up timer slots, the starting-consumable
// and free-boost buttons, the glider meter, the prompts, the tutorial caption and the
// resume countdown.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildHeadsUp(engine::GameObject* root);

}  // namespace scenes
