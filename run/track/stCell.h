#pragma once
// One cell of the track: an instance of a tile at a place in the world, 39.99
// units long, running in its direction. The chain of live cells owns them.
//
// So far this holds the placement and identity that the track's moving set
// pieces read; neighbours and contents join it with the cell streaming.

#include "platform/core/math/Vector3.h"
#include "run/enums/CellEnums.h"

class stCell {
 public:
  static constexpr float kLength = 39.99f;

  // Id for the next cell; counts up for the life of the process.
  static int idIndex;

  stCell(engine::Vector3 position, enCellDir direction, enCellType type,
         stCell* previous = nullptr);

  engine::Vector3 CellPosition;  // world position of the cell's centre
  enCellDir CellDirection;
  enCellDir CellDirectionSecondary = enCellDir::None;
  enCellDir CellDirectionTertiary = enCellDir::None;
  enCellType CellType;
  // The adjacent cells to the north (+z), south (-z), east (+x) and west (-x).
  stCell* NeighbourN = nullptr;
  stCell* NeighbourS = nullptr;
  stCell* NeighbourE = nullptr;
  stCell* NeighbourW = nullptr;
  stCell* _Previous = nullptr;
  int id = 0;                      // creation number, unique within the process
  bool CheckedForMission = false;  // the mission system has counted this cell

  // The neighbour in the cell's own direction; none for the other directions.
  stCell* GetNextCell() const;

  static void ResetIds();
};
