#pragma once
// The run's effects in the game scene: the player's particle systems (crash smoke, water
// splash, coin sparkle, score-multiplier glitter, grind sparks) and the backdrop kept
// ahead of the camera, each made with its look and handed to the player.

#include "platform/core/Scene.h"

class GamePlayer;

namespace scenes {

void BuildRunEffects(engine::Scene& scene, GamePlayer& player);

}  // namespace scenes
