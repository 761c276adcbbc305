/*
 * Checks how the main camera is chosen and how a camera maps between screen pixels and world
 * positions. The fixture gives each test a 1080 x 1920 screen and an empty scene; one helper adds
 * cameras, tagged as main unless told otherwise. Each projection row is run through the mapping in
 * both directions, so it states a matching pair of points rather than an input and a result. The
 * ray test then joins that mapping to physics by casting through a projected point.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/device/Device.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;

using engine::testing::ExpectNear;

class CameraTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Set anew for each test, because AspectFollowsTheScreen leaves the device in landscape and
    // the projection rows count on 1080 x 1920.
    Device::SetScreenSize(1080, 1920);
    LoadEmptyScene();
  }
  Camera* MakeCamera(const std::string& name, std::string tag = Camera::kMainCameraTag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(std::move(tag));
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("untagged", "Untagged");
  Camera* off = MakeCamera("off");
  Camera* hidden = MakeCamera("hidden");
  Camera* second = MakeCamera("second");
  // Two ways of dropping out are tried: a disabled component and a deactivated object. Scene order
  // is off, hidden, second, so second answers while both are out, and off takes over again as soon
  // as it is enabled.
  off->SetEnabled(false);
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  off->SetEnabled(true);
  EXPECT_EQ(Camera::main(), off);
  EXPECT_EQ(Camera::allCameras().size(), 3u) << "untagged, off and second";
}

TEST_F(CameraTest, MainFollowsSceneOrderAndLetsGoOfACameraThatIsGone) {
  Camera* made_first = MakeCamera("made first");
  Camera* made_second = MakeCamera("made second");
  EXPECT_EQ(Camera::main(), made_first);
  made_second->transform().SetAsFirstSibling();
  EXPECT_EQ(Camera::main(), made_second);
  made_second->gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), made_first) << "the only one left tagged";
  // The check comes after a stepped frame. The second camera is untagged at this point, so no
  // candidate is left.
  Object::Destroy(&made_first->gameObject());
  StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  made_second->gameObject().SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), made_second);
}

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
  Vector3 screen;  // pixels and depth
  Vector3 world;
};

class ProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, ScreenAndWorldMapBothWays) {
  const ProjectionCase& c = GetParam();
  Camera* cam = MakeCamera("cam");
  cam->orthographic = c.orthographic;
  cam->orthographicSize = 8.0f;  // 16 units high, 9 wide on a 1080 x 1920 screen
  cam->fieldOfView = 90.0f;      // half height = depth
  cam->transform().SetPosition(c.position);
  cam->transform().SetEulerAngles(c.euler);
  ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, kTol, "to world");
  ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, kTol, "to screen");
}

// Half height 8 times the aspect 0.5625 gives half width 4.5, hence the corner at (4.5, 8).
// Looking down, depth 2 lowers the point from 10 to 8. In the turned case forward is +x and right
// is -z: at depth 2 the half height is 2 and the half width 1.125, giving (2, 0, -1.125).
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectionTest,
    ::testing::Values(
        ProjectionCase{"OrthoCentre", true, {1, 2, -10}, {}, {540, 960, 0}, {1, 2, -10}},
        ProjectionCase{
            "OrthoTopRightCorner", true, {0, 0, -10}, {}, {1080, 1920, 3}, {4.5f, 8, -7}},
        ProjectionCase{
            "OrthoLookingDown", true, {0, 10, 0}, {90, 0, 0}, {1080, 960, 2}, {4.5f, 8, 0}},
        ProjectionCase{"PerspectiveCentre", false, {0, 0, 0}, {}, {540, 960, 5}, {0, 0, 5}},
        ProjectionCase{"PerspectiveTopEdge", false, {0, 0, 0}, {}, {540, 1920, 4}, {0, 4, 4}},
        ProjectionCase{"PerspectiveRightEdgeTurned",
                       false,
                       {0, 0, 0},
                       {0, 90, 0},
                       {1080, 960, 2},
                       {2, 0, -1.125f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, PerspectiveDepthZeroIsTheCameraItself) {
  Camera* cam = MakeCamera("cam");
  // The test relies on perspective being the default projection: an orthographic camera would keep
  // the two corners apart.
  cam->transform().SetPosition({3, 4, 5});
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {3, 4, 5}, kTol, "corner");
  ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 0}), {3, 4, 5}, kTol, "other corner");
}

TEST_F(CameraTest, RayThroughAScreenPointFindsWhatIsDrawnThere) {
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    LoadEmptyScene(ortho ? "ortho" : "persp");
    Camera* cam = MakeCamera("cam");
    cam->orthographic = ortho;
    cam->transform().SetPosition({0, 0, -10});
    GameObject* target = GameObject::Create("target");
    target->transform().SetPosition({2, 3, 5});
    target->AddComponent<BoxCollider>();

    // The target's box is one unit deep around z = 5, so its front face lies at 4.5; that point is
    // projected and must come back as the hit.
    const Vector3 screen = cam->WorldToScreenPoint({2, 3, 4.5f});
    const Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.origin.z, -10 + cam->nearClipPlane, kTol) << "starts on the near plane";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
    EXPECT_EQ(hit.gameObject(), target);
    ExpectNear(hit.point, {2, 3, 4.5f}, kTol, "front face");
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera* cam = MakeCamera("cam");
  EXPECT_EQ(cam->pixelWidth(), 1080);
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
  Device::SetScreenSize(1920, 1080);
  EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
