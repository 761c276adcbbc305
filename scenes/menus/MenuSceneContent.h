#pragma once
// The game scene's menus as widget models the window draws: every screen the menu
// manager finds (each a panel with its backdrop, title and buttons), the shared dark
// backdrop and paint splat, the revive offer's white backdrop, the message box, the
// house-advert block, the advert pop-ups, the consent question and the manager itself. Laid out on
// the older toolkit's virtual screen, 1133 high, which a root scale fits to the 960-high design
// screen.

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scenes {

// The menus' root object.
engine::GameObject* BuildMenus(engine::Scene& scene);

}  // namespace scenes
