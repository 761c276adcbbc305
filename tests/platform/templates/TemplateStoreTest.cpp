/*
 * Checks the path from a JSON template to live game objects. Load reads a file below the Resources
 * root and keeps one ObjectTemplate per path, Parse does the same work on a text without a file,
 * and Instantiate builds a fresh object tree, making each component through the kind registered
 * under its type name. The fixture points the root at a temporary folder and registers a kind of
 * its own, so tests write a file first and load it afterwards. Parameterised suites cover refused
 * texts and the surface of each mesh shape.
 */
#include "platform/templates/TemplateStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/templates/ComponentFactory.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponentKinds.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VectorExpect.h"

namespace engine {
namespace {

using engine::testing::ExpectNear;

// A game component as the game would register it: it reads its settings.
class Speaker : public Component {
 public:
  std::string line;
  float loudness = 0;
};

class TemplateStoreTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    Resources::SetRoot(folder_.Root());
    // The second argument of value() is the fallback for an entry that leaves the key out, so a
    // bare Speaker entry gives an empty line and loudness 0.
    kinds_.Register("Speaker", [](GameObject& go, const TemplateComponent& e) {
      auto* s = go.AddComponent<Speaker>();
      s->line = e.settings.value("line", "");
      s->loudness = e.settings.value("loudness", 0.0f);
    });
  }
  void TearDown() override {
    // Kinds are registered process-wide, so they are put back here; otherwise a Speaker or Cloth
    // registered by one test would still be known in the next.
    kinds_.Restore();
    EngineFixture::TearDown();
  }

  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create folders, so "Obstacles" has to exist before the file is opened.
    // The stream below is a temporary that closes at the end of its statement, which means the
    // text is fully written when the caller goes on to Load.
    std::filesystem::create_directories(std::filesystem::path(folder_.Path(path)).parent_path());
    std::ofstream(folder_.Path(path + ".json")) << text;
  }

  testing::TempFolder folder_{false};
  testing::ScopedComponentKinds kinds_;
};

// One tree that exercises most of the format: a root with three components, one of them disabled,
// a Roof child with its own mesh and material, and a Lights child that starts inactive and holds
// an animation.
constexpr const char* kBus = R"({
  "template": 1, "name": "Bus", "tag": "Vehicle", "layer": 0,
  "position": [0, 0, 5], "rotation": [0, 90, 0],
  "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [1.3, 2, 11]},
                 {"type": "Speaker", "line": "mind the gap", "loudness": 0.5},
                 {"type": "AudioSource", "loop": true, "volume": 0.5, "enabled": false}],
  "children": [
    {"name": "Roof", "layer": 14, "position": [0, 2, 0],
     "mesh": {"shape": "quad", "width": 1.3, "length": 11},
     "material": {"color": [1, 0, 0]},
     "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]},
    {"name": "Lights", "active": false,
     "components": [{"type": "Animation", "clip": "Blink",
                     "clips": [{"name": "Blink", "length": 0.5, "wrap": "Loop"}]}]}]
})";

TEST_F(TemplateStoreTest, OneTemplatePerPathAcrossUnloadAndReload) {
  Write("Obstacles/Bus", kBus);
  const ObjectTemplate* first = TemplateStore::Load("Obstacles/Bus");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Bus");
  EXPECT_EQ(TemplateStore::Load("Obstacles/Bus"), first);
  EXPECT_EQ(TemplateStore::ReadCount("Obstacles/Bus"), 1) << "a loaded template is not read again";

  GameObject* before = first->Instantiate();
  // Unloading must not invalidate the pointer: a pool may hold it, so it still makes copies and a
  // later Load answers with the same address. Unload, the extra copy and the reload cost one read
  // between them, which takes the count from 1 to 2.
  TemplateStore::Unload("Obstacles/Bus");
  EXPECT_FALSE(TemplateStore::IsLoaded("Obstacles/Bus"));
  EXPECT_NE(first->Instantiate(), nullptr) << "still usable by a pool while unloaded";
  EXPECT_EQ(TemplateStore::Load("Obstacles/Bus"), first);
  EXPECT_EQ(TemplateStore::ReadCount("Obstacles/Bus"), 2);
  EXPECT_TRUE(TemplateStore::IsLoaded("Obstacles/Bus"));
  EXPECT_EQ(before->childCount(), 2u) << "earlier copies are untouched";
}

