#include "run/track/stCell.h"

#include "platform/core/StaticState.h"
#include "progress/Mission.h"

int stCell::idIndex = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&stCell::ResetIds);

// The missions count the cell under the player by its type and mark.
const bool kMissionMarks = [] {
  Mission::ReadCellMarks = [](stCell& cell) {
    return Mission::CellMarks{cell.CellType, &cell.CheckedForMission};
  };
  return true;
}();
}  // namespace

stCell::stCell(engine::Vector3 position, enCellDir direction, enCellType type, stCell* previous)
    : CellPosition(position), CellDirection(direction), CellType(type), _Previous(previous) {
  (void)kRegistered;
  (void)kMissionMarks;
  id = idIndex++;
}

stCell* stCell::GetNextCell() const {
  switch (CellDirection) {
    case enCellDir::North:
      return NeighbourN;
    case enCellDir::East:
      return NeighbourE;
    case enCellDir::West:
      return NeighbourW;
    case enCellDir::South:
      return NeighbourS;
    default:
      return nullptr;
  }
}

void stCell::ResetIds() {
  idIndex = 0;
}
