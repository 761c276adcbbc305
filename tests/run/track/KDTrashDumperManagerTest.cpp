/*
 * Drives a truck along a seven-node path while it drops trash, checking movement, drops and
 * cleanup frame by frame. The fixture builds a pool, a dust system and the manager, and a frame
 * driver calls the static OnUpdate each frame. CreateDumper takes a truck from the pool and lays
 * out the path from a start cell; the truck waits there until GameData::PlayerCurrentCell is that
 * cell, then moves and drops items. Reaching the end of the path, calling Release or creating
 * another truck hands truck and items back to the pool.
 */
#include "run/track/KDTrashDumperManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Random.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/run/track/FrameDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Vector3;

constexpr float kTol = 1e-3f;

using FrameDriver = track_test::FrameDriver;

using engine::testing::ExpectNear;

class KDTrashDumperManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the random rolls, arcs and waits repeat from run to run.
    engine::Random::InitState(7);
    LoadEmptyScene();
    // The pool has to exist before a truck is created, as trucks and trash are taken from it.
    engine::GameObject::Create("pool")->AddComponent<PoolingManager>();
    dust = engine::GameObject::Create("dust")->AddComponent<engine::ParticleSystem>();
    manager = engine::GameObject::Create("dumper")->AddComponent<KDTrashDumperManager>();
    manager->DumperTemplate = &truck;
    manager->TrashTemplates = {&can, &bag};
    manager->DustParticles = dust;
    driver = engine::GameObject::Create("run")->AddComponent<FrameDriver>();
    driver->each = [] { KDTrashDumperManager::OnUpdate(); };
  }

  engine::GameObject* Truck() const {
    return manager->m_DumperGameObject ? manager->m_DumperGameObject->gameObject() : nullptr;
  }
  // The list is optional and has no value while no truck is out, which counts as zero items.
  std::size_t TrashCount() const {
    return manager->m_ObstacleObjects ? manager->m_ObstacleObjects->size() : 0;
  }

  ObjectTemplate truck{"Truck"};
  ObjectTemplate can{"Can"};
  ObjectTemplate bag{"Bag"};
  // The two cells lie one cell length of 39.99 apart along north, so the player can stand on a
  // cell that is not the truck's.
  std::shared_ptr<stCell> passed =
      std::make_shared<stCell>(engine::Vector3{0, 0, 0}, enCellDir::North, enCellType{});
  std::shared_ptr<stCell> start =
      std::make_shared<stCell>(engine::Vector3{0, 0, 39.99f}, enCellDir::North, enCellType{});
  engine::ParticleSystem* dust = nullptr;
  KDTrashDumperManager* manager = nullptr;
  FrameDriver* driver = nullptr;
};

// Destroying the manager's object clears the static instance, and each static entry point must
// then return early. The empty pool shows that CreateDumper stopped before taking anything.
TEST_F(KDTrashDumperManagerTest, WithoutAManagerTheEntryPointsDoNothing) {
  engine::Object::DestroyImmediate(&manager->gameObject());
  EXPECT_EQ(KDTrashDumperManager::m_Instance(), nullptr);
  KDTrashDumperManager::CreateDumper(start);
  KDTrashDumperManager::OnUpdate();
  KDTrashDumperManager::Release();
  EXPECT_EQ(PoolingManager::Manager()->PoolCount(), 0u) << "no truck was taken";
}

TEST_F(KDTrashDumperManagerTest, TruckWaitsForThePlayerAtItsCell) {
  GameData::PlayerCurrentCell = passed;
  KDTrashDumperManager::CreateDumper(start);
  ASSERT_NE(Truck(), nullptr);
  // Sixty frames make one second of simulated time.
  StepFrames(60);
  ExpectNear(Truck()->transform().position(), start->CellPosition, kTol, "still waiting");
  EXPECT_EQ(TrashCount(), 0u);

  GameData::PlayerCurrentCell = start;
  StepFrames(1);
  EXPECT_TRUE(manager->m_HasHitPlayerCell);
  EXPECT_GT(Truck()->transform().position().z, start->CellPosition.z);
  EXPECT_EQ(TrashCount(), 1u) << "the first drop comes at once";

  // The meeting is remembered in m_HasHitPlayerCell, so moving the player off the cell again does
  // not stop the truck.
  GameData::PlayerCurrentCell = passed;  // from now on it drives wherever the player is
  const float z = Truck()->transform().position().z;
  StepFrames(1);
  EXPECT_GT(Truck()->transform().position().z, z);
}

