#pragma once
// The free-reward screens' widgets: the free coins and gems menu (reached from the
// shop's free-coins button) and the free-car pop-up (reached from the garage's
// free-car button), each with its balances, offers and ways out.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildFreeRewards(engine::GameObject* root);

}  // namespace scenes
