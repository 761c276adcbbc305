/*
 * Checks the planes built from code: a scripted square, a billboard that turns to the camera, and
 * the built-in plane with a texture loaded by path. Creation needs a loaded scene, which the
 * fixture provides; the last test leaves it out to reach the failure path. The texture tests point
 * the resource root at a temporary folder and write real files there, so loading runs from disk to
 * material.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/legacy/Utility.h"
#include "foundation/utility/TWUtility.h"
#include "foundation/widgets/BillboardPlane.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::GameObject;
using engine::LogType;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Vector2;
using engine::Vector3;

class PlanesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(PlanesTest, AScriptedPlaneIsASquareFacingForwardWithItsOddTextureCorners) {
  GameObject* plane = TWUtility::CreatePlane(2.0f);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->name(), "New_Plane_Fom_Script");
  ASSERT_NE(plane->GetComponent<MeshRenderer>(), nullptr);
  const auto& mesh = plane->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, "Scripted_Plane_New_Mesh");
  // The size is the distance from the centre to each edge, so 2 gives a square with sides of 4.
  EXPECT_EQ(mesh->vertices(),
            (std::vector<Vector3>{{-2, -2, 0.01f}, {2, -2, 0.01f}, {2, 2, 0.01f}, {-2, 2, 0.01f}}));
  // The texture axes are swapped: the corner at the right of the bottom edge gets (0, 1) instead
  // of (1, 0), so u follows the height and v the width.
  EXPECT_EQ(mesh->uv, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  // Two triangles share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  ASSERT_EQ(mesh->normals.size(), 4u);
  for (const Vector3& n : mesh->normals)
    EXPECT_EQ(n, (Vector3{0, 0, 1}));
}

TEST_F(PlanesTest, ABillboardCarriesTheMaterialAndShowsItsFaceToTheCamera) {
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({3, 4, -10});

  auto material = std::make_shared<engine::Material>("Cloud");
  GameObject* billboard = TWUtility::CreateBillboardWithMaterial(material, 1.0f);
  ASSERT_NE(billboard, nullptr);
  // Moved off the camera's axes so that the billboard has to turn both sideways and upwards to
  // face it.
  billboard->transform().SetPosition({0, 1, 5});
  EXPECT_EQ(billboard->GetComponent<MeshRenderer>()->sharedMaterial(), material);
  ASSERT_NE(billboard->GetComponent<BillboardPlane>(), nullptr);
  EXPECT_FALSE(billboard->GetComponent<BillboardPlane>()->rotated);

  StepFrames(2);
  // The mesh normal is turned into world space and compared with the unit vector to the camera:
  // (3, 3, -15) divided by its length of about 15.59, or roughly (0.19, 0.19, -0.96).
  const Vector3 face = billboard->transform().TransformDirection(
      billboard->GetComponent<MeshFilter>()->sharedMesh()->normals[0]);
  const Vector3 toCamera = (Vector3{3, 4, -10} - Vector3{0, 1, 5}).normalized();
  EXPECT_NEAR(face.x, toCamera.x, 1e-4f);
  EXPECT_NEAR(face.y, toCamera.y, 1e-4f);
  EXPECT_NEAR(face.z, toCamera.z, 1e-4f);
}

// Adds a resource folder holding a real picture and a text file, so that paths can hit, miss or
// name the wrong kind of file.
class PlaneWithTextureTest : public PlanesTest {
 protected:
  void SetUp() override {
    PlanesTest::SetUp();
    engine::Resources::SetRoot(folder_.Root());
    engine::Texture sign(4, 2);
    // One coloured pixel in a corner shows later that the picture was decoded and that its rows
    // and columns kept their places.
    sign.SetPixel32(3, 1, engine::Color32{200, 10, 10, 255});
    const auto png = sign.EncodeToPNG();
    std::filesystem::create_directories(folder_.Path("Signs"));
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before a test loads it.
    std::ofstream(folder_.Path("Signs/Stop.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(folder_.Path("Signs/Notes.txt")) << "not a picture";
  }
  engine::testing::TempFolder folder_{false};
};

TEST_F(PlaneWithTextureTest, TheBuiltInPlaneShowsTheTextureOnItsOwnMaterial) {
  GameObject* plane = TWUtility::CreatePlaneWithTexture("Signs/Stop");
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->name(), "Plane");
  EXPECT_NE(plane->GetComponent<engine::MeshCollider>(), nullptr);
  const auto* renderer = plane->GetComponent<MeshRenderer>();
  const auto texture = renderer->sharedMaterial()->mainTexture();
  ASSERT_TRUE(texture);
  // The path is given without an extension, and its last part becomes the texture's name.
  EXPECT_EQ(texture->name, "Stop");
  EXPECT_EQ(texture->GetPixel32(3, 1), (engine::Color32{200, 10, 10, 255}));
  // The built-in plane lies flat, 10 by 10 units along x and z, whereas the scripted one stands
  // upright in x and y.
  const auto bounds = renderer->bounds();
  EXPECT_FLOAT_EQ(bounds.size().x, 10.0f);
  EXPECT_FLOAT_EQ(bounds.size().z, 10.0f);

  // A second plane has its own material: the first one's texture stays its own.
  GameObject* other = TWUtility::CreatePlaneWithTexture("Signs/Missing");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture());
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture);
}

TEST_F(PlaneWithTextureTest, PathsThatNameNoTextureLeaveTheTextureEmpty) {
  ConsoleCapture console;
  // A missing file, a file that is no picture and a path that climbs out of the root all end the
  // same way: the plane is still created, its texture stays empty and no error is logged.
  for (const char* path : {"Signs/Missing", "Signs/Notes", "", "../Signs/Stop"}) {
    GameObject* plane = TWSharedScripts::Utility::CreatePlaneWithTexture(path);
    ASSERT_NE(plane, nullptr) << path;
    EXPECT_FALSE(plane->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture()) << path;
  }
  EXPECT_EQ(console.Count(LogType::Error), 0);
}

// Without the fixture there is no scene. The exception is caught inside the helper and logged with
// the path and its text, so callers see a null pointer and have to check for it.
TEST(PlanesWithoutSceneTest, FailuresAreLoggedAndGiveNone) {
  ConsoleCapture console;
  EXPECT_EQ(TWUtility::CreatePlaneWithTexture("Signs/Stop"), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error,
                               "TWUtility: CreatePlaneWithTexture(Signs/Stop) - * Exception "
                               "occurred:\nthere is no scene to create the plane in*"));
  EXPECT_EQ(TWUtility::CreatePlane(1.0f), nullptr);
  EXPECT_EQ(TWUtility::CreateBillboardWithMaterial(nullptr, 1.0f), nullptr);
}

}  // namespace
