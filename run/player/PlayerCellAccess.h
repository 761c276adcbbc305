#pragma once
// What the player reads and marks on the cell under it beyond its place and type: the
// tile's name (the tutorial's pacing), the visited mark and the revive mark. Kept in one
// place so the player does not depend on how the cell stores them.

#include <string_view>

class stCell;

namespace PlayerCellAccess {

// The name of the cell's tile; empty when the cell has no tile.
std::string_view TileName(const stCell& cell);
void MarkVisited(stCell& cell);
// Whether a revive was used on the cell.
bool RezUsedOnCell(const stCell& cell);

}  // namespace PlayerCellAccess
