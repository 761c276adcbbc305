#include "run/track/stCell.h"

#include "platform/core/StaticState.h"

int stCell::idIndex = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&stCell::ResetIds);
}

stCell::stCell(engine::Vector3 position, enCellDir direction, enCellType type, stCell* previous)
    : CellPosition(position), CellDirection(direction), CellType(type), _Previous(previous) {
  (void)kRegistered;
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