TEST_F(TemplateStoreTest, MissingOrBrokenPathAnswersNoneAndLogsOnce) {
  Write("Broken", "{\"template\": 1, ");
  Write("NotATemplate", "{\"tiles\": []}");
  // Four ways to fail: no such file, JSON cut short, valid JSON without the "template" key, and a
  // path that climbs out of the root. Each path is loaded twice under its own capture, so a count
  // of 1 shows that the second failure stays silent.
  for (const char* path : {"Nowhere/Bus", "Broken", "NotATemplate", "../Escape"}) {
    ConsoleCapture capture;
    EXPECT_EQ(TemplateStore::Load(path), nullptr) << path;
    EXPECT_EQ(TemplateStore::Load(path), nullptr) << path;
    ASSERT_EQ(capture.Count(LogType::Error), 1) << path;
    EXPECT_TRUE(capture.Contains(LogType::Error, path));
    EXPECT_FALSE(TemplateStore::IsLoaded(path));
  }
  EXPECT_EQ(TemplateStore::Instantiate(nullptr, {}, {}), nullptr);
}

TEST_F(TemplateStoreTest, CopiesAreDeepAndPlacedWhereAsked) {
  Write("Obstacles/Bus", kBus);
  const ObjectTemplate* bus = TemplateStore::Load("Obstacles/Bus");
  GameObject* a = bus->Instantiate();
  // The place and turn passed in replace those of the template, (0, 0, 5) and 90 degrees; they are
  // not added to them.
  GameObject* b = TemplateStore::Instantiate(bus, {3, 0, 40}, Quaternion::Euler(0, 180, 0));
  ExpectNear(a->transform().position(), {0, 0, 5}, 1e-5f, "default place");
  ExpectNear(b->transform().position(), {3, 0, 40}, 1e-5f, "asked place");
  ExpectNear(b->transform().eulerAngles(), {0, 180, 0}, 1e-3f, "asked turn");
  EXPECT_EQ(a->tag(), "Vehicle");

  ASSERT_EQ(a->childCount(), 2u);
  GameObject* roof = a->childAt(0);
  EXPECT_EQ(roof->name(), "Roof");
  EXPECT_EQ(roof->layer(), 14);
  ExpectNear(roof->transform().localPosition(), {0, 2, 0}, 1e-5f, "local place");
  EXPECT_FALSE(a->childAt(1)->activeSelf());

  auto* speakerA = a->GetComponent<Speaker>();
  ASSERT_NE(speakerA, nullptr);
  EXPECT_EQ(speakerA->line, "mind the gap");
  EXPECT_FLOAT_EQ(speakerA->loudness, 0.5f);
  // Copies are compared in both directions: a's fields are changed and b is read, then b's
  // material is changed and a is read.
  speakerA->line = "changed";
  a->GetComponent<BoxCollider>()->size = {9, 9, 9};
  EXPECT_EQ(b->GetComponent<Speaker>()->line, "mind the gap");
  ExpectNear(b->GetComponent<BoxCollider>()->size, {1.3f, 2, 11}, 1e-5f, "own collider");
  // Here material() gives b's roof its own copy, so a must still show the red of the template. Its
  // three numbers [1, 0, 0] are read with alpha 1.
  b->childAt(0)->GetComponent<MeshRenderer>()->material().SetColor(Color::Black());
  EXPECT_EQ(a->childAt(0)->GetComponent<MeshRenderer>()->sharedMaterial()->color(),
            (Color{1, 0, 0, 1}));

  auto* source = a->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FALSE(source->enabled());

  auto* anim = a->childAt(1)->GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->GetState("Blink"), nullptr);
  EXPECT_EQ(anim->GetState("Blink")->wrapMode(), WrapMode::Loop);
  // The clip named in the "clip" setting starts when the object becomes active, with no call to
  // play it and no frame stepped.
  a->childAt(1)->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("Blink"));
}

TEST_F(TemplateStoreTest, UnknownKindsAreLoggedOnceAndDeferredOnesQuietly) {
  kinds_.Defer("Cloth");
  Write("Thing", R"({"template": 1, "components": [{"type": "Gizmo"}, {"type": "Cloth"}]})");
  ConsoleCapture capture;
  const ObjectTemplate* thing = TemplateStore::Load("Thing");
  ASSERT_NE(thing, nullptr);
  GameObject* a = thing->Instantiate();
  thing->Instantiate();
  EXPECT_EQ(a->componentCount(), 0u);
  ASSERT_EQ(capture.Count(LogType::Warning), 1);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "Gizmo"));
  EXPECT_EQ(capture.Count(LogType::Error), 0);
  EXPECT_TRUE(ComponentFactory::IsDeferred("Cloth"));
  // Kinds are looked up at each Instantiate and not fixed at Load: the template loaded above now
  // gets its Cloth entry built. The count is 1 and not 2 because Gizmo is still unknown and
  // skipped.
  kinds_.Register("Cloth",
                  [](GameObject& go, const TemplateComponent&) { go.AddComponent<Speaker>(); });
  EXPECT_FALSE(ComponentFactory::IsDeferred("Cloth"));
  EXPECT_EQ(thing->Instantiate()->componentCount(), 1u);
}

// Values of the wrong kind are refused with a message naming what is wrong.
struct BadCase {
  const char* name;
  const char* text;
  // A piece of text the error message has to contain, so the wording around it may change freely.
  const char* says;
};

