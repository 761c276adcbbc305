/*
 * Casts an id to its enumerator to get the name, taking the selected id from PlayerData.
 */
#include "run/KVRCharacterBikeIds.h"

#include "shared/progress/PlayerData.h"

std::string KVRCharacterBikeIds::CharacterName(int id) {
  return ToString(static_cast<Characters>(id));
}

std::string KVRCharacterBikeIds::SelectedCharacterName() {
  return CharacterName(PlayerData::CharacterSelected());
}
