// A track cell as the missions see it: the cell under the player counts once for the
// tunnel and broken-bridge missions, through the marks the cell class hands the missions.
#include "run/track/stCell.h"

#include <gtest/gtest.h>

#include "platform/core/math/Vector3.h"
#include "progress/GameData.h"
#include "progress/Mission.h"
#include "run/enums/EnumNames.h"
#include "tests/support/EngineFixture.h"

namespace {

Mission& At(int index) {
  return Mission::OneStarMissions[static_cast<std::size_t>(index)];
}

class stCellTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(stCellTest, TheMissionsCountTunnelsAndBrokenBridgesOncePerCell) {
  Mission::CurrentMissionA = 15;  // tunnels
  Mission::CurrentMissionB = 21;  // broken bridges
  Mission::CurrentMissionC = 16;  // tunnels, lifetime
  struct Case {
    enCellType type;
    float tunnels, bridges;
    bool marked;
  };
  const Case cases[] = {
      {enCellType::Tunnel_Start, 1, 0, true},
      {enCellType::Underpass_Start, 1, 0, true},
      {enCellType::Broken_Bridge, 0, 1, true},
      {enCellType::Broken_Bridge_Left, 0, 1, true},
      {enCellType::Broken_Bridge_Right, 0, 1, true},
      {enCellType::Broken_Bridge_Center, 0, 0, false},
      {enCellType::Tunnel, 0, 0, false},
  };
  for (const auto& c : cases) {
    Mission::Reset();
    Mission::CurrentMissionA = 16;
    Mission::CurrentMissionB = 20;
    stCell cell(engine::Vector3(), enCellDir::North, c.type);
    GameData::PlayerCurrentCell = &cell;
    Mission::UpdateCurrentTile();
    Mission::UpdateCurrentTile();
    GameData::PlayerCurrentCell = nullptr;
    Mission::UpdateCurrentTile();  // no cell: nothing to count
    EXPECT_EQ(cell.CheckedForMission, c.marked) << ToString(c.type);
    EXPECT_FLOAT_EQ(At(16).Progress(), c.tunnels) << ToString(c.type);
    EXPECT_FLOAT_EQ(At(20).Progress(), c.bridges) << ToString(c.type);
  }
}

}  // namespace
