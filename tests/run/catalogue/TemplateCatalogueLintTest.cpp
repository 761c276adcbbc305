// The shipped template catalogue checked against the rules the run's collision and
// movement code relies on, so that an edit of the data cannot silently break a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/device/Device.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/templates/ComponentFactory.h"
#include "platform/templates/TemplateStore.h"
#include "run/environment/KVREnvironmentSet.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/track/TrackTemplates.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "shared/progress/CharacterData.h"
#include "tests/run/track/LevelLintRoutes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponentKinds.h"

namespace {

using engine::Bounds;
using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

// The layers and masks the player's probes use.
constexpr int kBreakable = 13, kWalkable = 14, kSlidable = 15, kSpring = 16, kRamp = 17,
              kGrindSide = 18, kGrind = 19;
// A negative mask is the complement of the layers it skips: -418305 is ~418304, which clears bits
// 9, 13, 14, 17 and 18. Breakable, walkable, ramp and grind-side colliders therefore do not stop
// this ray, while slidable, spring and grind ones do.
constexpr int kForwardMask = -418305;
// This is ~516608, which clears bits 15 and 16 as well, so slidable and spring colliders that stop
// the forward ray let this one through.
constexpr int kSlidingMask = -516609;
constexpr int kWalkableMask = 1 << kWalkable;
// Height of the forward ray above the road. A collider has to reach down to it to be hit, hence
// the checks of min().y below.
constexpr float kProbeHeight = 0.1f;

// Game components named in the catalogue, as the run registers them by type name.
const char* const kGameComponents[] = {
    "ObstacleOverride", "KDBreakableObject",          "LetterMaterial",   "JetpackParticles",
    "HelmetController", "HelmetControllerFootballer", "JetpackController"};

// Stands in for a game component, keeping what its entry said.
class Stub : public engine::Component {
 public:
  // The name the kind was registered under, needed because every stubbed kind yields this same
  // class.
  std::string type;
  nlohmann::json settings;
};

// Searches inactive children too, so parts that are switched off in a template are still found.
// Returns the first match, or null when the template has no such entry.
Stub* StubOf(const GameObject& go, const std::string& type) {
  for (Stub* s : go.GetComponentsInChildren<Stub>(true))
    if (s->type == type)
      return s;
  return nullptr;
}

// The callback returns false once a match is found, to end the walk. The null check keeps the
// first match should further objects still be visited.
GameObject* Descendant(GameObject& root, const std::string& name) {
  GameObject* found = nullptr;
  root.Visit([&](GameObject& g) {
    if (g.name() == name && found == nullptr)
      found = &g;
    return found == nullptr;
  });
  return found;
}

// Loads templates into an empty scene with the game components replaced by stubs, so that their
// settings can be read without running the game. Any warning or error logged while a test runs
// fails that test in TearDown, even if its own checks pass.
class CatalogueLintTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    std::vector<std::string> stubbed(std::begin(kGameComponents), std::end(kGameComponents));
    // The sounds are shipped beside the templates by the audio side; until they are,
    // sources are checked by the clip they name.
    soundsShipped_ = std::filesystem::is_directory(engine::Resources::Root() + "/Sounds");
    if (!soundsShipped_)
      stubbed.push_back("AudioSource");
    for (const std::string& type : stubbed) {
      // The type is captured by value because the function runs later, when a template with such
      // an entry is used, and by then the local list is gone.
      kinds_.Register(type, [type](GameObject& go, const auto& entry) {
        auto* s = go.AddComponent<Stub>();
        s->type = type;
        s->settings = entry.settings;
      });
    }
    // Starts after the set-up, so that only what the test itself causes to be logged is counted.
    capture_.emplace();
  }
  // The counts are read while the capture still exists. The real component kinds are put back
  // before the base fixture goes down, so the stubs do not leak into other tests.
  void TearDown() override {
    EXPECT_EQ(capture_->Count(engine::LogType::Warning), 0) << "unknown kinds or textures";
    EXPECT_EQ(capture_->Count(engine::LogType::Error), 0) << "templates that do not load";
    capture_.reset();
    kinds_.Restore();
    EngineFixture::TearDown();
  }

  // A copy of the template at the path, at the origin; fails the test when missing.
  GameObject* Make(const std::string& path) {
    // A missing template is reported with EXPECT, since gtest's ASSERT macros need a function that
    // returns void. The null result lets the caller stop with its own ASSERT.
    const engine::ObjectTemplate* t = engine::TemplateStore::Load(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->Instantiate({}, {}) : nullptr;
  }

  static std::vector<Collider*> Colliders(GameObject& go) {
    return go.GetComponentsInChildren<Collider>(true);
  }
  // The list must not be empty, because its first element seeds the box. Starting from a default
  // box instead could draw the origin into the result.
  static Bounds Union(const std::vector<Collider*>& cs) {
    Bounds b = cs.front()->bounds();
    for (Collider* c : cs)
      b.Encapsulate(c->bounds());
    return b;
  }

  // Whether the object plays the sound at the path.
  bool HasSound(GameObject& go, const std::string& path) const {
    // With the sounds shipped, a real source only has to hold a clip, and its path is not
    // compared. Without them, the stub's "clip" setting must equal the path.
    if (auto* source = go.GetComponent<engine::AudioSource>())
      return source->clip() != nullptr && soundsShipped_;
    Stub* stub = StubOf(go, "AudioSource");
    return stub != nullptr && stub->settings.value("clip", "") == path;
  }

  // Optional, so that the capture can begin late in SetUp and end early in TearDown instead of
  // sharing the fixture's lifetime.
  std::optional<engine::ConsoleCapture> capture_;
  // Holds the stub registrations until Restore() is called.
  engine::testing::ScopedComponentKinds kinds_;
  bool soundsShipped_ = false;
};

