// Obstacles on a cell: where they stand, when they show and move, how each wrap mode
// walks the nodes, the point test, the idle sound and the smashable colliders.
#include "run/track/KDObstacle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Console.h"
#include "run/audio/AudioManager.h"
#include "run/track/KDBreakableObject.h"
#include "run/track/ObstacleOverride.h"
#include "run/track/SmashObstacle.h"
#include "run/track/TrackComponents.h"
#include "run/track/TrackTemplates.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/run/track/FrameDriver.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

using Stepper = track_test::FrameDriver;

// Steps one obstacle through the frame driver, with the player at the origin and the cell 100
// units ahead. Build passes on the record and the cell as they stand, so a test changes them
// before calling it.
class KDObstacleTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    engine::GameObject::Create("Pool")->AddComponent<PoolingManager>();
    stepper = engine::GameObject::Create("Run")->AddComponent<Stepper>();
    cell = std::make_shared<stCell>(Vector3{0, 0, 100}, enCellDir::North, enCellType::Run);
    GameData::PlayerPosition = {0, 0, 0};
    GameData::PlayerRunSpeed = 0.4f;
    AudioManager::SFXMuted = false;
    // Three nodes ten units apart along the track. The record's wrap mode stays at its default
    // unless a test picks one.
    record.PositionNodes = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    record.MovementSpeed = 10.0f;
    // Far beyond the 100 units to the obstacle, so movement and turning are in range from the
    // first frame unless a test lowers this.
    record.MovementActivationDistance = 1000.0f;
    record.RotationActivationDistance = 1000.0f;
  }

  // A bus-sized object with its box on the given layer.
  KDObstacle& Build(int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create("Bus");
    engine::GameObject* body = engine::GameObject::Create("Body", object);
    body->SetLayer(layer);
    // Centred one unit up and four units long, so on the first node it reaches from z 98 to 102 in
    // the world.
    body->AddComponent<engine::BoxCollider>(Vector3{0, 1, 0}, Vector3{1.3f, 2, 4});
    obstacle =
        std::make_unique<KDObstacle>(std::make_shared<TWManagedGameObject>(object), record, cell);
    // Looks the obstacle up through the fixture on each frame, so after a second Build the driver
    // steps the new one and leaves the old object standing.
    stepper->each = [this] { obstacle->OnUpdate(); };
    return *obstacle;
  }
  engine::GameObject* Object() const { return obstacle->ObjectMesh->gameObject(); }
  // Distance along the track from the cell's centre, which equals the z of a node on a
  // north-facing cell.
  float Z() const { return Object()->transform().position().z - cell->CellPosition.z; }

  Stepper* stepper = nullptr;
  std::shared_ptr<stCell> cell;
  KDObstacleDefinition record;
  std::unique_ptr<KDObstacle> obstacle;
};

TEST_F(KDObstacleTest, StandsOnItsFirstNodeHiddenAndTurnedByTheCell) {
  struct Case {
    enCellDir dir;
    Vector3 position;
    float yaw;
  };
  // Unequal x and z make each turn recognisable. Facing east, (1, 0, 5) becomes (5, 0, -1); facing
  // south, both signs flip.
  record.PositionNodes = {{1, 0, 5}};
  for (const Case& c : {Case{enCellDir::North, {1, 0, 5}, 0}, Case{enCellDir::East, {5, 0, -1}, 90},
                        Case{enCellDir::South, {-1, 0, -5}, 180}}) {
    cell = std::make_shared<stCell>(Vector3{0, 0, 100}, c.dir, enCellType::Run);
    Build();
    // No frame has been stepped yet, so this is the state the constructor leaves behind.
    EXPECT_FALSE(Object()->activeSelf());
    const Vector3 p = Object()->transform().position() - cell->CellPosition;
    EXPECT_NEAR(p.x, c.position.x, 1e-4f) << ToString(c.dir);
    EXPECT_NEAR(p.z, c.position.z, 1e-4f) << ToString(c.dir);
    EXPECT_NEAR(Object()->transform().eulerAngles().y, c.yaw, 1e-3f) << ToString(c.dir);
  }
}

