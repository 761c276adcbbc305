#pragma once
// The older toolkit's two screens, the gift panel and the offers screen, built like the
// rest so that they draw when something opens them (nothing in the game does).

#include "platform/core/GameObject.h"

namespace scenes {

void BuildLegacyMenus(engine::GameObject* root);

}  // namespace scenes
