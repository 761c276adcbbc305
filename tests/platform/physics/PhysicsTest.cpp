/*
 * Checks ray and sphere queries against box and mesh colliders by building small scenes, calling
 * the static Physics functions and comparing the answers with shapes worked out by hand. Single
 * tests share a fixture that starts from an empty scene, while parameterised groups run one body
 * over a table: a ray against one box, a box under differing placements, and a box whose world
 * shape was asked for before it moved. That last group has no hand-worked answers and compares the
 * moved box with a new one on the same object. Queries are made straight after a change, and a
 * frame is stepped only after Destroy.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace engine {
namespace {

// An absolute tolerance. Coordinates here stay within about 20 units, where neighbouring floats
// lie some 2e-6 apart, so it leaves room for the rounding of several chained rotations and still
// tells 4.5 from 4.49.
constexpr float kTol = 1e-4f;

using engine::testing::ExpectNear;

class PhysicsTest : public testing::EngineFixture {
 protected:
  // The base fixture is set up before the scene is loaded, and the scene starts empty so that a
  // query can only meet what the test itself has built.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }

  // Places the object first and adds the collider last. Position and rotation are set in world
  // space and scale in local space, which comes to the same here because the object has no parent.
  // Angles are in degrees, and the box measures size times scale in the world. The caller does not
  // own the pointer; tests end such objects through Object::Destroy.
  BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 euler = {},
                   Vector3 scale = Vector3::one(), Vector3 size = Vector3::one(), int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
};

// One box, one ray: where (and whether) it enters.
struct BoxRayCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  Vector3 position, euler, scale, size;
  Ray ray;
  // Inclusive: a face exactly at this distance is still hit.
  float maxDistance;
  // When false, the test stops after the Raycast check, so the distance and normal of such a row
  // are never read and are left at zero.
  bool hits;
  float distance;
  Vector3 normal;
};

class BoxRayTest : public PhysicsTest, public ::testing::WithParamInterface<BoxRayCase> {};

TEST_P(BoxRayTest, EntersWhereTheOrientedBoxIs) {
  const BoxRayCase& c = GetParam();
  Box("box", c.position, c.euler, c.scale, c.size);
  RaycastHit hit;
  // Fatal on a mismatch, so the checks below never read a hit record that a miss has left empty.
  ASSERT_EQ(Physics::Raycast(c.ray, hit, c.maxDistance), c.hits);
  if (!c.hits)
    return;
  EXPECT_NEAR(hit.distance, c.distance, kTol);
  // The expected point is derived from the ray and the expected distance, so the table need not
  // repeat it. This relies on the directions of the hitting rows having length 1.
  ExpectNear(hit.point, c.ray.GetPoint(c.distance), kTol, "point");
  ExpectNear(hit.normal, c.normal, kTol, "normal");
  ASSERT_NE(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.gameObject()->name(), "box");
}

// Also the sine and cosine of 45 degrees, so it serves as a component of slanted normals as well
// as a corner's reach.
const float kDiag = std::sqrt(0.5f);  // half the diagonal of a unit square

INSTANTIATE_TEST_SUITE_P(Cases, BoxRayTest,
                         ::testing::Values(BoxRayCase{"Straight",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0, 0}, {0, 0, 1}),
                                                      Physics::kInfinity,
                                                      true,
                                                      4.5f,
                                                      {0, 0, -1}},
                                           BoxRayCase{"FromAboveHitsTop",
                                                      {0, 0, 0},
                                                      {},
                                                      {1, 1, 1},
                                                      {2, 2, 2},
                                                      Ray({0.5f, 10, 0.5f}, {0, -1, 0}),
                                                      100,
                                                      true,
                                                      9,
                                                      {0, 1, 0}},
                                           BoxRayCase{"ScaledAndSized",
                                                      {0, 0, 10},
                                                      {},
                                                      {2, 1, 1},
                                                      {1, 1, 3},
                                                      Ray({0, 0, 0}, {0, 0, 1}),
                                                      100,
                                                      true,
                                                      8.5f,
                                                      {0, 0, -1}},
                                           BoxRayCase{"TurnedAboutYHitsTheSlantedFace",
                                                      {0, 0, 5},
                                                      {0, 45, 0},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0.2f, 0, 0}, {0, 0, 1}),
                                                      100,
                                                      true,
                                                      5 - kDiag + 0.2f,
                                                      {kDiag, 0, -kDiag}},
                                           BoxRayCase{"UnturnedLongBoxIsHitBesideItsCentre",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {2, 0.2f, 0.2f},
                                                      Ray({0.8f, 0, 0}, {0, 0, 1}),
                                                      100,
                                                      true,
                                                      4.9f,
                                                      {0, 0, -1}},
                                           BoxRayCase{"TurnedLongBoxIsMissedThere",
                                                      {0, 0, 5},
                                                      {0, 90, 0},
                                                      {1, 1, 1},
                                                      {2, 0.2f, 0.2f},
                                                      Ray({0.8f, 0, 0}, {0, 0, 1}),
                                                      100,
                                                      false,
                                                      0,
                                                      {}},
                                           BoxRayCase{"ExactlyAtMaxDistanceHits",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0, 0}, {0, 0, 1}),
                                                      4.5f,
                                                      true,
                                                      4.5f,
                                                      {0, 0, -1}},
                                           BoxRayCase{"JustShortOfItMisses",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0, 0}, {0, 0, 1}),
                                                      4.49f,
                                                      false,
                                                      0,
                                                      {}},
                                           BoxRayCase{"BehindTheRayMisses",
                                                      {0, 0, -5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0, 0}, {0, 0, 1}),
                                                      100,
                                                      false,
                                                      0,
                                                      {}},
                                           BoxRayCase{"StartingInsideMisses",
                                                      {0, 0, 0},
                                                      {},
                                                      {1, 1, 1},
                                                      {4, 4, 4},
                                                      Ray({0, 0, 0}, {1, 0, 0}),
                                                      100,
                                                      false,
                                                      0,
                                                      {}},
                                           BoxRayCase{"ParallelOutsideTheSlabMisses",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0.6f, 0}, {0, 0, 1}),
                                                      100,
                                                      false,
                                                      0,
                                                      {}},
                                           BoxRayCase{"ZeroDirectionMisses",
                                                      {0, 0, 5},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 1, 1},
                                                      Ray({0, 0, 0}, {0, 0, 0}),
                                                      100,
                                                      false,
                                                      0,
                                                      {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Three boxes stand in line on one ray, so the name of the nearest hit tells which of them a mask,
// a flag or an active state has hidden.
TEST_F(PhysicsTest, NearestHitAcrossLayersTriggersAndActiveState) {
  BoxCollider* near = Box("near", {0, 0, 2}, {}, {1, 1, 1}, {1, 1, 1}, 13);
  BoxCollider* mid = Box("mid", {0, 0, 4}, {}, {1, 1, 1}, {1, 1, 1}, 14);
  Box("far", {0, 0, 6}, {}, {1, 1, 1}, {1, 1, 1}, 14);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  // A dash stands for a miss, so hits and misses can be compared in the same way. Bit n of the
  // mask lets layer n through.
  auto nearestName = [&](int mask) {
    RaycastHit hit;
    return Physics::Raycast(ray, hit, 100, mask) ? hit.gameObject()->name() : std::string("-");
  };

  EXPECT_EQ(nearestName(Physics::AllLayers), "near");
  // Without layer 13 the front box no longer blocks the ray, and the nearer of the two boxes on
  // layer 14 answers. Layer 15 holds nothing.
  EXPECT_EQ(nearestName(1 << 14), "mid");
  EXPECT_EQ(nearestName(1 << 15), "-");

  // Triggers are hit by default, so turning the front box into one changes nothing until the
  // setting below is switched off.
  near->isTrigger = true;
  EXPECT_EQ(nearestName(Physics::AllLayers), "near");
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(nearestName(Physics::AllLayers), "mid");
  // The setting belongs to Physics as a whole, not to a collider, so it is put back before the
  // following steps, which are about other ways of hiding.
  Physics::SetQueriesHitTriggers(true);

  // Two different ways to hide a box: the first has only its collider disabled, the second has its
  // whole object inactive. Both must be passed over for the last box to answer.
  near->SetEnabled(false);
  mid->gameObject().SetActive(false);
  EXPECT_EQ(nearestName(Physics::AllLayers), "far");
  mid->gameObject().SetActive(true);
  EXPECT_EQ(nearestName(Physics::AllLayers), "mid");

  Object::Destroy(&mid->gameObject());
  // The query is made only after a frame has passed, so the test does not settle what a ray sees
  // between Destroy and the end of that frame.
  StepFrames(1);
  EXPECT_EQ(nearestName(Physics::AllLayers), "far");
}

// The same box and ray are used twice, and only the mask differs: the default one leaves this
// layer out, while AllLayers asks for it outright.
TEST_F(PhysicsTest, IgnoreRaycastLayerIsLeftOutByDefault) {
  Box("ignored", {0, 0, 2}, {}, {1, 1, 1}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  EXPECT_FALSE(Physics::Raycast(ray, 100));
  EXPECT_TRUE(Physics::Raycast(ray, 100, Physics::AllLayers));
}

TEST_F(PhysicsTest, RaycastAllIsNearestFirstAndStopsAtTheDistance) {
  // Made out of order on purpose: if hits came back in order of creation, the names would read c,
  // a, b.
  Box("c", {0, 0, 6});
  Box("a", {0, 0, 2});
  Box("b", {0, 0, 4});
  // Its near face lies at 19.5, past the limit of 10. The next box spans x from 4.5 to 5.5, so the
  // ray along x = 0 passes beside it.
  Box("beyond", {0, 0, 20});
  Box("aside", {5, 0, 4});
  const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 10);
  std::vector<std::string> names;
  for (const auto& h : hits)
    names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // The second hit is the box at z = 4, whose near face lies at 4 - 0.5.
  EXPECT_NEAR(hits[1].distance, 3.5f, kTol);
}

// A hit record may be kept longer than the collider it names, and must then answer null and not a
// dangling pointer. Only the collider is destroyed here, not its object, yet the object and
// transform are null too: a hit reaches them by way of its collider.
TEST_F(PhysicsTest, HitsOutliveTheirColliderAsNull) {
  BoxCollider* box = Box("box", {0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  Object::Destroy(box);
  StepFrames(1);
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(PhysicsTest, MeshIsHitFromEitherSideAtTheNearestTriangle) {
  // A ramp: a quad tilted up 45 degrees, under a parent that moves and scales it.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({0, 0, 10});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* ramp = GameObject::Create("ramp", parent);
  ramp->transform().SetLocalEulerAngles({-45, 0, 0});
  // The quad is 2 by 2 in its own space. The parent's scale doubles it, and the parent's position
  // puts its centre at z = 10.
  auto* mesh = ramp->AddComponent<MeshCollider>(Mesh::Quad(2, 2));

  // From the front the ray meets the tilted plane at z = 10 (the pivot line).
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
  // The ray runs through the quad's centre, about which it is tilted, so the tilt does not change
  // the distance of 10. The ray from z = 20 comes to the same 10 from the other side.
  EXPECT_NEAR(hit.distance, 10, kTol);
  EXPECT_LT(hit.normal.z, 0) << "faces the ray";
  // Only asks that some triangle is named, since the ray goes through the middle of the quad,
  // where its triangles may meet.
  EXPECT_GE(hit.triangleIndex, 0);
  // From behind as well, the normal again facing the ray.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 20}, {0, 0, -1}), hit, 100));
  EXPECT_NEAR(hit.distance, 10, kTol);
  EXPECT_GT(hit.normal.z, 0);
  // The quad is 4 units across after the scale: 2.1 to the side misses.
  EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 0, 0}, {0, 0, 1}), 100));

  // The tilt is about x, so the width stays 2 * 2 = 4, while the 4 units of length rise by 4 *
  // 0.7071, about 2.83.
  const Bounds b = mesh->bounds();
  EXPECT_NEAR(b.size().x, 4, kTol);
  EXPECT_NEAR(b.size().y, 4 * kDiag, kTol);

  // A collider without a mesh is allowed: it stays on its object and is simply not hit.
  mesh->sharedMesh = nullptr;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100));
}

TEST_F(PhysicsTest, OverlapSphereTouchesTurnedBoxesAndMeshes) {
  Box("turned", {0, 0, 0}, {0, 45, 0});  // corner reaches x = 0.707
  Box("flat", {10, 0, 0});               // face at x = 9.5
  GameObject* floor = GameObject::Create("floor");
  floor->transform().SetPosition({0, -3, 0});
  floor->AddComponent<MeshCollider>(Mesh::Quad(10, 10));

  // Turns colliders into names so that a failure prints something readable. The expected lists
  // hold one name at most, so the order of the results plays no part.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs)
      out.push_back(c->gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  // The sphere reaches back to x = 1.2 - 0.5 = 0.7, just inside the corner at 0.7071. An unturned
  // box would end at 0.5 and be missed. From 1.3 the sphere reaches only 0.8, which is clear of
  // the corner.
  EXPECT_EQ(names(Physics::OverlapSphere({1.2f, 0, 0}, 0.5f)), Names{"turned"});
  EXPECT_EQ(names(Physics::OverlapSphere({1.3f, 0, 0}, 0.5f)), Names{});
  // 9 + 0.5 lands exactly on the face at 9.5, so the comparison has to include equality.
  EXPECT_EQ(names(Physics::OverlapSphere({9, 0, 0}, 0.5f)), Names{"flat"}) << "touching counts";
  EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 0.1f)), Names{"flat"}) << "inside counts";
  // The floor lies 1 unit below the centre, exactly the radius, so touching counts for meshes as
  // well. The next line asks again with a mask of layer 5 alone and finds nothing.
  EXPECT_EQ(names(Physics::OverlapSphere({3, -2, 3}, 1.0f)), Names{"floor"});
  EXPECT_EQ(names(Physics::OverlapSphere({3, -2, 3}, 1.0f, 1 << 5)), Names{});
  // The centre lies inside the turned box, so it is the negative radius alone that makes the
  // answer empty.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, -1.0f)), Names{});
  // Holds one collider when the second call starts. A call that gave up on the bad radius without
  // clearing the buffer would leave that stale entry behind.
  std::vector<Collider*> kept;
  Physics::OverlapSphere({1.2f, 0, 0}, 0.5f, kept);
  EXPECT_EQ(names(kept), Names{"turned"});
  Physics::OverlapSphere({0, 0, 0}, -1.0f, kept);
  EXPECT_EQ(names(kept), Names{}) << "a bad radius leaves the kept buffer empty too";
}

TEST_F(PhysicsTest, TurnedBoxBoundsHoldEveryCorner) {
  BoxCollider* box = Box("box", {1, 2, 3}, {0, 45, 0}, {1, 2, 1});
  const Bounds b = box->bounds();
  ExpectNear(b.center, {1, 2, 3}, kTol, "centre");
  ExpectNear(b.extents, {kDiag, 1, kDiag}, kTol, "extents");
}

// What the run relies on, checked for a box that is turned and scaled through its parent as
// well as its own transform: the guarantees must not hold only for plain boxes.
struct PlacedBoxCase {
  const char* name;
  // Both rotations are applied in world space and both scales in local space, so the child's scale
  // is multiplied by its parent's.
  Vector3 parentEuler, parentScale, euler, scale;
};

class PlacedBoxTest : public PhysicsTest, public ::testing::WithParamInterface<PlacedBoxCase> {
 protected:
  // A unit box at (0, 0, 10) under a parent at the origin.
  BoxCollider* PlacedBox() {
    // The parent is placed before the child, and the child is then put at a world position, so its
    // centre comes out the same in each row. Under a parent scaled by 2, for instance, its local
    // offset is only 5 long.
    const PlacedBoxCase& c = GetParam();
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetEulerAngles(c.parentEuler);
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* child = GameObject::Create("box", parent);
    child->transform().SetPosition({0, 0, 10});
    child->transform().SetEulerAngles(c.euler);
    child->transform().SetLocalScale(c.scale);
    return child->AddComponent<BoxCollider>();
  }
  // Repeats the position that PlacedBox gives the child; the two have to be changed together.
  static Vector3 Centre() { return {0, 0, 10}; }
};

TEST_P(PlacedBoxTest, RayFromInsideMissesButOneFromOutsideHits) {
  BoxCollider* box = PlacedBox();
  Bounds b = box->bounds();
  // The entry point lies on the surface itself, where rounding could put it just outside the exact
  // bounds, so they are widened a little.
  b.Expand(2 * kTol);
  for (Vector3 dir : {Vector3::forward(), Vector3::up(), Vector3::right(), -Vector3::forward()}) {
    EXPECT_FALSE(Physics::Raycast(Ray(Centre(), dir), 100)) << "from the centre";
    RaycastHit hit;
    // The length of the extents is the distance from the centre to a corner of the bounds, so one
    // unit more is outside in whichever direction. For the plain box that is about 0.866 + 1 =
    // 1.866 from the centre, and the ray enters after about 1.366.
    const Vector3 outside = Centre() - dir * (b.extents.magnitude() + 1);
    ASSERT_TRUE(Physics::Raycast(Ray(outside, dir), hit, 100));
    EXPECT_TRUE(b.Contains(hit.point)) << "the entry lies within the world bounds";
    EXPECT_GT(hit.distance, 0);
  }
}

TEST_P(PlacedBoxTest, BoundsHoldEveryCornerAndContainTheCentre) {
  BoxCollider* box = PlacedBox();
  const BoxCollider::WorldBox wb = box->worldBox();
  Bounds b = box->bounds();
  b.Expand(2 * kTol);
  EXPECT_TRUE(b.Contains(Centre()));
  for (int corner = 0; corner < 8; ++corner) {
    // Each of the three bits picks a side on one axis: corner 5, binary 101, gives (1, -1, 1).
    const Vector3 local((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f,
                        (corner & 4) ? 1.f : -1.f);
    // Scaled by the half extents first, while still on the box's own axes, then turned and moved.
    // Turning first would stretch the corner along the world's axes.
    const Vector3 p = wb.center + wb.rotation * Vector3::Scale(local, wb.halfExtents);
    EXPECT_TRUE(b.Contains(p)) << "corner " << corner;
  }
  const Bounds tight = box->bounds();
  EXPECT_FALSE(tight.Contains(tight.max() + Vector3::one() * 0.01f));
}

// Moving a transform must count for the very next query, with no call needed to bring the physics
// up to date.
TEST_P(PlacedBoxTest, QueriesSeeTheTransformAsItStandsNow) {
  BoxCollider* box = PlacedBox();
  const Ray along({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(Physics::Raycast(along, 100));
  // The largest placement reaches less than 2 units from its centre, so 20 to the side clears the
  // old place completely. Asking at both places catches a box that is still found where it was,
  // and one that is lost.
  box->transform().SetPosition({20, 0, 10});  // no frame in between
  EXPECT_FALSE(Physics::Raycast(along, 100));
  EXPECT_EQ(Physics::OverlapSphere(Centre(), 0.1f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 10}, 0.1f).size(), 1u);
}

TEST_P(PlacedBoxTest, InactiveAndDisabledAreInvisibleToEveryQuery) {
  BoxCollider* box = PlacedBox();
  const Ray along({0, 0, 0}, {0, 0, 1});
  // The entries stand for Raycast, RaycastAll and OverlapSphere, in that order, so a failure shows
  // which query still sees the box.
  auto seen = [&] {
    return std::vector<bool>{Physics::Raycast(along, 100, Physics::AllLayers),
                             !Physics::RaycastAll(along, 100, Physics::AllLayers).empty(),
                             !Physics::OverlapSphere(Centre(), 0.2f).empty()};
  };
  const std::vector<bool> all{true, true, true}, none{false, false, false};
  EXPECT_EQ(seen(), all);
  box->SetEnabled(false);
  EXPECT_EQ(seen(), none) << "disabled";
  box->SetEnabled(true);
  // The box's own object is left alone here, so the queries have to take the state of the objects
  // above it into account.
  box->transform().parent()->gameObject().SetActive(false);
  EXPECT_EQ(seen(), none) << "parent inactive";
  box->transform().parent()->gameObject().SetActive(true);
  // Showing the parent again must bring the box back for each query, so a hidden collider may not
  // be dropped for good.
  EXPECT_EQ(seen(), all);
}

// The plain row is the control. The mirrored row has a negative scale on the parent and another on
// the child: half sizes taken with their sign, such as 0.5 * -2 = -1, would turn the bounds inside
// out.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacedBoxTest,
    ::testing::Values(
        PlacedBoxCase{"Plain", {}, {1, 1, 1}, {}, {1, 1, 1}},
        PlacedBoxCase{"TurnedAndStretched", {}, {1, 1, 1}, {30, 45, 10}, {3, 0.5f, 2}},
        PlacedBoxCase{"UnderATurnedScaledParent", {0, 90, 0}, {2, 2, 2}, {0, 20, 0}, {1, 1, 1}},
        PlacedBoxCase{"MirroredScale", {}, {-1, 1, 1}, {0, 0, 15}, {1, -2, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// Boxes keep their world shape between queries; every way a placement can change must be
// seen, on the box's own transform and on the ones above it.
struct MoveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing. Whatever a move
  // touches has to come in as an argument.
  void (*move)(Transform& grandparent, Transform& parent, Transform& self, BoxCollider& box,
               Transform& elsewhere);
};

class KeptPlacementTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// Asks for the shape once so that it is kept, makes one move, then compares the kept shape with
// that of a new box on the same object. A kept shape that missed the move would still describe the
// old placement.
TEST_P(KeptPlacementTest, AKeptWorldBoxFollowsTheMove) {
  GameObject* grandparent = GameObject::Create("grandparent");
  GameObject* parent = GameObject::Create("parent", grandparent);
  GameObject* self = GameObject::Create("box", parent);
  GameObject* elsewhere = GameObject::Create("elsewhere");
  // An offset at the top, a turn in the middle and a long arm of 10 at the bottom, so that a
  // change at any level shifts the box by far more than the tolerance.
  grandparent->transform().SetPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 30, 0});
  self->transform().SetLocalPosition({0, 0, 10});
  elsewhere->transform().SetPosition({-5, 0, 0});
  elsewhere->transform().SetEulerAngles({0, 0, 40});
  auto* kept = self->AddComponent<BoxCollider>();
  // Three different sides, so that mixed-up axes show in the half extents.
  kept->size = {1, 2, 3};
  (void)kept->bounds();  // worked out and kept
  GetParam().move(grandparent->transform(), parent->transform(), self->transform(), *kept,
                  elsewhere->transform());
  // A box made now works its shape out afresh.
  auto* fresh = self->AddComponent<BoxCollider>();
  // Both boxes share one transform, so their own centre and size are the only other inputs. They
  // are copied after the move, because one row of the table changes them.
  fresh->center = kept->center;
  fresh->size = kept->size;
  const BoxCollider::WorldBox a = kept->worldBox(), b = fresh->worldBox();
  ExpectNear(a.center, b.center, kTol, "centre");
  ExpectNear(a.halfExtents, b.halfExtents, kTol, "half extents");
  // A quaternion and its negative stand for the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a.rotation, b.rotation)), 1.0f, kTol);
  ExpectNear(kept->bounds().center, fresh->bounds().center, kTol, "bounds");
  ExpectNear(kept->bounds().extents, fresh->bounds().extents, kTol, "bounds");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, KeptPlacementTest,
    ::testing::Values(
        MoveCase{"GrandparentLocalPosition",
                 [](Transform& g, Transform&, Transform&, BoxCollider&, Transform&) {
                   g.SetLocalPosition({4, 0, 0});
                 }},
        MoveCase{"GrandparentLocalScale",
                 [](Transform& g, Transform&, Transform&, BoxCollider&, Transform&) {
                   // Uneven scale above a parent turned by 30 degrees skews the axes, which a box
                   // cannot follow exactly. That does no harm here, as the two boxes only have to
                   // agree with each other.
                   g.SetLocalScale({2, 1, 3});
                 }},
        MoveCase{"ParentLocalRotation",
                 [](Transform&, Transform& p, Transform&, BoxCollider&, Transform&) {
                   p.SetLocalRotation(Quaternion::Euler({10, 0, 0}));
                 }},
        MoveCase{"ParentLocalEuler",
                 [](Transform&, Transform& p, Transform&, BoxCollider&, Transform&) {
                   p.SetLocalEulerAngles({0, 90, 0});
                 }},
        MoveCase{"ParentWorldRotation",
                 [](Transform&, Transform& p, Transform&, BoxCollider&, Transform&) {
                   p.SetRotation(Quaternion::Euler({0, 0, 20}));
                 }},
        MoveCase{"ParentRotateSelf",
                 [](Transform&, Transform& p, Transform&, BoxCollider&, Transform&) {
                   p.Rotate({0, 15, 0});
                 }},
        MoveCase{"ParentRotateWorld",
                 [](Transform&, Transform& p, Transform&, BoxCollider&, Transform&) {
                   p.Rotate({15, 0, 0}, Space::World);
                 }},
        MoveCase{"SelfWorldPosition",
                 [](Transform&, Transform&, Transform& own, BoxCollider&, Transform&) {
                   own.SetPosition({0, 5, 0});
                 }},
        MoveCase{"SelfTranslate",
                 [](Transform&, Transform&, Transform& own, BoxCollider&, Transform&) {
                   own.Translate({1, 0, 0});
                 }},
        MoveCase{"SelfLookAt",
                 [](Transform&, Transform&, Transform& own, BoxCollider&, Transform&) {
                   own.LookAt({10, 10, 10});
                 }},
        MoveCase{"SelfReparentedKeepingTheWorld",
                 [](Transform&, Transform&, Transform& own, BoxCollider&, Transform& e) {
                   // The change of parent leaves the box where it is in the world. Moving the new
                   // parent from x = -5 to 7 must then carry it 12 units along, which shows that
                   // the new chain is followed and not the old one.
                   own.SetParent(&e);
                   e.SetPosition({7, 0, 0});
                 }},
        MoveCase{"SelfReparentedKeepingTheLocal",
                 [](Transform&, Transform&, Transform& own, BoxCollider&, Transform& e) {
                   // Keeps the local offset of (0, 0, 10), so the box jumps to (-5, 0, 10) and
                   // takes over the new parent's turn of 40 degrees about z.
                   own.SetParent(&e, false);
                 }},
        MoveCase{"ParentMadeARoot", [](Transform&, Transform& p, Transform&, BoxCollider&,
                                       Transform&) { p.SetParent(nullptr, false); }},
        MoveCase{"CentreAndSize",
                 [](Transform&, Transform&, Transform&, BoxCollider& b, Transform&) {
                   // No transform changes in this row, so a kept shape that is checked against
                   // transforms alone would go stale.
                   b.center = {0, 1, 0};
                   b.size = {4, 4, 4};
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, MissResetsTheHitRecord) {
  Box("box", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  // Makes sure that the record is filled, so that the miss below has something to clear.
  ASSERT_NE(hit.collider(), nullptr);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
  // The tolerance is 0 because a reset record holds exact zeros, not the result of a calculation.
  ExpectNear(hit.point, Vector3::zero(), 0, "point");
  ExpectNear(hit.normal, Vector3::zero(), 0, "normal");
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.collider(), nullptr);
  // Triangles are counted from 0, so -1 marks that there is none.
  EXPECT_EQ(hit.triangleIndex, -1);
}

TEST_F(PhysicsTest, TurnedScaledMeshIsHitWhereItStandsAndHiddenWithItsObject) {
  // A ramp rising 2 over 4 along z, turned to face +x and doubled in size.
  auto ramp = std::make_shared<Mesh>("ramp");
  ramp->SetVertices({{-1, 0, -2}, {1, 0, -2}, {1, 2, 2}, {-1, 2, 2}});
  // Two triangles that share the diagonal from corner 0 to corner 2.
  ramp->SetTriangles({0, 2, 1, 0, 3, 2});
  GameObject* go = GameObject::Create("ramp");
  go->transform().SetPosition({10, 0, 0});
  go->transform().SetEulerAngles({0, 90, 0});
  go->transform().SetLocalScale({2, 2, 2});
  auto* collider = go->AddComponent<MeshCollider>(ramp);

  RaycastHit hit;
  // Turned to +x, the ramp's top edge (local z = 2) lies at world x = 14, 4 high.
  ASSERT_TRUE(Physics::Raycast(Ray({13.9f, 10, 0}, {0, -1, 0}), hit, 100));
  // The ramp climbs 1 for every 2 along, and scaling evenly keeps that slope. At x = 13.9, 0.1
  // short of the top edge, its height is 4 - 0.05 = 3.95.
  EXPECT_NEAR(hit.point.y, 3.95f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Ray({14.1f, 10, 0}, {0, -1, 0}), 100));
  const Bounds b = collider->bounds();
  EXPECT_TRUE(b.Contains({10, 2, 0}));
  // Turned, the ramp's width of 2 * 2 lies along z and ends at 2. Had the turn been left out, its
  // length would reach z = 4 and hold this point.
  EXPECT_FALSE(b.Contains({10, 2, 2.1f}));
  go->SetActive(false);
  // The same ray that hit above, so only the inactive object can explain the miss.
  EXPECT_FALSE(Physics::Raycast(Ray({13.9f, 10, 0}, {0, -1, 0}), hit, 100));
}

}  // namespace
}  // namespace engine