TEST_F(KDObstacleTest, ShowsJustInsideTwoHundredUnitsAndStaysShown) {
  record.PositionNodes = {{0, 0, 100}};  // at z 200
  Build();
  StepFrames(2);
  EXPECT_FALSE(Object()->activeSelf()) << "200 units away";
  // The distance falls from exactly 200 to 199.99, which shows that the limit itself is still out
  // of range.
  GameData::PlayerPosition.z = 0.01f;
  StepFrames(1);
  EXPECT_TRUE(Object()->activeSelf());
  GameData::PlayerPosition.z = 1000.0f;
  StepFrames(1);
  EXPECT_TRUE(Object()->activeSelf()) << "not hidden again once passed";
}

TEST_F(KDObstacleTest, StartsMovingOnlyStrictlyInsideItsActivationDistance) {
  record.MovementActivationDistance = 100.0f;  // the obstacle stands 100 ahead
  Build();
  StepFrames(30);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  // Brings the distance from exactly 100, where nothing moved for half a second, down to 99.5.
  GameData::PlayerPosition.z = 0.5f;
  StepFrames(30);
  EXPECT_GT(Z(), 0.0f);
}

// The speed is the record's 10 times the run speed: 4 units in the first second at 0.4, and 8 at
// 0.8.
TEST_F(KDObstacleTest, OnceHaltsOnTheLastNodeAtASpeedScaledByTheRun) {
  for (float speed : {0.4f, 0.8f}) {
    GameData::PlayerRunSpeed = speed;
    Build();
    StepFrames(60);
    EXPECT_NEAR(Z(), 10.0f * speed, 0.05f) << "one second at run speed " << speed;
    // Even the slower run needs just five seconds for the 20 units, so this wait also shows that
    // it stays put after arriving.
    StepFrames(60 * 20);
    EXPECT_FLOAT_EQ(Z(), 20.0f);
    // The nodes are 0 to 2, so an index of 3, one past the last, marks a finished walk.
    EXPECT_EQ(obstacle->m_CurrentMovementNode, 3);
  }
}

// The visits begin with 1 because the obstacle already stands on node 0 and sets out for the next
// one.
struct WalkCase {
  const char* name;
  WrapMode mode;
  int nodes;
  std::vector<int> visits;  // the node indexes approached, in order
};

