// The queries that look only near themselves against a look at every collider in the
// order they came: the same answers, however the colliders move, change shape, come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// What a look at every collider, in the order they came, answers.
struct Everything {
  // A collider's layer is a bit in the mask: layer 2 is seen by a mask with 4 set. Triggers also
  // depend on the global query setting, read at each call as the test changes it.
  static bool Eligible(const Collider& c, int mask) {
    return (!c.isTrigger || Physics::queriesHitTriggers()) &&
           (mask & (1 << c.gameObject().layer())) != 0;
  }
  // Narrows the reach to the best distance so far as it goes through the colliders.
  static std::optional<RaycastHit> Nearest(const Ray& ray, float maxDistance, int mask) {
    std::optional<RaycastHit> best;
    for (Collider* c : Collider::Active()) {
      if (!Eligible(*c, mask))
        continue;
      // The strict comparison lets the earlier collider win when two are hit at the same distance.
      if (auto h = c->Raycast(ray, best ? best->distance : maxDistance);
          h && (!best || h->distance < best->distance))
        best = h;
    }
    return best;
  }
  static std::vector<Collider*> AllHit(const Ray& ray, float maxDistance, int mask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::Active())
      if (Eligible(*c, mask))
        if (auto h = c->Raycast(ray, maxDistance))
          hits.push_back(*h);
    // The sort must be stable: hits at equal distance keep the order of the active list, and the
    // test compares the order as well.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance;
    });
    std::vector<Collider*> out;
    for (const RaycastHit& h : hits)
      out.push_back(h.collider());
    return out;
  }
  // Compares squared distances to save the roots. The bounds are tried first because they are
  // cheap and can only rule a collider out; the closest point on the real shape decides. Touching
  // exactly at the radius counts.
  static std::vector<Collider*> Touching(Vector3 center, float radius, int mask) {
    std::vector<Collider*> out;
    for (Collider* c : Collider::Active())
      if (Eligible(*c, mask) && c->bounds().SqrDistance(center) <= radius * radius &&
          (c->ClosestPoint(center) - center).sqrMagnitude() <= radius * radius)
        out.push_back(c);
    return out;
  }
};

// The parameter is the seed of the random run.
class BroadPhaseTest : public testing::EngineFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