// ---- obstacles ------------------------------------------------------------------------

std::string FieldName(const engine::ObjectTemplate* VellDashObstacles::*member) {
  // Compares pointers to members, which leads from a template slot back to the name it is loaded
  // under. The tests use that name as the last part of the path.
  for (const auto& f : VellDashObstacles::kFields)
    if (f.member == member)
      return f.name;
  return "";
}

TEST_F(CatalogueLintTest, LevelLintFootprintsAndObstacleKindsAreTheSameSet) {
  std::set<std::string> kinds;
  // ShapeOf is asked with the enum's exact name. Case matters, which is why "Bus" among the strays
  // below must find nothing.
  for (const auto& e : EnumNames<KDObstacleType>::kEntries) {
    kinds.insert(std::string(e.name));
    EXPECT_NE(levellint::ShapeOf(std::string(e.name)), nullptr) << e.name << " has no footprint";
  }
  // And the footprint table names no kind the run lacks.
  for (const char* stray : {"Bus", "BUS_MAXI", ""})
    EXPECT_EQ(levellint::ShapeOf(stray), nullptr) << stray;
  // Pins the number of kinds, so adding one to the enum means updating this test as well. Two
  // entries with the same name would shrink the set and fail here too.
  EXPECT_EQ(kinds.size(), 45u);
}

struct KindCase {
  KDObstacleType kind;
};

class ObstacleLintTest : public CatalogueLintTest,
                         public ::testing::WithParamInterface<KindCase> {};

