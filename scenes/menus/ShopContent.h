#pragma once
// The shop's widgets: the balances with their free-video buttons, a row per consumable
// (name, amount owned, price button), a row per power-up (name, level, seven pips,
// price button), the free mystery card and back.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildShop(engine::GameObject* root);

}  // namespace scenes