// The manager keeps only a weak reference to its start cell, and cells are matched by identity. A
// new cell at the same position and direction is not the one the truck waits for.
TEST_F(KDTrashDumperManagerTest, AStartCellTheChainDroppedNeverStartsIt) {
  GameData::PlayerCurrentCell = passed;
  KDTrashDumperManager::CreateDumper(start);
  // The fixture held the last owning pointer, so this assignment ends the old cell.
  start = std::make_shared<stCell>(engine::Vector3{0, 0, 39.99f}, enCellDir::North,
                                   enCellType{});  // the old one goes, another comes
  GameData::PlayerCurrentCell = start;
  StepFrames(10);
  EXPECT_FALSE(manager->m_HasHitPlayerCell);
}

struct SpeedCase {
  float runSpeed;
  float unitsPerSecond;
};

// Found by the test framework when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "run speed " << c.runSpeed;
}

class DumperSpeedTest : public KDTrashDumperManagerTest,
                        public ::testing::WithParamInterface<SpeedCase> {};

// Distance per second is run speed times the manager's Speed. Both rows fit a default Speed of
// 6.6: 0.4 * 6.6 = 2.64 and 0.8 * 6.6 = 5.28. One second stays well inside the first straight
// stretch, so x does not change.
TEST_P(DumperSpeedTest, TruckAdvancesAtRunSpeedTimesItsSpeed) {
  GameData::PlayerRunSpeed = GetParam().runSpeed;
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  StepFrames(60);
  const Vector3 p = Truck()->transform().position();
  EXPECT_NEAR(p.z - start->CellPosition.z, GetParam().unitsPerSecond, 0.01f);
  EXPECT_NEAR(p.x, 0.0f, kTol);
}

INSTANTIATE_TEST_SUITE_P(RunSpeeds, DumperSpeedTest,
                         ::testing::Values(SpeedCase{0.4f, 2.64f}, SpeedCase{0.8f, 5.28f}));

struct PathCase {
  const char* name;
  enCellDir direction;
  Vector3 forward;
  Vector3 right;
  float yaw;
};

class DumperPathTest : public KDTrashDumperManagerTest,
                       public ::testing::WithParamInterface<PathCase> {};

