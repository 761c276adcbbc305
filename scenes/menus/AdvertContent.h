#pragma once
// Which screens ask for the banner: the main menu and the death screen show it at the
// bottom; the heads-up display keeps it away during a run.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildAdvertRequests(engine::GameObject* root);

}  // namespace scenes
