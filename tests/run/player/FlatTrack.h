#pragma once
// A straight chain of plain cells running North from the origin, linked as the chain
// links them, with the player put on the first.

#include <memory>

#include "run/csVellDash.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

namespace runtest {

inline void LayStraightCells(csVellDash& dash, int count) {
  for (int i = 0; i < count; ++i) {
    stCell* previous = dash.m_cells.empty() ? nullptr : dash.m_cells.back().get();
    auto cell = std::make_shared<stCell>(engine::Vector3(0, 0, stCell::kLength * i),
                                         enCellDir::North, enCellType::Run, previous);
    if (previous != nullptr)
      previous->NeighbourN = cell.get();
    dash.m_cells.push_back(cell);
  }
  GameData::PlayerCurrentCell = dash.m_cells.front();
}

}  // namespace runtest