// Runs once per kind and loops over the templates that the kind can be spawned from. Each one
// first passes the checks common to all obstacles, on colliders, length and override settings, and
// then those of its footprint. Ramps and spring platforms have an extra check after the switch.
TEST_P(ObstacleLintTest, EveryTemplateOfTheKindFitsItsFootprint) {
  const KDObstacleType kind = GetParam().kind;
  const std::string name(*NameOf(kind));
  const levellint::ObstacleShape* shape = levellint::ShapeOf(name);
  ASSERT_NE(shape, nullptr);
  const auto templates = VellDashObstacles::TemplatesOf(kind);
  ASSERT_GT(templates.count, 0u);
  for (std::size_t i = 0; i < templates.count; ++i) {
    const std::string field = FieldName(templates.members[i]);
    SCOPED_TRACE(name + " from " + field);
    GameObject* go = Make("Obstacles/" + field);
    ASSERT_NE(go, nullptr);
    // Colliders tagged as harmless do not count towards the footprint, and a template made up of
    // nothing else fails.
    std::vector<Collider*> solid;
    for (Collider* c : Colliders(*go))
      if (!c->CompareTag("HarmlessObstacle"))
        solid.push_back(c);
    ASSERT_FALSE(solid.empty());
    // A crash reads the collider's parent as the obstacle: on the root itself, the parent
    // would be the pool's container.
    for (Collider* c : Colliders(*go))
      EXPECT_EQ(c->transform().parent(), &go->transform()) << c->gameObject().name();
    const Bounds all = Union(solid);
    // Length runs along z, the direction of travel, and is taken over all solid colliders
    // together. A footprint of length 5, for example, accepts anything from 4.7 to 5.3.
    EXPECT_NEAR(all.size().z, shape->length, 0.3) << "length against the level lint's footprint";

    if (Stub* o = StubOf(*go, "ObstacleOverride")) {
      KDObstacleDefinition::AnimationType anim{};
      KDObstacleDefinition::HitSound hitSound{};
      KDObstacleDefinition::IdleSound idle{};
      EXPECT_TRUE(TryParseName(o->settings.value("DefaultAnimationToPlay", ""), anim));
      EXPECT_TRUE(TryParseName(o->settings.value("DefaultHitSoundToPlay", ""), hitSound));
      // This one is an ASSERT because the parsed value is used next, whereas the two above are
      // only checked for being valid names.
      ASSERT_TRUE(TryParseName(o->settings.value("DefaultIdleSoundToPlay", ""), idle));
      if (idle != KDObstacleDefinition::IdleSound::DEFAULT) {
        // The source may be a real one or a stub, depending on whether the sounds are shipped.
        EXPECT_TRUE(go->GetComponent<engine::AudioSource>() || StubOf(*go, "AudioSource"))
            << "an idle sound needs a source to play it";
      }
    }

    // The block, jump and slide rules look at this one box, so a template's main collider has to
    // be the first that the search meets.
    auto* first = go->GetComponentInChildren<BoxCollider>(true);
    // Starts 30 before the obstacle in the middle of its lane and runs forward, as a car on the
    // road would meet it.
    const Ray probe(Vector3(0, kProbeHeight, -30), Vector3::forward());
    RaycastHit hit;
    using F = levellint::Footprint;
    switch (shape->footprint) {
      // A blocker has to cover everything from the probe height up to 1, which is well above the
      // 0.5 that a jump clears.
      case F::Block:
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().layer(), 0) << "the point test needs layer 0";
        EXPECT_GE(first->bounds().max().y, 1.0f) << "too low to block";
        EXPECT_LE(first->bounds().min().y, kProbeHeight);
        break;
      case F::Jump:
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().layer(), 0);
        // The limit applies to all solid colliders together and not just to the first, since any
        // higher part would catch a jumping car.
        EXPECT_LE(all.max().y, 0.5f) << "a jump clears at most 0.5";
        break;
      case F::Slide:
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->gameObject().layer(), kSlidable);
        EXPECT_LE(first->bounds().min().y, kProbeHeight);
        // The same ray is cast with both masks. They differ in the slidable and spring layers, so
        // the first cast must hit and the second must miss.
        EXPECT_TRUE(Physics::Raycast(probe, hit, 100, kForwardMask)) << "stops a car on the road";
        EXPECT_FALSE(Physics::Raycast(probe, hit, 100, kSlidingMask)) << "a sliding car passes";
        break;
      case F::Pipe: {
        EXPECT_EQ(go->tag(), "Pipe");
        ASSERT_TRUE(Physics::Raycast(probe, hit, 100, kForwardMask));
        // The tag is needed on the parent of whatever the ray hits, not only on the root, since
        // the obstacle is read from the collider's parent.
        ASSERT_NE(hit.transform()->parent(), nullptr);
        EXPECT_EQ(hit.transform()->parent()->gameObject().tag(), "Pipe");
        auto* bore = hit.collider();
        // The test point lies half a unit above the road in the middle of the pipe, so a collider
        // covering just the wall would not contain it.
        EXPECT_TRUE(bore->bounds().Contains({0, 0.5f, 0})) << "encloses the car in the bore";
        break;
      }
      // This footprint has no rule of its own in the switch. The length and parent checks above
      // still apply to it.
      case F::Ride:
        break;
    }
    if (kind == KDObstacleType::RAMP) {
      // The ramp layer is left out of the forward mask, so a ramp is looked for from above with a
      // mask of its own.
      ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::down()), hit, 20, 1 << kRamp));
      EXPECT_TRUE(hit.gameObject()->CompareTag("Ramp"));
    }
    if (kind == KDObstacleType::SPRING_PLATFORM) {
      // Unlike a ramp, a spring is met by the forward ray, because layer 16 is part of that mask.
      ASSERT_TRUE(Physics::Raycast(probe, hit, 100, kForwardMask));
      EXPECT_EQ(hit.gameObject()->layer(), kSpring);
      EXPECT_TRUE(hit.gameObject()->CompareTag("Spring"));
    }
  }
}

// Built from the enum's own table, so a new kind gets its test case without a change here.
std::vector<KindCase> AllKinds() {
  std::vector<KindCase> out;
  for (const auto& e : EnumNames<KDObstacleType>::kEntries)
    out.push_back({e.value});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleLintTest, ::testing::ValuesIn(AllKinds()),
                         [](const auto& p) { return std::string(*NameOf(p.param.kind)); });