// Builds a random scene, then alternates changes to it with queries, each answered both by Physics
// and by the plain loop in Everything. Any stale bookkeeping after a move, resize, toggle,
// creation or destruction shows up as a difference.
TEST_P(BroadPhaseTest, AnswersAsALookAtEveryColliderWould) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(static_cast<unsigned>(GetParam()));
  const auto real = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // Gives an index from 0 to n - 1. n must not be zero, as n - 1 would wrap around to a huge
  // value.
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  // A track of boxes along z, some under moving parents, a ramp mesh and a long ground.
  std::vector<GameObject*> movers;
  // Handles rather than pointers, because the rounds destroy colliders whose entries stay in this
  // list; Get then gives null.
  std::vector<Handle<Collider>> colliders;
  for (int i = 0; i < 4; ++i) {
    movers.push_back(GameObject::Create("mover"));
    movers.back()->transform().SetPosition({0, 0, real(-50, 250)});
  }
  const auto addBox = [&] {
    // About one box in three hangs under a mover, so that it can later move without being touched
    // itself.
    GameObject* parent = pick(3) == 0 ? movers[pick(movers.size())] : nullptr;
    GameObject* go = GameObject::Create("box", parent);
    go->transform().SetPosition({real(-3, 3), real(0, 3), real(-100, 300)});
    go->transform().SetEulerAngles({0, real(0, 90), 0});
    // Layers 0 to 2 are the same three the query masks pick from.
    go->SetLayer(static_cast<int>(pick(3)));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {real(0.5f, 3), real(0.5f, 3), real(0.5f, 30)};
    box->isTrigger = pick(5) == 0;
    colliders.emplace_back(box);
  };
  for (int i = 0; i < 120; ++i)
    addBox();
  GameObject* ramp = GameObject::Create("ramp");
  ramp->transform().SetPosition({0, 0, 40});
  ramp->transform().SetEulerAngles({-20, 0, 0});
  colliders.emplace_back(ramp->AddComponent<MeshCollider>(Mesh::Quad(4, 20)));
  GameObject* ground = GameObject::Create("ground");
  // At 1000 long around z 100 it spans z from -400 to 600, beyond the -120 to 320 that query
  // origins are drawn from.
  Collider* groundCollider =
      ground->AddComponent<BoxCollider>(Vector3{0, -0.5f, 100}, Vector3{10, 1, 1000});
  colliders.emplace_back(groundCollider);

  std::vector<Collider*>
      kept;  // one buffer for every sphere query, as a frame-by-frame caller keeps
  for (int round = 0; round < 200; ++round) {
    for (int change = 0; change < 4; ++change) {
      Collider* c = colliders[pick(colliders.size())].Get();
      switch (pick(7)) {
        case 0:
          // Only the parent moves here; the colliders below it must be found in their new places
          // all the same.
          movers[pick(movers.size())]->transform().Translate({0, 0, real(-40, 40)}, Space::World);
          break;
        case 1:
          if (c != nullptr)
            c->transform().SetPosition({real(-3, 3), real(0, 3), real(-100, 300)});
          break;
        case 2:
          // The cast gives null both for a destroyed collider and for the ramp's mesh, so only
          // live boxes are resized.
          if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            box->size = {real(0.5f, 3), real(0.5f, 3), real(0.5f, 60)};
            // Writing to size is a plain field change, so the new shape has to be announced.
            box->ShapeChanged();
          }
          break;
        case 3:
          if (c != nullptr)
            c->SetEnabled(!c->enabled());
          break;
        case 4:
          // Flips the object's own flag, so a later pick of the same entry brings it back.
          if (c != nullptr)
            c->gameObject().SetActive(!c->gameObject().activeSelf());
          break;
        case 5:
          // The ground is never destroyed, which also keeps groundCollider valid. Picking it or an
          // already destroyed entry adds a new box instead, so the scene does not run empty.
          if (c != nullptr && c != groundCollider)
            Object::DestroyImmediate(&c->gameObject());
          else
            addBox();
          break;
        case 6:
          Physics::SetQueriesHitTriggers(pick(2) == 0);
          break;
      }
    }
    for (int query = 0; query < 10; ++query) {
      const Vector3 from{real(-3, 3), real(-1, 5), real(-120, 320)};
      const int mask = pick(4) == 0 ? Physics::AllLayers : 1 << pick(3);
      // Half the rays point straight down; the others run forwards or backwards along the track
      // with a slight sideways slant.
      const Vector3 direction = pick(2) == 0
                                    ? Vector3::down()
                                    : Vector3(real(-0.2f, 0.2f), 0, pick(2) == 0 ? 1.0f : -1.0f);
      // One ray in four has no limit, so it cannot be answered from a bounded stretch of the
      // scene.
      const float reach = pick(4) == 0 ? Physics::kInfinity : real(0, 80);
      const Ray ray(from, direction);

      RaycastHit hit;
      const bool found = Physics::Raycast(ray, hit, reach, mask);
      const std::optional<RaycastHit> expected = Everything::Nearest(ray, reach, mask);
      // Has to be an ASSERT: the lines below read expected whenever found is true.
      ASSERT_EQ(found, expected.has_value()) << "round " << round;
      if (found) {
        EXPECT_EQ(hit.collider(), expected->collider());
        // Compared without a tolerance; a narrowed search may skip colliders but not change a
        // distance.
        EXPECT_EQ(hit.distance, expected->distance);
      }
      std::vector<Collider*> all;
      for (const RaycastHit& h : Physics::RaycastAll(ray, reach, mask))
        all.push_back(h.collider());
      EXPECT_EQ(all, Everything::AllHit(ray, reach, mask)) << "round " << round;

      const float radius = real(0, 6);
      EXPECT_EQ(Physics::OverlapSphere(from, radius, mask),
                Everything::Touching(from, radius, mask))
          << "round " << round;
      // A kept buffer holds the last answer alone, whatever the ones before left in it.
      Physics::OverlapSphere(from, radius, kept, mask);
      EXPECT_EQ(kept, Everything::Touching(from, radius, mask)) << "round " << round;
    }
  }
  // The setting is static and would otherwise carry over into the tests that run after this one.
  Physics::SetQueriesHitTriggers(true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BroadPhaseTest, ::testing::Values(1, 2, 3));

class BroadPhaseShapeTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

// A collider's shape grown without a word is still found once a query has come near it,
// and at once after ShapeChanged.
TEST_F(BroadPhaseShapeTest, AGrownShapeIsFoundWhereItNowReaches) {
  auto* box = GameObject::Create("box")->AddComponent<BoxCollider>();
  const Ray along({0, 0, -10}, {0, 0, 1});
  // Looks down from height 5 at z 40, well away from the small box at the origin.
  const Ray far({0, 5, 40}, Vector3::down());
  EXPECT_TRUE(Physics::Raycast(along, 20.0f));
  EXPECT_FALSE(Physics::Raycast(far, 10.0f));
  // Now 100 long around the origin, the box reaches from z -50 to 50 and so lies under the second
  // ray.
  box->size = {1, 1, 100};
  box->ShapeChanged();
  EXPECT_TRUE(Physics::Raycast(far, 10.0f));
}

}  // namespace
}  // namespace engine
