#pragma once
// The garage's widgets: the balances with their free-video buttons, the car and the
// wing-set strips with their arrows and ticks, the browsed entry's card, its action
// area (equip, equipped, price and buy, the video counter) and the play, back and
// page buttons.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildCharacterSelect(engine::GameObject* root);

}  // namespace scenes