TEST_F(CatalogueLintTest, VehiclesAreBusSizedWithARoofToLandOn) {
  for (KDObstacleType kind :
       {KDObstacleType::BUS, KDObstacleType::BUS_MINI, KDObstacleType::BENDY_BUS_2_FIVE,
        KDObstacleType::SAFE_BUS, KDObstacleType::TAXI}) {
    const auto templates = VellDashObstacles::TemplatesOf(kind);
    for (std::size_t i = 0; i < templates.count; ++i) {
      const std::string field = FieldName(templates.members[i]);
      GameObject* go = Make("Obstacles/" + field);
      ASSERT_NE(go, nullptr);
      // The first box is taken as the body. It has to be 1.2 to 1.4 wide and at least 1.5 high.
      const Bounds body = go->GetComponentInChildren<BoxCollider>(true)->bounds();
      EXPECT_NEAR(body.size().x, 1.3f, 0.1f) << field;
      EXPECT_GE(body.size().y, 1.5f) << field;
      RaycastHit hit;
      // This ray sees the walkable layer alone, so a roof on any other layer counts as absent.
      ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::down()), hit, 20, kWalkableMask))
          << field;
      EXPECT_GE(hit.point.y, 1.5f) << field;
      // Removed at once, because the next vehicle stands in the same place and its roof ray could
      // otherwise hit this one.
      engine::Object::DestroyImmediate(go);
    }
  }
}

TEST_F(CatalogueLintTest, GrindRailsAreThinAndLowWithPostsBeside) {
  for (const auto& f : VellDashObstacles::kFields) {
    const std::string field = f.name;
    // Templates are picked by the start of their field name, so a new grind section is covered
    // without being listed.
    if (!field.starts_with("GrindSection"))
      continue;
    GameObject* go = Make("Obstacles/" + field);
    ASSERT_NE(go, nullptr);
    int rails = 0, posts = 0;
    for (Collider* c : Colliders(*go)) {
      auto* box = dynamic_cast<BoxCollider*>(c);
      ASSERT_NE(box, nullptr) << field;
      const int layer = c->gameObject().layer();
      // The layer alone tells posts from rails. Posts are only counted, while the rail has to pass
      // the tag and size checks below.
      if (layer == kGrindSide) {
        ++posts;
        continue;
      }
      ++rails;
      EXPECT_EQ(layer, kGrind) << field;
      EXPECT_TRUE(c->CompareTag("Grind")) << field;
      // Half extents are half of the size: x below 0.3 means a rail less than 0.6 wide, and y is
      // doubled to compare the full height with 0.2.
      const auto wb = box->worldBox();
      EXPECT_LT(wb.halfExtents.x, 0.3f) << field << " half-width";
      EXPECT_GE(wb.halfExtents.y * 2, 0.2f) << field << " reaches 0.2 below its top";
      const float top = c->bounds().max().y;
      // The field's name decides which side of 0.9 the top must lie on. The lower rails get 0.001
      // of slack for rounding.
      if (field.find("High") != std::string::npos)
        EXPECT_GT(top, 0.9f) << field;
      else
        EXPECT_LE(top, 0.9f + 1e-3f) << field;
    }
    EXPECT_EQ(rails, 1) << field;
    EXPECT_GT(posts, 0) << field;
    engine::Object::DestroyImmediate(go);
  }
}

// ---- cell models ------------------------------------------------------------------------

struct CellProfile {
  std::set<int> gapLanes;  // lanes open onto water between z -10 and 10 (or all along)
  bool gapAllAlong = false;
};

// Gives the lanes that are water in a cell, with 0 on the left, 1 in the centre and 2 on the
// right. LeftBridge keeps its left lane, so lanes 1 and 2 are open from end to end, while
// BrokenBridgeLeft loses lane 0 in the middle stretch only. Any other role has no gap.
CellProfile ProfileOf(const std::string& role) {
  if (role == "BrokenBridge")
    return {{0, 1, 2}};
  if (role == "BrokenBridgeLeft")
    return {{0}};
  if (role == "BrokenBridgeCenter")
    return {{1}};
  if (role == "BrokenBridgeRight")
    return {{2}};
  if (role == "LeftBridge")
    return {{1, 2}, true};
  if (role == "MiddleBridge")
    return {{0, 2}, true};
  if (role == "RightBridge")
    return {{0, 1}, true};
  return {};
}

class CellLintTest : public CatalogueLintTest,
                     public ::testing::WithParamInterface<KVREnvironmentSet::New_York::Role> {};

