/*
 * Checks that drawing the scene's gizmos makes a collision manager clamp its areas in place and
 * outline each as a yellow box. Every case puts one area on one cell in an empty scene, draws
 * once, then reads back both the stored area and the drawn lines. The lowest and highest corners
 * are gathered from the line ends, so the order in which edges are drawn does not matter.
 */
#include "run/track/CellCollisionManager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Gizmos.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Vector3;

constexpr engine::Color kYellow{1, 1, 0, 1};

struct AreaCase {
  const char* name;
  Vector3 cellPosition;
  float cellYaw;
  CellCollisionArea area;
  CellCollisionArea clamped;
  Vector3 min;
  Vector3 max;
};

// Leaves the colour at whatever the type gives it, so the yellow found after drawing is not set by
// the test.
CellCollisionArea Area(float lengthStart, float lengthEnd, float leanStart, float leanEnd) {
  CellCollisionArea a;
  a.LengthStart = lengthStart;
  a.LengthEnd = lengthEnd;
  a.LeanStart = leanStart;
  a.LeanEnd = leanEnd;
  return a;
}

class CellCollisionAreaTest : public engine::testing::EngineFixture,
                              public ::testing::WithParamInterface<AreaCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // With nothing else in the scene, the lines counted later can come from the one area under
    // test.
    LoadEmptyScene();
  }
};

TEST_P(CellCollisionAreaTest, DrawnAsTheYellowBoxItsCornersSpan) {
  const AreaCase& c = GetParam();
  engine::GameObject* cell = engine::GameObject::Create("cell");
  cell->transform().SetPosition(c.cellPosition);
  cell->transform().SetEulerAngles({0, c.cellYaw, 0});
  auto* manager = cell->AddComponent<CellCollisionManager>();
  manager->CollisionAreas = {c.area};

  engine::Gizmos::DrawScene();

  // Read after the draw, because drawing is what writes the clamped values back. Exact comparison
  // works since a clamped value is either a bound or the untouched input.
  const CellCollisionArea& after = manager->CollisionAreas[0];
  EXPECT_EQ(after.LengthStart, c.clamped.LengthStart);
  EXPECT_EQ(after.LengthEnd, c.clamped.LengthEnd);
  EXPECT_EQ(after.LeanStart, c.clamped.LeanStart);
  EXPECT_EQ(after.LeanEnd, c.clamped.LeanEnd);
  EXPECT_EQ(after.color, kYellow);

  const auto& lines = engine::Gizmos::Lines();
  // One box has twelve edges. The assertion also guards lines[0], which seeds both corners below.
  ASSERT_EQ(lines.size(), 12u);
  Vector3 lo = lines[0].from, hi = lines[0].from;
  for (const auto& l : lines) {
    EXPECT_EQ(l.color, kYellow);
    lo = Vector3::Min(lo, Vector3::Min(l.from, l.to));
    hi = Vector3::Max(hi, Vector3::Max(l.from, l.to));
  }
  // Finer than the 0.005 by which the ends miss round numbers, so 80.005 is still told apart from
  // 80.
  constexpr float kTol = 1e-3f;
  engine::testing::ExpectNear(lo, c.min, kTol, "lowest corner");
  engine::testing::ExpectNear(hi, c.max, kTol, "highest corner");
}

// Lengths are fractions of a 39.99 span centred on the cell: 0.25 to 0.75 covers 19.995, so z runs
// from 90.0025 to 109.9975 around 100. Lean runs against x, as 1.5 to 0 lands on x -1.5 to 0.
// Clamping keeps a start greater than its end, so 3 and -3 become 1.5 and -1.5 unswapped. The
// turned case alone covers a length that is not symmetric about the centre, so it alone shows
// which end is the start.
INSTANTIATE_TEST_SUITE_P(Cases, CellCollisionAreaTest,
                         ::testing::Values(AreaCase{"WholeCellAcrossTheLanes",
                                                    {0, 0, 100},
                                                    0,
                                                    Area(0, 1, -1.5f, 1.5f),
                                                    Area(0, 1, -1.5f, 1.5f),
                                                    {-1.5f, 0, 80.005f},
                                                    {1.5f, 0.6f, 119.995f}},
                                           AreaCase{"OutOfRangeIsClampedFirst",
                                                    {0, 0, 100},
                                                    0,
                                                    Area(-0.5f, 2, 3, -3),
                                                    Area(0, 1, 1.5f, -1.5f),
                                                    {-1.5f, 0, 80.005f},
                                                    {1.5f, 0.6f, 119.995f}},
                                           AreaCase{"MiddleHalfOfOneSide",
                                                    {0, 0, 100},
                                                    0,
                                                    Area(0.25f, 0.75f, 1.5f, 0),
                                                    Area(0.25f, 0.75f, 1.5f, 0),
                                                    {-1.5f, 0, 90.0025f},
                                                    {0, 0.6f, 109.9975f}},
                                           AreaCase{"TurnedEastAboutTheCell",
                                                    {0, 0, 0},
                                                    90,
                                                    Area(0, 0.5f, -1.5f, 1.5f),
                                                    Area(0, 0.5f, -1.5f, 1.5f),
                                                    {0, 0, -1.5f},
                                                    {19.995f, 0.6f, 1.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
