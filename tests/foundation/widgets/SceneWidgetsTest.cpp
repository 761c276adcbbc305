/*
 * Drives small scene components through simulated frames and checks what they leave on transforms,
 * materials, meshes, text and the console. A test builds its objects in the empty scene from the
 * shared fixture, adds the component, sets its fields before stepping, and then reads the result.
 * Time comes from the stepped frames, so expected values are worked out from a frame count and a
 * frame length. Two suites run one body over a table of cases. Where a component lacks something
 * it needs, the tests check that nothing moves and, for some, that one error is logged.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/widgets/BillboardPlane.h"
#include "foundation/widgets/CameraOrthoTransparencySort.h"
#include "foundation/widgets/MeshFilterTest.h"
#include "foundation/widgets/MeshFloat.h"
#include "foundation/widgets/Rotate.h"
#include "foundation/widgets/ScrollTexture.h"
#include "foundation/widgets/TextOutline.h"
#include "platform/core/Console.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using engine::Vector3;

class SceneWidgetsTest : public engine::testing::EngineFixture {
 protected:
  // gtest calls the most derived override, so the engine set-up has to be called by hand, and it
  // comes before a scene is loaded.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

using engine::testing::ExpectNear;

// Thirty frames of 1/60 s are half a second, so 90 degrees a second adds 45 to the yaw. The
// parent's 30 comes on top in world space, which gives 75, while the local angle stays at 45.
TEST_F(SceneWidgetsTest, RotateAddsItsVelocityToTheWorldAngles) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform().SetEulerAngles({0, 30, 0});
  engine::GameObject* go = engine::GameObject::Create("spinner", parent);
  go->AddComponent<Rotate>()->velocity = {0, 90, 0};
  StepFrames(30, 1.0f / 60.0f);
  EXPECT_NEAR(go->transform().eulerAngles().y, 75.0f, 0.01f) << "world yaw 30 + 45";
  EXPECT_NEAR(go->transform().localEulerAngles().y, 45.0f, 0.01f);
}

struct ScrollCase {
  int frames;
  float offset;
};

// gtest finds this by argument lookup and uses it to print the parameter, so it has to stay in the
// namespace of ScrollCase. Without it a failure would show raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.frames << " frames";
}

class ScrollTextureTest : public SceneWidgetsTest,
                          public ::testing::WithParamInterface<ScrollCase> {};

// The offset is checked twice, in the component and in the renderer's own material, where the
// texture moves along y and x stays 0. The shared material must stay at zero, or other users of it
// would scroll too.
TEST_P(ScrollTextureTest, OffsetAdvancesBySpeedTimesFrameTimeAndWraps) {
  auto shared = std::make_shared<engine::Material>("Water");
  engine::GameObject* go = engine::GameObject::Create("water");
  auto* renderer = go->AddComponent<engine::MeshRenderer>(shared);
  auto* scroll = go->AddComponent<ScrollTexture>();
  scroll->meshRenderer = renderer;
  StepFrames(GetParam().frames);
  EXPECT_NEAR(scroll->offset, GetParam().offset, 1e-4f);
  EXPECT_LT(scroll->offset, 1.0f);
  const engine::Vector2 seen = renderer->material().GetTextureOffset("_MainTex");
  EXPECT_EQ(seen.x, 0.0f);
  EXPECT_NEAR(seen.y, GetParam().offset, 1e-4f);
  EXPECT_EQ(shared->mainTextureOffset(), engine::Vector2::zero()) << "only its own copy moves";
}

// The test sets no speed, so the figures rest on the component's default of 50 a second, or 50/60
// a frame. Two frames give 1.667, which wraps to 0.667; three give 2.5, which wraps to 0.5; five
// give 4.167, which wraps to 0.167.
INSTANTIATE_TEST_SUITE_P(AtSixtyFps, ScrollTextureTest,
                         ::testing::Values(ScrollCase{1, 50.0f / 60.0f},
                                           ScrollCase{2, 100.0f / 60.0f - 1.0f},
                                           ScrollCase{3, 0.5f},
                                           ScrollCase{5, 250.0f / 60.0f - 4.0f}));

TEST_F(SceneWidgetsTest, ScrollTextureWithoutARendererOnlyCounts) {
  auto* scroll = engine::GameObject::Create("bare")->AddComponent<ScrollTexture>();
  StepFrames(1);
  EXPECT_NEAR(scroll->offset, 50.0f / 60.0f, 1e-4f);
}

TEST_F(SceneWidgetsTest, MeshFloatWaitsTwoSecondsThenBobsOverItsParent) {
  engine::GameObject* holder = engine::GameObject::Create("holder");
  holder->transform().SetPosition({1, 0, 7});
  engine::GameObject* mesh = engine::GameObject::Create("coin", holder);
  mesh->transform().SetPosition({1.5f, 0.8f, 7.25f});
  mesh->AddComponent<MeshFloat>();
  StepFrames(8, 0.25f);  // exactly 2 s: not yet
  ExpectNear(mesh->transform().position(), {1.5f, 0.8f, 7.25f}, 1e-5f, "still");
  // The parent moves by (1, 0, 2) while the wait still holds, so the child keeps its offset and is
  // carried along unchanged.
  holder->transform().SetPosition({2, 0, 9});
  ExpectNear(mesh->transform().position(), {2.5f, 0.8f, 9.25f}, 1e-5f, "carried by the parent");
  StepFrames(1, 0.25f);
  ExpectNear(mesh->transform().position(), {2, 0.8f + std::sin(2.25f * 5.0f) * 0.02f, 9}, 1e-5f,
             "bobbing over the parent");
}

TEST_F(SceneWidgetsTest, MeshFloatWithoutAParentSaysSoAndStays) {
  engine::ConsoleCapture console;
  engine::GameObject* mesh = engine::GameObject::Create("loose");
  mesh->transform().SetPosition({0, 1, 0});
  mesh->AddComponent<MeshFloat>();
  // Three seconds go past the two-second wait, so the missing parent has been noticed, and a count
  // of one shows that the error isn't repeated per frame.
  StepFrames(12, 0.25f);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
  EXPECT_EQ(mesh->transform().position(), Vector3(0, 1, 0));
}

// A second is split into three quarter frames and a fourth, so the mesh is checked just before and
// just after the change. Nothing shows in the first second, and the fourth change wraps from "c"
// back to "a".
TEST_F(SceneWidgetsTest, MeshFilterTestShowsEachMeshForASecondInTurn) {
  engine::GameObject* base = engine::GameObject::Create("base");
  auto* filter = base->AddComponent<engine::MeshFilter>();
  auto* book = engine::GameObject::Create("book")->AddComponent<MeshFilterTest>();
  book->m_baseGameObject = base;
  for (const char* n : {"a", "b", "c"})
    book->m_MeshArray.push_back(std::make_shared<engine::Mesh>(n));

  std::vector<std::string> shown;
  for (int second = 0; second < 4; ++second) {
    StepFrames(3, 0.25f);
    // In the first second the list is still empty, so the test on `second` keeps back() from being
    // called on an empty vector.
    EXPECT_EQ(filter->sharedMesh() ? filter->sharedMesh()->name : "-",
              second == 0 ? "-" : shown.back())
        << "unchanged within the second";
    StepFrames(1, 0.25f);
    shown.push_back(filter->sharedMesh()->name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
}

// Six quarter frames pass the one-second change in both halves: first with no meshes, then with a
// mesh but no object to show it on.
TEST_F(SceneWidgetsTest, MeshFilterTestWithNothingToShowIsHarmless) {
  auto* book = engine::GameObject::Create("book")->AddComponent<MeshFilterTest>();
  StepFrames(6, 0.25f);  // empty array
  book->m_MeshArray.push_back(std::make_shared<engine::Mesh>("a"));
  StepFrames(6, 0.25f);  // no base object
  EXPECT_EQ(book->m_MeshArrayIndex, 0);
}

struct BillboardCase {
  const char* name;
  bool rotated;
};

class BillboardTest : public SceneWidgetsTest,
                      public ::testing::WithParamInterface<BillboardCase> {};

TEST_P(BillboardTest, FacesTheMainCameraWhereverItGoes) {
  engine::GameObject* camObject = engine::GameObject::Create("camera");
  camObject->SetTag(engine::Camera::kMainCameraTag);
  camObject->AddComponent<engine::Camera>();
  camObject->transform().SetPosition({0, 10, -10});
  engine::GameObject* plane = engine::GameObject::Create("plane");
  plane->transform().SetPosition({0, 0, 10});
  plane->AddComponent<BillboardPlane>()->rotated = GetParam().rotated;

  // The second position is level with the plane, so the direction is (-1, 0, 0), while the first
  // looks down a slope. One frame after the move must be enough to turn the plane.
  for (Vector3 camAt : {Vector3(0, 10, -10), Vector3(-20, 0, 10)}) {
    camObject->transform().SetPosition(camAt);
    StepFrames(1);
    const Vector3 toCamera = (camAt - plane->transform().position()).normalized();
    const engine::Transform& t = plane->transform();
    // A quarter about x brings the plane's face (its up) round to the camera;
    // a quarter about z leaves its forward on the camera.
    ExpectNear(GetParam().rotated ? t.up() : t.forward(), toCamera, 1e-4f, "facing");
  }
}

// gtest builds test names from this function's result, so case names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BillboardTest,
                         ::testing::Values(BillboardCase{"Rotated", true},
                                           BillboardCase{"NotRotated", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Three frames with one error show that the missing camera is reported once, and the identity
// rotation shows that the plane was left alone.
TEST_F(SceneWidgetsTest, BillboardWithoutACameraSaysSoAndStays) {
  engine::ConsoleCapture console;
  engine::GameObject* plane = engine::GameObject::Create("plane");
  plane->AddComponent<BillboardPlane>();
  StepFrames(3);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
  EXPECT_EQ(plane->transform().rotation(), engine::Quaternion::identity());
}

TEST_F(SceneWidgetsTest, OrthoSortIsSetOnItsOwnCamera) {
  engine::GameObject* go = engine::GameObject::Create("ui camera");
  auto* cam = go->AddComponent<engine::Camera>();
  go->AddComponent<CameraOrthoTransparencySort>();
  // The capture opens after the good camera has its component and before the bare object gets one,
  // so an error raised on adding or in the first frame is counted.
  engine::ConsoleCapture console;
  engine::GameObject::Create("no camera")->AddComponent<CameraOrthoTransparencySort>();
  StepFrames(1);
  EXPECT_EQ(cam->transparencySortMode, engine::TransparencySortMode::Orthographic);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
}

// The copy is read after a single frame each time, so a change in the source has to arrive within
// one frame.
TEST_F(SceneWidgetsTest, TextOutlineFollowsItsSourceIntoItsOwnText) {
  auto* label = engine::GameObject::Create("label")->AddComponent<engine::TextMesh2D>();
  label->SetText("1200");
  engine::GameObject* shadow = engine::GameObject::Create("shadow");
  auto* own = shadow->AddComponent<engine::TextMesh2D>();
  auto* outline = shadow->AddComponent<TextOutline>();
  outline->source = label;
  StepFrames(1);
  EXPECT_EQ(own->text(), "1200");
  label->SetText("1250");
  StepFrames(1);
  EXPECT_EQ(own->text(), "1250");
  engine::Object::Destroy(label);
  StepFrames(2);  // the source is gone: the copy keeps the last text
  EXPECT_EQ(own->text(), "1250");
}

}  // namespace
