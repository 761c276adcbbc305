#include "run/track/leveldata/TWTile.h"

#include "platform/core/StaticState.h"

namespace {

void MakeStraightEmpty(TWTile& tile) {
  tile = TWTile();
  tile.Name = "Straight empty";
  tile.Type = enCellType::Run;
}

std::shared_ptr<TWTile> NewStraightEmpty() {
  auto tile = std::make_shared<TWTile>();
  MakeStraightEmpty(*tile);
  return tile;
}

}  // namespace

const std::shared_ptr<TWTile> TWTile::StraightEmpty = NewStraightEmpty();

namespace {
// Cells may write into the shared filler (stamps, slot types); a reset puts it back.
const bool kRegistered =
    engine::StaticState::Register([] { MakeStraightEmpty(*TWTile::StraightEmpty); });
}  // namespace