// Drops rays over a grid of points, and each of them must find something walkable: water in a gap,
// the tagged slope on Hill1 and MegaRamp1, and road at height 0 elsewhere. The slopes then get a
// height check of their own, and what remains is checked for standing clear of the lanes.
TEST_P(CellLintTest, GroundSpansTheCellAndNothingElseStandsNearTheLanes) {
  const auto& role = GetParam();
  GameObject* go = Make(role.path);
  ASSERT_NE(go, nullptr);
  const std::string name = role.name;
  const CellProfile profile = ProfileOf(name);
  for (float x : {-2.5f, -1.5f, 0.0f, 1.5f, 2.5f}) {
    // The outermost samples lie just inside the cell's ends. Those at 10.5 lie just outside a
    // broken bridge's gap, so the road has to resume there.
    for (float z : {-19.9f, -10.5f, -5.0f, 0.0f, 5.0f, 10.5f, 19.9f}) {
      SCOPED_TRACE(name + " at x " + std::to_string(x) + " z " + std::to_string(z));
      RaycastHit hit;
      // From y 30 the ray reaches down to -30, so the low end of a hill is still found.
      ASSERT_TRUE(Physics::Raycast(Ray({x, 30, z}, Vector3::down()), hit, 60, kWalkableMask));
      // The outer lanes' road (or gap) reaches the edge of the cell.
      const int lane = x < -0.75f ? 0 : (x > 0.75f ? 2 : 1);
      // Lanes meet at x -0.75 and 0.75, so -2.5 and -1.5 both belong to lane 0. In
      // BrokenBridgeLeft, x -1.5 must be water at z 5 and road at z 10.5.
      const bool inGap =
          profile.gapLanes.contains(lane) && (profile.gapAllAlong || (z > -10 && z < 10));
      if (inGap) {
        // Water is found by the same walkable ray as the road, so only its tag sets it apart.
        EXPECT_TRUE(hit.gameObject()->CompareTag("Water"));
        continue;
      }
      EXPECT_FALSE(hit.gameObject()->CompareTag("Water"));
      if (name == "Hill1") {
        EXPECT_TRUE(hit.gameObject()->CompareTag("Hill"));
      } else if (name == "MegaRamp1") {
        EXPECT_TRUE(hit.gameObject()->CompareTag("MegaRamp"));
      } else {
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
      }
    }
  }
  RaycastHit hit;
  if (name == "Hill1") {
    // Both rays land 0.01 inside the ends of the cell. On an even slope they would be 39.98 of 40
    // units apart and read a drop of 9.995, well within the 0.05 allowed.
    Physics::Raycast(Ray({0, 30, -19.99f}, Vector3::down()), hit, 60, kWalkableMask);
    const float start = hit.point.y;
    Physics::Raycast(Ray({0, 30, 19.99f}, Vector3::down()), hit, 60, kWalkableMask);
    EXPECT_NEAR(start - hit.point.y, 10, 0.05f) << "a hill drops 10 across the cell";
  }
  if (name == "MegaRamp1") {
    Physics::Raycast(Ray({0, 30, 19.9f}, Vector3::down()), hit, 60, kWalkableMask);
    EXPECT_GT(hit.point.y, 1.0f) << "the lip drops more than 1 to the next cell";
  }
  for (Collider* c : Colliders(*go)) {
    const int layer = c->gameObject().layer();
    if (layer == kWalkable)
      continue;
    EXPECT_EQ(layer, kBreakable) << c->gameObject().name() << " of " << name;
    const Bounds b = c->bounds();
    // The collider must lie wholly on one side, 2.5 or more from the centre. One reaching from -3
    // to -2 fails although most of it may be out of the way.
    EXPECT_TRUE(b.min().x >= 2.5f || b.max().x <= -2.5f)
        << c->gameObject().name() << " of " << name << " stands near the outer lanes";
  }
}

