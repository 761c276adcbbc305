#include "run/player/PlayerCellAccess.h"

#include "run/track/stCell.h"

// The cell does not carry its tile or its marks yet; until it does a cell reads as an
// ordinary unnamed one and marking it changes nothing.
namespace PlayerCellAccess {

std::string_view TileName(const stCell&) {
  return {};
}

void MarkVisited(stCell&) {}

bool RezUsedOnCell(const stCell&) {
  return false;
}

}  // namespace PlayerCellAccess