class ObstacleWalkTest : public KDObstacleTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ObstacleWalkTest, VisitsTheNodesInTheOrderOfItsWrapMode) {
  const WalkCase& c = GetParam();
  record.NodeWrapMode = c.mode;
  // Cuts the fixture's three nodes down to two for the shuttle case.
  record.PositionNodes.resize(static_cast<std::size_t>(c.nodes));
  for (int i = 0; i < c.nodes; ++i)
    record.PositionNodes[static_cast<std::size_t>(i)] = {0, 0, 10.0f * static_cast<float>(i)};
  GameData::PlayerRunSpeed = 0.8f;  // ignored by these modes
  Build();
  std::vector<int> seen{obstacle->m_CurrentMovementNode};
  float maxZ = 0.0f;
  // Ends as soon as enough nodes were seen. The limit of 30 seconds makes an obstacle that is
  // stuck fail the comparison instead of looping forever.
  for (int frame = 0; frame < 60 * 30 && seen.size() < c.visits.size(); ++frame) {
    StepFrames(1);
    maxZ = std::max(maxZ, Z());
    // The index stays the same for many frames on the way to a node, so just the changes are
    // noted.
    if (obstacle->m_CurrentMovementNode != seen.back())
      seen.push_back(obstacle->m_CurrentMovementNode);
  }
  EXPECT_EQ(seen, c.visits);
  // Catches an obstacle that runs past its last node before turning back.
  EXPECT_LE(maxZ, 10.0f * static_cast<float>(c.nodes - 1) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ObstacleWalkTest,
    ::testing::Values(WalkCase{"LoopWrapsToNodeZero", WrapMode::Loop, 3, {1, 2, 0, 1, 2, 0}},
                      WalkCase{
                          "PingPongTurnsAtBothEnds", WrapMode::PingPong, 3, {1, 2, 1, 0, 1, 2}},
                      WalkCase{"PingPongShuttlesBetweenTwo", WrapMode::PingPong, 2, {1, 0, 1, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Half a second at 10 units a second gives 5. Scaling by the run speed of 0.8 would give 4, well
// outside the tolerance.
TEST_F(KDObstacleTest, LoopMovesAtTheRecordsSpeedWhateverTheRunSpeed) {
  record.NodeWrapMode = WrapMode::Loop;
  GameData::PlayerRunSpeed = 0.8f;
  Build();
  StepFrames(30);
  EXPECT_NEAR(Z(), 5.0f, 0.05f);
}

TEST_F(KDObstacleTest, ASingleNodeNeverMovesButIsStillTurnedNearThePlayer) {
  record.PositionNodes = {{0, 0, 0}};
  record.RotationNodes = {{0, 45, 0}};
  record.NodeWrapMode = WrapMode::Loop;
  Build();
  // Set to zero by hand after building, so the 45 degrees found later must come from the updates.
  Object()->transform().SetEulerAngles({0, 0, 0});
  StepFrames(60);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  EXPECT_NEAR(Object()->transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(KDObstacleTest, AnUnsupportedWrapModeStandsStillAndIsReportedOnce) {
  engine::ConsoleCapture console;
  record.NodeWrapMode = WrapMode::ClampForever;
  Build();
  // Many frames go by, so an error logged per update would bring the count far above one.
  StepFrames(120);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(console.Contains("Wrap mode not set correctly for obstacle (Bus)"));
}

TEST_F(KDObstacleTest, StopMovementFreezesIt) {
  Build();
  StepFrames(30);
  // Half a second at 4 units a second is about 2 of the 20 units, so it is still on its way when
  // stopped and has not simply arrived.
  const float z = Z();
  obstacle->StopMovement();
  StepFrames(30);
  EXPECT_FLOAT_EQ(Z(), z);
}

TEST_F(KDObstacleTest, OnlyADefaultLayerColliderHoldingThePointIsAHit) {
  struct Case {
    int layer;
    Vector3 point;
    bool hit;
  };
  // The points are in world space. The first is the middle of the box, the second lies one unit
  // past its end at z 102, and the third repeats the first on another layer.
  const Case cases[] = {{0, {0, 1, 100}, true}, {0, {0, 1, 103}, false}, {15, {0, 1, 100}, false}};
  for (const Case& c : cases) {
    Build(c.layer);
    // Building leaves the object hidden and no frame is stepped here to show it.
    Object()->SetActive(true);
    engine::Transform* hit = obstacle->CheckIfCollides(c.point);
    EXPECT_EQ(hit != nullptr, c.hit) << "layer " << c.layer << " z " << c.point.z;
    cell->m_ObstacleList.clear();
    // Ownership passes to the cell, which must give the same answer as the obstacle did. The
    // fixture's pointer is empty from here until the next Build, so no frame may be stepped in
    // between, as the driver would call through it.
    cell->m_ObstacleList.push_back(std::move(obstacle));
    EXPECT_EQ(cell->CheckIfCollideWithAnObstacle(c.point) != nullptr, c.hit);
    cell->m_ObstacleList.clear();
  }
}

// With DEFAULT in the record the override falls back to its own stationary sound but the audio
// source stays off; with BUS_MOVING the record wins and the source is on. The hit sound comes from
// the record both times, and the animation, which the record leaves alone, from the override's
// default.
TEST_F(KDObstacleTest, TheRecordDecidesTheIdleSoundAndTheOverrideFollowsIt) {
  using D = KDObstacleDefinition;
  for (D::IdleSound idle : {D::IdleSound::DEFAULT, D::IdleSound::BUS_MOVING}) {
    record.idleSoundToPlay = idle;
    record.hitSoundToPlay = D::HitSound::HIT_WOOD;
    engine::GameObject* object = engine::GameObject::Create("Bus");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* override_ = object->AddComponent<ObstacleOverride>();
    override_->DefaultIdleSoundToPlay = D::IdleSound::BUS_STATIONARY;
    override_->DefaultAnimationToPlay = D::AnimationType::HIT_LARGE;
    obstacle =
        std::make_unique<KDObstacle>(std::make_shared<TWManagedGameObject>(object), record, cell);
    const bool named = idle != D::IdleSound::DEFAULT;
    EXPECT_EQ(source->enabled(), named) << "a template default does not switch it on";
    EXPECT_EQ(override_->idleSoundToPlay, named ? idle : D::IdleSound::BUS_STATIONARY);
    EXPECT_EQ(override_->hitSoundToPlay, D::HitSound::HIT_WOOD);
    EXPECT_EQ(override_->animationToPlay, D::AnimationType::HIT_LARGE);
    obstacle->Mute();
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    // A volume other than 0 or 1, so that restoring the old value could not be mistaken for
    // setting full volume.
    source->volume = 0.3f;
    obstacle->UnMute();
    EXPECT_FLOAT_EQ(source->volume, 1.0f) << "not a remembered volume";
    object->SetActive(true);
    obstacle->UnPause();
    // A source without a clip cannot play, so the expectation depends on whether one was found.
    EXPECT_EQ(source->isPlaying(), named && source->clip() != nullptr);
    obstacle->Release();
    EXPECT_EQ(obstacle->ObjectMesh, nullptr);
    EXPECT_EQ(obstacle->m_ParentCell.lock(), nullptr);
  }
}

TEST_F(KDObstacleTest, ASmashLeavesOnlyTheIgnoredColliderOn) {
  engine::GameObject* object = engine::GameObject::Create("Fence");
  auto* smash = object->AddComponent<SmashObstacle>();
  std::vector<engine::BoxCollider*> boxes;
  for (int i = 0; i < 4; ++i) {
    boxes.push_back(
        engine::GameObject::Create("Part", object)->AddComponent<engine::BoxCollider>());
    smash->boxColliders.emplace_back(boxes.back());
  }
  // Ignore is an index into boxColliders, so the third box is the one left on.
  smash->Ignore = 2;
  smash->OnHit(true);
  EXPECT_TRUE(smash->beenHit);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->enabled(), i == 2) << i;
  // No index equals -1, so no box is spared. The boxes are switched on again by hand, while
  // beenHit is not cleared: a second hit must still switch them off.
  smash->Ignore = -1;
  for (auto* box : boxes)
    box->SetEnabled(true);
  smash->OnHit(true);
  for (auto* box : boxes)
    EXPECT_FALSE(box->enabled());
}

TEST_F(KDObstacleTest, ShippedTemplatesCarryTheTracksComponents) {
  // As the run registers them at start-up (a test before may have reset the factory).
  RegisterTrackComponents();
  // Listens from before the loading until after both templates are instantiated, so a warning from
  // either step fails the test.
  engine::ConsoleCapture console;
  const engine::ObjectTemplate* bus = LoadTrackTemplate("Obstacles/SceneryBusBlue");
  const engine::ObjectTemplate* bridge =
      LoadTrackTemplate("Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Center");
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(bridge, nullptr);
  // The argument of true includes inactive children, so the component is found even on a hidden
  // part.
  auto* o = bus->Instantiate()->GetComponentInChildren<ObstacleOverride>(true);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->DefaultHitSoundToPlay, KDObstacleDefinition::HitSound::HIT_BUS);
  // No obstacle record is applied here, so the sound to play has to come from the template's
  // default.
  EXPECT_EQ(o->hitSoundToPlay, KDObstacleDefinition::HitSound::HIT_BUS);
  EXPECT_EQ(o->DefaultIdleSoundToPlay, KDObstacleDefinition::IdleSound::BUS_STATIONARY);
  EXPECT_FALSE(bridge->Instantiate()->GetComponentsInChildren<KDBreakableObject>(true).empty());
  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
}

}  // namespace