INSTANTIATE_TEST_SUITE_P(Roles, CellLintTest,
                         ::testing::ValuesIn(KVREnvironmentSet::New_York::kRoles.begin(),
                                             KVREnvironmentSet::New_York::kRoles.end()),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- pick-ups, extras, cars and wings ---------------------------------------------------

TEST_F(CatalogueLintTest, PickUpsAndExtrasLoadAndHoldNothingTheRaysCouldHit) {
  // These paths are listed by hand. The power-up templates are added from their own table below,
  // so new ones are included without an edit here.
  std::vector<std::string> paths = {
      "Powerups/Coin",    "Powerups/Letter",       "Powerups/Jetpack",
      "Powerups/Shield",  "Powerups/Helmet",       "Powerups/MagnetHelmet",
      "Scenery/Cloud",    "Player/Shadow",         "Player/DeathRocket",
      "Player/Chopper",   "Player/HillSpeedLines", "Particles/GrindSparks",
      "Particles/Splash", "Particles/Multiplier",  "Particles/Swim",
      "Particles/Hover"};
  for (const auto& f : VellDashPowerups::kFields)
    paths.push_back(std::string("Powerups/") + f.name);
  for (const std::string& path : paths) {
    GameObject* go = Make(path);
    ASSERT_NE(go, nullptr) << path;
    // Inactive children are searched as well, so a collider that is switched off in the template
    // fails too.
    EXPECT_TRUE(Colliders(*go).empty()) << path;
  }
  // The coin pool turns coins about the up axis: a disc facing the car shows it spin.
  GameObject* coin = Make("Powerups/Coin");
  // The mesh has to be thin along z, less than a third of its width: a coin 0.6 wide must be under
  // 0.2 thick. Width and height may differ by at most 0.02.
  const Bounds disc = coin->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
  EXPECT_LT(disc.size().z * 3, disc.size().x) << "a disc";
  EXPECT_NEAR(disc.size().x, disc.size().y, 0.02f) << "a round one";
}

TEST_F(CatalogueLintTest, ExtrasCarryTheirClipsSoundsAndParts) {
  // An object without an animation gives an empty set, so the comparison fails with a readable
  // difference instead of a crash. The sets are compared whole, which means an extra clip fails as
  // well as a missing one.
  auto clipsOf = [](GameObject* go) {
    std::set<std::string> names;
    if (auto* a = go->GetComponentInChildren<engine::Animation>(true))
      for (const auto& s : a->states())
        names.insert(s->name());
    return names;
  };
  GameObject* rocket = Make("Player/DeathRocket");
  EXPECT_EQ(clipsOf(rocket),
            (std::set<std::string>{"DeathRocketStart", "DeathRocket_Loop", "DeathRocket_End"}));
  EXPECT_TRUE(HasSound(*rocket, "Sounds/DeathRocket"));
  GameObject* chopper = Make("Player/Chopper");
  EXPECT_EQ(clipsOf(chopper), (std::set<std::string>{"Chopper", "Chopper_Idle"}));
  EXPECT_TRUE(HasSound(*chopper, "Sounds/Chopper"));
  // Nothing here asks for a clip to be played, so the idle clip has to start by itself once the
  // object is active.
  chopper->SetActive(true);
  EXPECT_TRUE(chopper->GetComponent<engine::Animation>()->IsPlaying("Chopper_Idle"));

  GameObject* jetpack = Make("Powerups/Jetpack");
  Stub* flames = StubOf(*jetpack, "JetpackParticles");
  ASSERT_NE(flames, nullptr);
  for (const char* key : {"LeftFlame", "RightFlame"}) {
    // The settings refer to the flames by object name. Renaming a flame in the template without
    // its setting would make this lookup fail.
    GameObject* flame = Descendant(*jetpack, flames->settings.value(key, ""));
    ASSERT_NE(flame, nullptr) << key;
    EXPECT_NE(flame->GetComponent<engine::ParticleSystem>(), nullptr) << key;
  }
  GameObject* letter = Make("Powerups/Letter");
  Stub* face = StubOf(*letter, "LetterMaterial");
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
  for (char c = 'A'; c <= 'Z'; ++c) {
    // Upper and lower case letters each run without gaps in ASCII, so the offset turns 'C' into
    // 'c'. Both forms need a texture that loads.
    for (char form : {c, static_cast<char>(c - 'A' + 'a')}) {
      auto texture = engine::Resources::LoadTexture(std::string("Letters/") + form);
      ASSERT_NE(texture, nullptr) << form;
    }
  }
}

// Every clip the player's animation asks the vehicle for.
const char* const kCarClips[] = {"Drive",
                                 "Move_Left",
                                 "Move_Right",
                                 "Jump",
                                 "Jump2",
                                 "Jump3",
                                 "DoubleJump",
                                 "Jump_Drop",
                                 "JumpLand",
                                 "Duck",
                                 "Hit_Large",
                                 "Hit_Moving",
                                 "Hit_Jump",
                                 "Hit_Duck",
                                 "Stumble",
                                 "Swim",
                                 "Grind_Start",
                                 "Grind_Idle",
                                 "Fast",
                                 "Drive2Fast",
                                 "HelicopterFly",
                                 "JumpStart",
                                 "DeathRocketStart",
                                 "DeathRocket_Loop",
                                 "DeathRocket_End",
                                 "Hb_Expire"};

TEST_F(CatalogueLintTest, CarsAndWingsHaveEveryClipAndCanBeToldApart) {
  std::set<std::string> carColours, wingColours;
  // Turns a colour into text so that a set can hold it. Alpha is left out, and to_string keeps six
  // decimals, so colours that differ only slightly still count as different.
  auto colourKey = [](const engine::Renderer* r) {
    const auto c = r->sharedMaterial()->color();
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  // An ASSERT in here ends only this lambda, so the caller goes on to its other checks after a
  // missing clip.
  auto expectClips = [](GameObject& go, const std::string& path) {
    auto* anim = go.GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr) << path;
    for (const char* clip : kCarClips) {
      const auto* state = anim->GetState(clip);
      ASSERT_NE(state, nullptr) << path << " lacks " << clip;
      EXPECT_GT(state->length(), 0) << path << " " << clip;
    }
    // Drive has to repeat without end, while Jump_Drop has to hold its last frame for falls longer
    // than the clip.
    EXPECT_EQ(anim->GetState("Drive")->wrapMode(), engine::WrapMode::Loop) << path;
    EXPECT_EQ(anim->GetState("Jump_Drop")->wrapMode(), engine::WrapMode::ClampForever) << path;
  };
  for (const char* path : KVRBikeCharacterPrefabPaths::kCharacters) {
    GameObject* car = Make(path);
    ASSERT_NE(car, nullptr);
    expectClips(*car, path);
    // Either helmet controller will do, since the same settings are read from both.
    Stub* helmet = StubOf(*car, "HelmetController");
    if (helmet == nullptr)
      helmet = StubOf(*car, "HelmetControllerFootballer");
    ASSERT_NE(helmet, nullptr) << path;
    ASSERT_NE(StubOf(*car, "JetpackController"), nullptr) << path;
    for (const char* part : {"HelmetBone", "HatHair", "hoverParticles"})
      EXPECT_NE(Descendant(*car, helmet->settings.value(part, "")), nullptr) << path << " " << part;
    // The body is found through the helmet's settings, so this also checks that the name there
    // matches a part of the car.
    auto* body = Descendant(*car, helmet->settings.value("carRenderer", ""));
    ASSERT_NE(body, nullptr) << path;
    auto* skinned = body->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr) << path;
    EXPECT_NE(skinned->sharedMesh, nullptr) << path;
    carColours.insert(colourKey(skinned));
    EXPECT_TRUE(Colliders(*car).empty()) << path;
  }
  for (const char* path : KVRBikeCharacterPrefabPaths::kBikes) {
    GameObject* wings = Make(path);
    ASSERT_NE(wings, nullptr);
    expectClips(*wings, path);
    wingColours.insert(colourKey(wings->GetComponentInChildren<engine::Renderer>(true)));
    EXPECT_TRUE(Colliders(*wings).empty()) << path;
  }
  // Equal colours collapse in the set and leave it short. The counts also pin how many cars and
  // wing sets there are.
  EXPECT_EQ(carColours.size(), 8u) << "every car its own colour";
  EXPECT_EQ(wingColours.size(), 5u) << "every wing set its own colour";
}