class TemplateErrorTest : public TemplateStoreTest,
                          public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorTest, RefusedWithAReason) {
  std::string error;
  // Parse works on the text alone, so these cases need no file; the reason comes back through
  // error instead of the log.
  EXPECT_EQ(TemplateStore::Parse("x", GetParam().text, error), nullptr);
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BadCase{"LayerOutOfRange", R"({"template": 1, "layer": 32})", "layer"},
        BadCase{"LayerNotWhole", R"({"template": 1, "layer": 1.5})", "layer"},
        BadCase{"PositionNotThreeNumbers", R"({"template": 1, "position": [1, 2]})", "position"},
        BadCase{"UnknownShape", R"({"template": 1, "mesh": {"shape": "torus"}})", "torus"},
        BadCase{"TriangleOutsideVertices",
                R"({"template": 1, "mesh": {"shape": "triangles", "vertices": [[0,0,0]],
                    "triangles": [0, 1, 2]}})",
                "triangle"},
        BadCase{"ComponentWithoutType", R"({"template": 1, "components": [{"size": 1}]})", "type"},
        BadCase{"ChildNotAnObject", R"({"template": 1, "children": [3]})", "object"},
        BadCase{"ColourOfText", R"({"template": 1, "material": {"color": "red"}})", "color"}),
    [](const auto& p) { return std::string(p.param.name); });

// Each shape, hit from above where its surface is: the collider and the renderer
// share the one mesh the template describes.
struct ShapeCase {
  const char* name;
  const char* mesh;
  Vector3 probe;  // a downward ray from 50 above this point
  float surface;  // the height it meets
};

class TemplateShapeTest : public TemplateStoreTest,
                          public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TemplateShapeTest, DrawnAndHitFromTheSameTriangles) {
  const ShapeCase& c = GetParam();
  std::string error;
  auto prefab = TemplateStore::Parse(
      "shape",
      std::string(R"({"template": 1, "position": [0, 0, 100], "mesh": )") + c.mesh +
          R"(, "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]})",
      error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject* go = prefab->Instantiate();
  const auto* filter = go->GetComponent<MeshFilter>();
  const auto* collider = go->GetComponent<MeshCollider>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(filter->sharedMesh().get(), collider->sharedMesh.get());
  RaycastHit hit;
  // The template stands at z = 100, so the probe is shifted by the same amount; a collider that
  // ignored its object's position would be missed. The ray starts at height 50 and reaches 100
  // down, to -50, which covers the lowest surface at -10.
  const Vector3 from = c.probe + Vector3(0, 50, 100);
  ASSERT_TRUE(Physics::Raycast(Ray(from, Vector3::down()), hit, 100));
  // The tolerance matters for the hill's foot. An even fall of 10 over 40 units would be at
  // -9.9975 for z = 19.99, off by 0.0025 and refused, so the case passes only if the hill levels
  // out towards its end.
  EXPECT_NEAR(hit.point.y, c.surface, 1e-3f);
}

// Shapes are centred on the object along their length. A box 3 high has its top at 1.5; one 2
// high, raised by 1, has it at 2. The quad is probed just inside its corner at (3, 20). The ramp
// runs from z = -3 to 3, so at 2.9 it has climbed 5.9 / 6 of 1.5, which is 1.475. The slope and
// the hill are met halfway, at 2 and -5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TemplateShapeTest,
    ::testing::Values(
        ShapeCase{"BoxTop", R"({"shape": "box", "size": [2, 3, 4]})", {0.5f, 0, 1}, 1.5f},
        ShapeCase{"BoxWithOffset",
                  R"({"shape": "box", "size": [2, 2, 2], "offset": [0, 1, 0]})",
                  {0, 0, 0},
                  2},
        ShapeCase{"QuadIsFlat", R"({"shape": "quad", "width": 6, "length": 40})", {2.9f, 0, 19}, 0},
        ShapeCase{"SlopeHalfway",
                  R"({"shape": "slope", "width": 2, "length": 10, "from": 0, "to": 4})",
                  {0, 0, 0},
                  2},
        ShapeCase{"RampNearItsLip",
                  R"({"shape": "ramp", "width": 2, "length": 6, "height": 1.5})",
                  {0, 0, 2.9f},
                  1.475f},
        ShapeCase{"HillHalfwayDown",
                  R"({"shape": "hill", "width": 6, "length": 40, "drop": 10, "segments": 8})",
                  {0, 0, 0},
                  -5},
        ShapeCase{"HillAtItsFoot",
                  R"({"shape": "hill", "width": 6, "length": 40, "drop": 10, "segments": 8})",
                  {0, 0, 19.99f},
                  -10},
        ShapeCase{"Triangles",
                  R"({"shape": "triangles", "vertices": [[-1, 1, -1], [1, 1, -1], [0, 1, 1]],
                      "triangles": [0, 1, 2]})",
                  {0, 0, 0},
                  1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
