#pragma once
// The front end's screens as the window draws them: the first-run menu (which hands
// over at once), the main menu with its loading bar, sliding parts and input mask, and
// the settings screen with its sliding holder, sound switch and links.

#include "platform/core/GameObject.h"

namespace scenes {

void BuildFrontEndMenus(engine::GameObject* root);

}  // namespace scenes
