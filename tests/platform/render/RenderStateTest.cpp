/*
 * Checks the state that drawing reads: materials, meshes with their bounds and normals, and the
 * line and sphere lists of Gizmos. Renderers and filters hold a shared resource until material()
 * or mesh() is called, which swaps in a private copy that the shared accessor then returns as
 * well. The gizmo lists are static and outlast a single draw call, so DrawScene and DrawPostRender
 * are tested for clearing them before they collect from the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "platform/render/Gizmos.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class RenderStateTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(RenderStateTest, OwnMaterialIsACopyMadeOnceAndASharedOneUndoesIt) {
  auto shared = std::make_shared<Material>("Road");
  shared->SetTextureOffset(Material::kMainTexture, {0.25f, 0});
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(shared);
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(shared);

  Material& own = a->material();
  EXPECT_EQ(own.name, "Road (Instance)");
  EXPECT_EQ(own.mainTextureOffset(), Vector2(0.25f, 0)) << "copied, settings and all";
  own.SetTextureOffset("_MainTex", {0, 0.5f});
  EXPECT_EQ(&a->material(), &own) << "asked again: the same copy";
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0.25f, 0));
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_EQ(a->sharedMaterial().get(), &own);

  // The renderer is given another material here, so the reference own is not read below this line.
  a->SetSharedMaterial(shared);
  EXPECT_EQ(a->material().name, "Road (Instance)");
  EXPECT_NE(&a->material(), shared.get()) << "a new copy after sharing again";

  auto* bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  // With no material to copy, material() still yields one and keeps it, as the value read back
  // through sharedMaterial() shows.
  bare->material().SetFloat("_Glow", 2);
  EXPECT_EQ(bare->sharedMaterial()->GetFloat("_Glow"), 2);
}

TEST_F(RenderStateTest, MaterialPropertiesReadNeutralUntilSet) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_MainTex"));
  // Offset zero and scale one leave texture coordinates as they are, so an unset property does not
  // shift or stretch anything.
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2::zero());
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2::one());
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_EQ(m.GetFloat("_X"), 0);
  m.SetColor(Color{1, 0, 0, 1});
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
  auto tex = std::make_shared<Texture>(2, 2);
  m.SetMainTexture(tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
}

TEST_F(RenderStateTest, FilterMeshIsItsOwnCopyAndBoundsFollowTheObject) {
  auto shared = Mesh::Box({2, 2, 2});
  GameObject* go = GameObject::Create("go");
  go->transform().SetPosition({10, 0, 0});
  go->transform().SetLocalScale({2, 1, 1});
  auto* filter = go->AddComponent<MeshFilter>(shared);
  // The renderer is given no mesh and takes it from the filter on the same object. The box is 2
  // wide and the object scales x by 2, which makes the 4 expected below.
  auto* renderer = go->AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer->bounds().center, Vector3(10, 0, 0));
  EXPECT_EQ(renderer->bounds().size(), Vector3(4, 2, 2));

  // Two vertices leave just the indices 0 and 1, while a triangle of the box needs three different
  // ones, so none survives.
  filter->mesh().SetVertices({{0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(shared->vertexCount(), 8) << "the shared mesh is untouched";
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 2);
  EXPECT_TRUE(filter->sharedMesh()->triangles().empty())
      << "triangles past the new vertices are dropped";
}

TEST_F(RenderStateTest, MeshRefusesTrianglesItCannotHold) {
  Mesh m("m");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ConsoleCapture console;
  // Three separate refusals: a count that is no multiple of three, an index equal to the vertex
  // count, and a negative index. Each logs one error.
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
  EXPECT_EQ(console.Count(LogType::Error), 3);
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
  EXPECT_EQ(m.triangleCount(), 1);
  EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
}

TEST_F(RenderStateTest, RecalculatedNormalsWeighTheFacesAVertexTouchesByArea) {
  // A big face lying in x-y and a small one standing in x-z share the edge 0-1;
  // vertex 4 belongs to no face.
  Mesh m("fold");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, -1}, {9, 9, 9}});
  ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 3, 1}));
  m.RecalculateNormals();
  ASSERT_EQ(m.normals.size(), 5u);
  // The cross products are (0, 0, 3) and (0, -1, 0), twice the areas 1.5 and 0.5, and their plain
  // sum is (0, -1, 3). Averaging unit normals instead would tilt the shared edge to 45 degrees.
  // The loose vertex has to give zero, not the NaN of dividing by a zero length.
  const Vector3 shared = Vector3(0, -1, 3).normalized();  // 3 parts +z to 1 part -y
  const Vector3 expected[] = {shared, shared, {0, 0, 1}, {0, -1, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(m.normals[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(m.normals[i].y, expected[i].y, 1e-5f) << i;
    EXPECT_NEAR(m.normals[i].z, expected[i].z, 1e-5f) << i;
  }
}

class Drawer : public Component, public GizmoDrawer {
 public:
  void OnDrawGizmos() override {
    Gizmos::SetColor(Color{0, 1, 1, 1});
    Gizmos::DrawSphere(transform().position(), 0.01f);
  }
};

TEST_F(RenderStateTest, WireCubeIsTwelveEdgesAndTheSceneDrawsActiveDrawers) {
  Gizmos::SetColor(Color{1, 1, 0, 1});
  Gizmos::DrawWireCube({0, 0, 0}, {2, 4, 6});
  ASSERT_EQ(Gizmos::Lines().size(), 12u);
  std::set<std::pair<float, float>> seen;
  for (const GizmoLine& l : Gizmos::Lines()) {
    EXPECT_EQ(l.color, (Color{1, 1, 0, 1}));
    const Vector3 d = l.to - l.from;
    // Each edge runs along one axis, the full length of the box on it.
    const int axes = (d.x != 0) + (d.y != 0) + (d.z != 0);
    EXPECT_EQ(axes, 1);
    EXPECT_TRUE(d.x == 2 || d.y == 4 || d.z == 6);
    // The sum of both ends is the same in either direction, so an edge drawn backwards counts as a
    // repeat. The y sums are -4, 0 or 4 and the z sums -6, 0 or 6; times 10, z cannot be confused
    // with y. The edge along x at y = 2, z = 3 gives (0, 64).
    seen.insert({l.from.x + l.to.x, l.from.y + l.to.y + 10 * (l.from.z + l.to.z)});
  }
  EXPECT_EQ(seen.size(), 12u) << "no edge twice";

  GameObject::Create("one")->AddComponent<Drawer>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Drawer>();
  off->SetActive(false);
  Gizmos::DrawScene();
  EXPECT_TRUE(Gizmos::Lines().empty()) << "cleared first";
  ASSERT_EQ(Gizmos::Spheres().size(), 1u);
  EXPECT_EQ(Gizmos::Spheres()[0].color, (Color{0, 1, 1, 1}));
}

// The line starts at the object's position, so its from end tells which drawer made it.
class OverView : public Component, public PostRenderDrawer {
 public:
  void OnPostRender() override { Gizmos::DrawLine(transform().position(), Vector3::zero()); }
};

TEST_F(RenderStateTest, AfterTheRenderOnlyActiveEnabledPostRenderDrawersDraw) {
  GameObject::Create("scene gizmo")->AddComponent<Drawer>();
  GameObject* first = GameObject::Create("first");
  first->transform().SetPosition({1, 0, 0});
  first->AddComponent<OverView>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<OverView>();
  off->SetActive(false);
  GameObject::Create("disabled")->AddComponent<OverView>()->SetEnabled(false);
  GameObject* second = GameObject::Create("second");
  second->transform().SetPosition({2, 0, 0});
  second->AddComponent<OverView>();
  Gizmos::DrawSphere({}, 1);
  Gizmos::DrawPostRender();
  EXPECT_TRUE(Gizmos::Spheres().empty()) << "cleared first; scene gizmos are not asked";
  ASSERT_EQ(Gizmos::Lines().size(), 2u);
  EXPECT_EQ(Gizmos::Lines()[0].from, Vector3(1, 0, 0));
  EXPECT_EQ(Gizmos::Lines()[1].from, Vector3(2, 0, 0));
  // No frame is stepped after DestroyImmediate: the very next draw must already leave the object
  // out.
  Object::DestroyImmediate(first);
  Gizmos::DrawPostRender();
  ASSERT_EQ(Gizmos::Lines().size(), 1u) << "a destroyed drawer is forgotten";
}

}  // namespace
}  // namespace engine