// The path is built from the cell's own forward and right vectors. Going north from (10, 5, 20),
// node 4 lies at z 174.247, node 5 at (13.999, 5, 179.96) and node 6 at x 53.989: nearly four
// cells ahead, a short diagonal, then one cell to the right.
TEST_P(DumperPathTest, PathRunsFourCellsOnAndOffToTheRightInTheCellsFrame) {
  const PathCase& c = GetParam();
  // A cell away from the origin exposes a node computed without the cell's position.
  const auto cellPtr = std::make_shared<stCell>(Vector3{10, 5, 20}, c.direction, enCellType{});
  const stCell& cell = *cellPtr;
  KDTrashDumperManager::CreateDumper(cellPtr);
  const auto& n = manager->PositionNodes;
  ASSERT_EQ(n.size(), 7u);
  const Vector3 f = c.forward, r = c.right;
  ExpectNear(n[0], cell.CellPosition, kTol, "node 0");
  ExpectNear(n[3], cell.CellPosition + f * (3 * 39.99f), kTol, "node 3");
  ExpectNear(n[4], cell.CellPosition + f * (4 * 39.99f - 5.712857f), kTol, "node 4");
  ExpectNear(n[5], n[4] + r * 3.999f + f * 5.712857f, kTol, "node 5");
  ExpectNear(n[6], n[5] + r * 39.99f, kTol, "node 6");

  const auto& rot = manager->RotationNodes;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rot[static_cast<std::size_t>(i)].y, c.yaw);
    EXPECT_GE(rot[static_cast<std::size_t>(i)].z, -5.0f);
    // The roll of the straight nodes is random, so only its range can be checked.
    EXPECT_LE(rot[static_cast<std::size_t>(i)].z, 4.0f);
  }
  // The turn adds 60 and then 120 degrees to the yaw without wrapping: for west, 270 becomes 330
  // and then 390.
  EXPECT_EQ(rot[5], Vector3(0, 60 + c.yaw, 0));
  EXPECT_EQ(rot[6], Vector3(0, 120 + c.yaw, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DumperPathTest,
    ::testing::Values(PathCase{"North", enCellDir::North, {0, 0, 1}, {1, 0, 0}, 0},
                      PathCase{"East", enCellDir::East, {1, 0, 0}, {0, 0, -1}, 90},
                      PathCase{"West", enCellDir::West, {-1, 0, 0}, {0, 0, 1}, 270},
                      PathCase{"South", enCellDir::South, {0, 0, -1}, {-1, 0, 0}, 180}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KDTrashDumperManagerTest, RollEasesWhileDrivingAndSnapsOnArrival) {
  manager->Speed = 600.0f;  // 4 units a frame at run speed 0.4: node 1 on the tenth frame
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  // The roll is random, so it is read from the node instead of being written into the checks.
  const float roll = manager->RotationNodes[1].z;
  StepFrames(1);
  EXPECT_NEAR(manager->m_AnimationRotation.z, roll * 0.1f, 1e-4f) << "a tenth of the way";
  // Nine frames have now covered 36 units of the 39.99 to node 1. The tenth makes it 40, which
  // counts as arrival.
  StepFrames(8);
  EXPECT_EQ(manager->m_CurrentNode, 1);
  StepFrames(1);
  EXPECT_EQ(manager->m_CurrentNode, 2);
  // Exact equality is meant: on arrival position and rotation are set to the node's own values, so
  // the small overshoot is not carried on.
  EXPECT_EQ(manager->m_AnimationRotation, manager->RotationNodes[1]);
  EXPECT_EQ(manager->m_AnimationPosition, manager->PositionNodes[1]);
}

TEST_F(KDTrashDumperManagerTest, ItemsLandOnceWithAPuffOfDust) {
  KDTrashDumperManager::TrashObstacle item;
  item.ObstacleMesh = PoolingManager::Create(&can);
  item.DustParticles = dust;
  item.Speed = 2.5f;
  item.BezierControlPoints = {Vector3(0, 0, 10), Vector3(0, 0.5f, 10), Vector3(0.24f, 0, 9.5f)};
  // Replaces the manager's update, so the item is the only thing that moves. The lambda holds a
  // reference to this local, which must exist for as long as frames are stepped.
  driver->each = [&item] { item.Update(); };

  int landedFrame = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    const bool before = item.time > 1.0f;
    StepFrames(1);
    if (!before && item.time > 1.0f)
      landedFrame = frame;
    // The dust must come in the landing frame and in no other. A second puff would raise the count
    // to 40.
    EXPECT_EQ(dust->emittedCount(), item.time > 1.0f ? 20 : 0) << "frame " << frame;
  }
  // Time grows by 2.5 / 60 a frame and reaches 1 after 24 frames, but landing needs more than 1,
  // so float rounding decides between frame 24 and 25.
  EXPECT_TRUE(landedFrame == 24 || landedFrame == 25) << "about 0.4 s: " << landedFrame;
  ASSERT_EQ(dust->emissions().size(), 1u);
  const Vector3 rest = item.ObstacleMesh->transform()->position();
  ExpectNear(dust->emissions()[0].position, rest, kTol, "dust where it landed");
  EXPECT_LT(Vector3::Distance(rest, item.BezierControlPoints[2]), 0.1f) << "close to P2";
  // The item keeps its last position from before time passed 1, so it rests just short of the end
  // point.
  EXPECT_NE(rest, item.BezierControlPoints[2]) << "but not on it";
  EXPECT_EQ(item.GetBezierPointForT(2.0f), item.BezierControlPoints[2]) << "t is clamped";
}

TEST_F(KDTrashDumperManagerTest, DropsFollowEveryQuarterToWholeSecondWithinTheirArcs) {
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  StepFrames(1);
  ASSERT_EQ(TrashCount(), 1u);
  // This refers into the list that later drops extend, so all checks on it are made before more
  // frames run.
  const auto& first = (*manager->m_ObstacleObjects)[0];
  const Vector3 p0 = first.BezierControlPoints[0];
  const Vector3 p1 = first.BezierControlPoints[1];
  const Vector3 p2 = first.BezierControlPoints[2];
  EXPECT_EQ(p1.x, p0.x);
  EXPECT_GE(p1.y - p0.y, 0.2f);
  EXPECT_LE(p1.y - p0.y, 0.8f);
  // The sideways throw is either straight back or 0.24 to one side, with no values between.
  EXPECT_TRUE(p0.x - p2.x == 0.0f || std::fabs(std::fabs(p0.x - p2.x) - 0.24f) < 1e-4f);
  // The truck drives towards larger z here, so a smaller z lies behind it.
  EXPECT_GE(p0.z - p2.z, 0.25f - 1e-4f) << "behind the truck";
  EXPECT_LE(p0.z - p2.z, 1.0f + 1e-4f);
  EXPECT_GE(first.Speed, 2.0f);
  EXPECT_LE(first.Speed, 3.0f);
  const engine::Transform* t = first.ObstacleMesh->transform();
  EXPECT_NEAR(std::fabs(t->localScale().x), t->localScale().y, 1e-5f);
  EXPECT_LT(t->localScale().x, 0.0f) << "mirrored";
  EXPECT_GE(t->localScale().y, 3.75f);
  EXPECT_LE(t->localScale().y, 7.5f);

  // The shortest wait is 15 frames, and only 14 have passed since the first drop.
  StepFrames(14);  // a quarter second: no second drop can have come
  EXPECT_EQ(TrashCount(), 1u);
  StepFrames(46);  // a whole second after the first: the second has come
  EXPECT_GE(TrashCount(), 2u);
  // The drops now span 660 frames, or 11 s. Waits of 15 frames allow 44 more drops after the
  // first; waits of a second, each a frame late, still give 10 more.
  StepFrames(600);
  EXPECT_GE(TrashCount(), 11u) << "at least one a second";
  EXPECT_LE(TrashCount(), 46u) << "at most four a second";
}

TEST_F(KDTrashDumperManagerTest, EndOfThePathReturnsTruckAndTrashToThePool) {
  manager->Speed = 600.0f;
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  // Index 7 is one past the last of the seven nodes and marks the path as finished; the cleanup
  // follows in the next frame.
  ASSERT_TRUE(StepUntil([&] { return manager->m_CurrentNode == 7; }, 200));
  // Copied, together with the truck's handle below, because the cleanup empties the manager's own
  // members.
  const auto items = *manager->m_ObstacleObjects;
  ASSERT_FALSE(items.empty());
  const PoolingManager::Handle truckHandle = manager->m_DumperGameObject;
  StepFrames(1);
  EXPECT_EQ(manager->m_DumperGameObject, nullptr);
  EXPECT_FALSE(manager->m_ObstacleObjects.has_value());
  // Returned objects are switched off and not destroyed, which is why the saved handles can still
  // be asked.
  EXPECT_FALSE(truckHandle->activeInScene());
  for (const auto& item : items)
    EXPECT_FALSE(item.ObstacleMesh->activeInScene());
  EXPECT_EQ(manager->m_CurrentNode, 1);
  EXPECT_EQ(manager->m_StartCell.lock(), nullptr);
  EXPECT_TRUE(manager->PositionNodes.empty());
  StepFrames(5);  // nothing runs without a truck
  EXPECT_EQ(manager->m_DumperGameObject, nullptr);
}

// Release must set the drop flag itself, since the wait that would have set it belongs to the
// truck just returned. Otherwise the next truck could start with its drops blocked.
TEST_F(KDTrashDumperManagerTest, ReleaseDuringADropsWaitLeavesDropsAllowed) {
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  StepFrames(1);
  EXPECT_FALSE(manager->m_CanSpawnObstacle) << "waiting after the first drop";
  KDTrashDumperManager::Release();
  EXPECT_TRUE(manager->m_CanSpawnObstacle);
  EXPECT_TRUE(PoolingManager::GetIsOneInPool(&truck));
  // Longer than the longest wait of one second, so a wait left over from the old truck would have
  // ended by now; it must neither add an item nor change the flag.
  StepFrames(70);  // the wait ends
  EXPECT_TRUE(manager->m_CanSpawnObstacle);
  EXPECT_EQ(TrashCount(), 0u);
}

TEST_F(KDTrashDumperManagerTest, ANewTruckFirstReturnsTheRunningOne) {
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  StepFrames(30);
  const PoolingManager::Handle old = manager->m_DumperGameObject;
  const auto oldItems = *manager->m_ObstacleObjects;
  ASSERT_FALSE(oldItems.empty());
  // Creating a truck while one is running cleans up first, so node index, item list and start cell
  // all begin afresh.
  KDTrashDumperManager::CreateDumper(passed);
  EXPECT_EQ(manager->m_CurrentNode, 1);
  EXPECT_EQ(TrashCount(), 0u);
  for (const auto& item : oldItems)
    EXPECT_FALSE(item.ObstacleMesh->activeInScene());
  // Equal handles show that the old truck went back before the new one was requested.
  EXPECT_EQ(manager->m_DumperGameObject, old) << "the returned truck is the one reused";
  EXPECT_EQ(manager->m_StartCell.lock(), passed);
}

TEST_F(KDTrashDumperManagerTest, EditorDrawsThePathAndEachArc) {
  GameData::PlayerCurrentCell = start;
  KDTrashDumperManager::CreateDumper(start);
  // One frame gives exactly one drop, so the line counts below describe the path and a single arc.
  StepFrames(1);
  engine::Gizmos::DrawScene();
  EXPECT_EQ(engine::Gizmos::Spheres().size(), 7u);
  int cyan = 0, magenta = 0, red = 0;
  for (const auto& l : engine::Gizmos::Lines()) {
    cyan += l.color == engine::Color{0, 1, 1, 1};
    magenta += l.color == engine::Color{1, 0, 1, 1};
    red += l.color == engine::Color{1, 0, 0, 1};
  }
  // Seven nodes are joined by six lines, and an arc's three control points by two. The curve
  // itself is drawn in 20 pieces.
  EXPECT_EQ(cyan, 6);
  EXPECT_EQ(magenta, 2);
  EXPECT_EQ(red, 20);
}

}  // namespace