// The colour a player would name: black, white, or the hue's name.
std::string ColourName(engine::Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  // Black is judged by the strongest channel and white by the weakest, so a dark but pure red such
  // as (0.3, 0, 0) still goes on to the hue.
  if (hi < 0.2f)
    return "black";
  if (lo > 0.85f)
    return "white";
  float hue = 0.0f;
  // The usual conversion to a hue in degrees, chosen by the strongest channel. Orange as (1, 0.5,
  // 0) gives 60 * 0.5 = 30, which falls below 40.
  if (hi == c.r)
    hue = 60.0f * std::fmod((c.g - c.b) / (hi - lo), 6.0f);
  else if (hi == c.g)
    hue = 60.0f * ((c.b - c.r) / (hi - lo) + 2.0f);
  else
    hue = 60.0f * ((c.r - c.g) / (hi - lo) + 4.0f);
  // fmod keeps the sign of its dividend, so a red that leans towards blue comes out negative: (1,
  // 0, 0.25) gives -15, which becomes 345 and still counts as red.
  if (hue < 0.0f)
    hue += 360.0f;
  if (hue < 15.0f || hue >= 330.0f)
    return "red";
  if (hue < 40.0f)
    return "orange";
  if (hue < 70.0f)
    return "yellow";
  if (hue < 170.0f)
    return "green";
  if (hue < 255.0f)
    return "blue";
  return "purple";
}

