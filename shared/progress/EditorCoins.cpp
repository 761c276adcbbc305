/*
 * Adds coins through a saturating sum and removes its own scene object at start.
 */
#include "shared/progress/EditorCoins.h"

#include "platform/core/GameObject.h"
#include "shared/progress/GameData.h"
#include "shared/progress/SaturatingMath.h"

void EditorCoins::AddCoins() {
  GameData::SetCoinsToSpend(Saturating::Add(GameData::CoinsToSpend(), 100000));
}

void EditorCoins::Start() {
  Destroy(&gameObject());
}
