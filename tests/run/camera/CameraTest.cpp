/*
 * Checks the run's camera from the cutscene poses, through the smooth follow and its opening
 * glide, to the look-at target that GameCamera moves. CameraTest builds a main camera with the
 * follow on it and a disabled dash that serves to apply poses. GameCameraTest adds a car and
 * drives GameCamera by hand through Step(), in sub-steps of a sixtieth of a second, so those
 * results do not depend on the frame loop. Some tests also read or set static state in GameData,
 * such as the cutscene flag and the player's cell and timer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/camera/GameCamera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/csVellDash.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InFrame.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::testing::ExpectNear;

class CameraTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Scene& scene = LoadEmptyScene();
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    camera = cam->AddComponent<engine::Camera>();
    follow = cam->AddComponent<csSmoothFollow>();
    dash = scene.CreateGameObject("run")->AddComponent<csVellDash>();
    dash->SetEnabled(false);  // the chain is laid by hand
    StepFrames(1);
  }

  engine::Transform& cameraPose() { return camera->transform(); }

  engine::Camera* camera = nullptr;
  csSmoothFollow* follow = nullptr;
  csVellDash* dash = nullptr;
};

// ---- menu presets ----

TEST_F(CameraTest, AnInstantMoveTakesThePoseButNotTheFieldOfView) {
  // Set to a known value first, so that a preset that wrote the field of view would be noticed.
  camera->fieldOfView = 50.0f;
  dash->ApplyInstantCameraTransform(CutsceneCameraTransform::KDV2_MAINMENU, false);
  ExpectNear(cameraPose().position(), {4.96f, 1.44f, -6.7f});
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared, and a value near 1 means that the two agree.
  EXPECT_GT(
      std::abs(Quaternion::Dot(cameraPose().rotation(), Quaternion::Euler(9.18f, 280.6f, 0.231f))),
      0.9999f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(CameraTest, ADeferredMoveLandsAfterTheFrameThatAskedForIt) {
  // Asked for from inside a frame (a component's update); the pose of that frame holds
  // until its end.
  Vector3 seenDuringFrame;
  auto* asker = dash->gameObject().AddComponent<engine::testing::InFrame>();
  asker->action = [&] {
    dash->ApplyInstantCameraTransform(CutsceneCameraTransform::KDV2_OPTIONS, true);
    seenDuringFrame = cameraPose().position();
  };
  StepFrames(1);
  // Nothing has moved the camera since it was created, so the pose seen within the frame is still
  // the origin.
  ExpectNear(seenDuringFrame, Vector3());
  ExpectNear(cameraPose().position(), {0.1f, 0.71f, 0.33f});
}

TEST_F(CameraTest, ASecondTweenReplacesTheFirst) {
  dash->ApplyCameraTransform(CutsceneCameraTransform::KDV2_OPTIONS);
  // The second tween starts ten frames after the first. A first tween still running would drag the
  // camera towards its own pose, and the sixty frames that follow give the half-second tween time
  // to finish.
  StepFrames(10);
  dash->ApplyCameraTransform(CutsceneCameraTransform::KDV2_ACHIEVEMENTS, 0.5f);
  StepFrames(60);
  ExpectNear(cameraPose().localPosition(), {-0.72f, 0.55f, -1.2f});
  EXPECT_GT(std::abs(Quaternion::Dot(cameraPose().localRotation(),
                                     Quaternion::Euler(27.0f, 243.0f, -1.2f))),
            0.9999f);
}

// ---- the follow ----

TEST_F(CameraTest, AGlideTakesOneSecondAndIgnoresTheTargetUntilItEnds) {
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({0, 0, 20});
  follow->SetNewTarget(&target->transform());
  follow->SetLerp({0, 1.89f, -9.67848f}, {12.54398f, 0, 0});
  EXPECT_TRUE(GameData::InCutscene);
  StepFrames(2, 0.25f);
  // Two steps of 0.25 s are half of the glide. From the origin that is half of the end position,
  // (0, 0.945, -4.839), and the target at z 20 has no pull on it yet.
  ExpectNear(cameraPose().position(), Vector3(0, 1.89f, -9.67848f) * 0.5f, 1e-3f);
  // At 0.75 s the glide still holds the cutscene flag. The fourth step completes the second and
  // must clear it.
  StepFrames(1, 0.25f);
  EXPECT_TRUE(GameData::InCutscene);
  StepFrames(1, 0.25f);
  EXPECT_FALSE(GameData::InCutscene);
  // The follow ran in the frame that ended the glide: the camera is behind the target.
  EXPECT_NEAR(cameraPose().position().y, follow->height, 1e-4f);
  EXPECT_LT(cameraPose().position().z, 20.0f);
}

TEST_F(CameraTest, TheFollowTakesOverAtTheDistanceTheGlideLeftTheCameraAt) {
  // As a run starts: the target just ahead of the glide's end, the follow aiming at 4.
  engine::GameObject* target = engine::GameObject::Create("target");
  // The glide ends at z -9.67848, which leaves 9.67848 - 5.3 = 4.37848 on the ground plane,
  // slightly more than the cap.
  target->transform().SetPosition({0, 1.27f, -5.3f});
  follow->SetNewTarget(&target->transform());
  follow->TargetDistance = 4.0f;
  follow->distanceDamping = 6.0f;
  follow->SetLerp({0, 1.89f, -9.67848f}, {12.54398f, 0, 0});
  // Enough frames to outlast the glide. The assertion below ends the test if it is still running,
  // because the distances mean nothing until then.
  StepFrames(61);
  ASSERT_FALSE(follow->lerping);
  // From the glide's 4.38 units, capped at 4; not from the follow's own 0.6 at start.
  for (int frame = 0; frame < 60; ++frame) {
    // Height is left out of the difference, since the distance being held is the one along the
    // ground.
    const Vector3 apart = cameraPose().position() - target->transform().position();
    EXPECT_NEAR(Vector3(apart.x, 0, apart.z).magnitude(), 4.0f, 1e-3f) << frame;
    StepFrames(1);
  }
}

TEST_F(CameraTest, TheDistanceNeverPassesItsCap) {
  engine::GameObject* target = engine::GameObject::Create("target");
  follow->SetNewTarget(&target->transform());
  // Asks for more than the cap of 4. With the height at 0 the full distance equals the one along
  // the ground, so it can be compared with the cap directly.
  follow->TargetDistance = 10.0f;
  follow->height = 0.0f;
  StepFrames(120);
  EXPECT_FLOAT_EQ(follow->m_Distance, follow->MaxDistance);
  EXPECT_NEAR((cameraPose().position() - target->transform().position()).magnitude(), 4.0f, 1e-3f);
}

// ---- the run's camera target ----

class GameCameraTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    engine::GameObject* car = engine::GameObject::Create("car");
    game.CreateNewCameraTarget(car->transform());
  }

  // One sub-step with the player at height y.
  void Step(float y, bool onGround, PlayerState state = PlayerState::Running, float slide = 0) {
    game.UpdatePosition({0, y, 0}, Quaternion::identity(), onGround, slide, 1.0f / 60.0f, state,
                        follow, false);
  }

  GameCamera game;
};

// One move from the ground at 0 to jumpTo in the given state, with the playerHeight expected after
// it.
struct LevelCase {
  const char* name;
  float jumpTo;
  PlayerState state;
  float level;
};

class GameCameraLevelTest : public GameCameraTest,
                            public ::testing::WithParamInterface<LevelCase> {};

// The first step puts the level at 0. In the air while running, only the part above 0.7 counts, so
// 0.5 gives 0 and 1.0 gives 0.3. A drop counts in full, and the two flying states take the whole
// height.
TEST_P(GameCameraLevelTest, TheViewRisesOnlyByWhatAJumpPassesAboveSevenTenths) {
  const LevelCase c = GetParam();
  Step(0.0f, true);
  Step(c.jumpTo, false, c.state);
  EXPECT_NEAR(game.playerHeight, c.level, 1e-5f) << c.name;
  // The current height may lag behind a rising level but must not overshoot it. In the drop case
  // this also demands that the view is down at -2 after a single step.
  EXPECT_LE(game.m_CurrentCameraHeight, game.playerHeight + 1e-6f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, GameCameraLevelTest,
    ::testing::Values(LevelCase{"low", 0.5f, PlayerState::Running, 0.0f},
                      LevelCase{"high", 1.0f, PlayerState::Running, 0.3f},
                      LevelCase{"drop", -2.0f, PlayerState::Running, -2.0f},
                      LevelCase{"flying", 3.0f, PlayerState::Flying, 3.0f},
                      LevelCase{"helicopter", 3.0f, PlayerState::BoostHelicopter, 3.0f}),
    [](const ::testing::TestParamInfo<LevelCase>& param) { return param.param.name; });

TEST_F(GameCameraTest, ADropBelowTheLevelTakesTheViewDownAtOnce) {
  // Two seconds on the ground let the eased height settle at 2. The single step that follows must
  // then reach -1 without any easing.
  for (int i = 0; i < 120; ++i)
    Step(2.0f, true);
  EXPECT_NEAR(game.m_CurrentCameraHeight, 2.0f, 1e-3f);
  Step(-1.0f, false);
  EXPECT_FLOAT_EQ(game.m_CurrentCameraHeight, -1.0f);
}

TEST_F(GameCameraTest, BridgesLowerTheViewAfterSeventyPercentOfTheCell) {
  auto bridge = std::make_shared<stCell>(Vector3(), enCellDir::North, enCellType::Bridge);
  GameData::PlayerCurrentCell = bridge;
  GameData::PlayerTimer = 0.69f;
  for (int i = 0; i < 60; ++i)
    Step(0, true);
  EXPECT_FLOAT_EQ(game.bridgeMod, 0.0f);
  GameData::PlayerTimer = 0.71f;
  // Past the 70 percent mark, the DeathRocket state still has to keep the offset at 0, however
  // long it lasts. Only the running steps after it may ease the view down.
  for (int i = 0; i < 600; ++i)
    Step(0, true, PlayerState::DeathRocket);
  EXPECT_FLOAT_EQ(game.bridgeMod, 0.0f);
  for (int i = 0; i < 600; ++i)
    Step(0, true);
  EXPECT_NEAR(game.bridgeMod, -0.8f, 1e-3f);
  // Slide and bridge together lower the target by at most 1.7.
  for (int i = 0; i < 600; ++i)
    Step(0, true, PlayerState::Running, 1.0f);
  // With the player at 0 the target rests at height 1, so the deepest lowering puts it at -0.7.
  EXPECT_NEAR(game.cameraTran()->position().y, 1.0f - 1.7f, 1e-3f);
  // GameData is static, so the cell is released here to keep it from reaching later tests.
  GameData::PlayerCurrentCell.reset();
}

TEST_F(GameCameraTest, FlyingWidensTheMainCamerasView) {
  // Ten seconds of sub-steps let the eased field of view come within 0.01 of its goal.
  for (int i = 0; i < 600; ++i)
    Step(3.0f, false, PlayerState::Flying);
  EXPECT_NEAR(camera->fieldOfView, GameCamera::flyingFOV, 0.01f);
  EXPECT_FLOAT_EQ(follow->height, 0.89f);
}

TEST_F(GameCameraTest, CleanupTakesTheLookAtAway) {
  engine::GameObject* target = game.cameraTarget.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "Camera Lookat");
  game.Cleanup();
  // Leaves a frame for a removal that is put off until the frame's end.
  StepFrames(1);
  EXPECT_EQ(game.cameraTran(), nullptr);
  game.Translate({1, 0, 0});  // harmless without a target
}

}  // namespace
