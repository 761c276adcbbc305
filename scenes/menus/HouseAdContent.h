#pragma once
// The house-advert block of the game scene, on a canvas over the menus: our own video
// advert in a frame with a close button that comes after a few seconds, hidden until its
// activator reveals it (the revive offer's advert step does, when no interstitial is
// loaded) once the block's slots have their media downloaded.

#include "platform/core/GameObject.h"

namespace scenes {

// The feed's slot the block shows.
inline constexpr const char* kHouseAdBlockSlot = "DeathScreen";

void BuildHouseAdBlock(engine::GameObject* root);

}  // namespace scenes