TEST_F(CatalogueLintTest, EachCarLooksLikeItsNameAndHasItsOwnOutline) {
  // The garage's names, by id, and the colour each one promises.
  const std::map<std::string, std::string> promised = {
      {"Firestorm", "red"},   {"Drifter", "orange"}, {"Scrambler", "green"}, {"Fury", "purple"},
      {"Velocity", "yellow"}, {"Blanca", "white"},   {"Roadster", "blue"},   {"Demon", "black"}};
  std::set<std::string> outlines;
  int id = 0;
  for (const char* path : KVRBikeCharacterPrefabPaths::kCharacters) {
    // Ids are matched to paths by position, so the order of kCharacters has to agree with the
    // character data, starting at 0.
    const CharacterData* entry = CharacterData::GetDataForID(id++);
    ASSERT_NE(entry, nullptr);
    GameObject* car = Make(path);
    ASSERT_NE(car, nullptr);
    GameObject* body = Descendant(*car, "Body");
    ASSERT_NE(body, nullptr) << path;
    const auto* skinned = body->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr) << path;
    // at() throws for a name that is not in the map, so a renamed or added car needs a promised
    // colour as well.
    EXPECT_EQ(ColourName(skinned->sharedMaterial()->color()), promised.at(entry->Name))
        << entry->Name << " (" << path << ")";
    for (const char* part : {"Windows", "Tyres", "Hubs", "Headlights", "Taillights"})
      EXPECT_NE(Descendant(*car, part), nullptr) << path << " has no " << part;
    const Bounds b = skinned->sharedMesh->bounds();
    // The key joins height and length in hundredths with the vertex count: a body 1.1 high and 2.4
    // long with 300 vertices gives "110x240/300". Two cars need to differ in just one of the
    // three.
    outlines.insert(std::to_string(std::lround(b.size().y * 100)) + "x" +
                    std::to_string(std::lround(b.size().z * 100)) + "/" +
                    std::to_string(skinned->sharedMesh->vertexCount()));
  }
  EXPECT_EQ(outlines.size(), 8u) << "two cars share a body";
  std::set<std::string> spans;
  for (const char* path : KVRBikeCharacterPrefabPaths::kBikes) {
    GameObject* wings = Make(path);
    ASSERT_NE(wings, nullptr);
    const auto* filter = wings->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr) << path;
    const Bounds b = filter->sharedMesh()->bounds();
    // Wings are keyed by width and length alone, so a different vertex count does not make two
    // sets distinct.
    spans.insert(std::to_string(std::lround(b.size().x * 100)) + "x" +
                 std::to_string(std::lround(b.size().z * 100)));
  }
  EXPECT_EQ(spans.size(), 5u) << "two wing sets share a shape";
}

// The settled chase view of a run: the look-at point 1 above the ground and 0.4 ahead of
// the car, the camera 4 behind it and 0.89 above, 45 degrees on a portrait screen. Every
// car must read as a car in the lower middle there, not fill the screen.
TEST_F(CatalogueLintTest, EveryCarLeavesTheRoadInViewFromTheChaseCamera) {
  // The horizontal span in the viewport depends on the screen's shape, here 640 / 960, or two
  // thirds, so the size is set before anything is projected.
  engine::Device::SetScreenSize(640, 960);
  GameObject* eye = GameObject::Create("eye");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->fieldOfView = 45.0f;
  const Vector3 lookAt(0.0f, 1.0f, 0.4f);
  // This puts the eye at (0, 1.89, -3.6). It has to be in place before LookAt, which turns it from
  // where it stands.
  eye->transform().SetPosition(lookAt + Vector3(0.0f, 0.89f, -4.0f));
  eye->transform().LookAt(lookAt);
  for (const char* path : KVRBikeCharacterPrefabPaths::kCharacters) {
    GameObject* car = Make(path);
    ASSERT_NE(car, nullptr);
    // Viewport coordinates run from 0 to 1, so the limits start at the opposite edges and the
    // first corners pull them in.
    float left = 1.0f, right = 0.0f, top = 0.0f;
    for (const engine::Renderer* r : car->GetComponentsInChildren<engine::Renderer>(true)) {
      const Bounds b = r->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number pick the maximum or minimum of x, y and z. Corner 5,
        // binary 101, takes the maximum x, the minimum y and the maximum z.
        const Vector3 p((corner & 1) ? b.max().x : b.min().x, (corner & 2) ? b.max().y : b.min().y,
                        (corner & 4) ? b.max().z : b.min().z);
        const Vector3 v = camera->WorldToViewportPoint(p);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::max(top, v.y);
      }
    }
    EXPECT_GT(right - left, 0.2f) << path << " too small to see";
    EXPECT_LT(right - left, 0.5f) << path << " fills the screen";
    EXPECT_LT(top, 0.5f) << path << " reaches above the middle";
    engine::Object::DestroyImmediate(car);
  }
}

// Goes through the run's own loading function instead of building paths as Make does, so the
// loader is checked together with the data.
TEST_F(CatalogueLintTest, EveryObstacleFieldLoads) {
  for (const auto& f : VellDashObstacles::kFields) {
    VellDashObstacles holder;
    holder.LoadFromResources();
    EXPECT_NE(holder.*f.member, nullptr) << f.name;
  }
  VellDashPowerups pickups;
  pickups.LoadFromResources();
  for (const auto& f : VellDashPowerups::kFields)
    EXPECT_NE(pickups.*f.member, nullptr) << f.name;
}

}  // namespace
