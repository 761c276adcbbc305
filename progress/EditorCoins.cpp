/*
 * Reads the balance and writes it back raised; start destroys the owning object.
 */
#include "progress/EditorCoins.h"

#include "platform/core/GameObject.h"
#include "progress/GameData.h"

void EditorCoins::AddCoins() {
  GameData::SetCoinsToSpend(GameData::CoinsToSpend() + 100000);
}

void EditorCoins::Start() {
  Destroy(&gameObject());
}
