/*
 * Checks how obstacle and pick-up kinds are matched to object templates, and what the warm-up
 * leaves in the pools. The fixture fills each field of the controller's two holders with a
 * template that bears the field's name, so a test can tell from a name which field was used.
 * WarmUp runs the start-up passes, and Pool then reports how many objects a template's pool has
 * and how many are free. The pool component must be in the scene before either is called, and a
 * field that should be empty must be cleared before WarmUp.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Random.h"
#include "run/csVellDash.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ObjectTemplate;
using K = KDObstacleType;
using Counts = std::pair<std::size_t, std::size_t>;

// A scene with a pool and a run controller whose holders are filled with one
// template per field, named after the field.
class TrackTemplatesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Scene& scene = LoadEmptyScene();
    scene.CreateGameObject("Pool")->AddComponent<PoolingManager>();
    run_ = scene.CreateGameObject("Run")->AddComponent<csVellDash>();
    // The holders' own field tables drive the filling through member pointers, so a field added to
    // a table gets a template here without a change to this test.
    for (const auto& f : VellDashObstacles::kFields)
      run_->Obstacles.*f.member = Make(f.name);
    for (const auto& f : VellDashPowerups::kFields)
      run_->PowerupPrefabs.*f.member = Make(f.name);
  }

  const ObjectTemplate* Make(const std::string& name) {
    // The vector owns each template through a unique_ptr, so the addresses given out stay valid
    // when the vector grows.
    return owned_.emplace_back(std::make_unique<ObjectTemplate>(name)).get();
  }

  // Objects in the template's pool, and how many of them are free.
  std::pair<std::size_t, std::size_t> Pool(const ObjectTemplate* prefab) const {
    // A template that was never pooled has no pool at all, and is reported as 0 and 0 and not as a
    // failure.
    const auto* pool = PoolingManager::Manager()->PoolOf(prefab);
    if (pool == nullptr)
      return {0, 0};
    std::size_t free = 0;
    for (const auto& h : pool->Objects)
      free += h->activeInScene() ? 0 : 1;
    return {pool->Objects.size(), free};
  }

  // The start-up's warm-up passes.
  void WarmUp() {
    // The passes are repeated as at start-up. Repeating must not add a second object to a pool,
    // which the warm-up test checks for every obstacle field.
    for (int i = 0; i < 10; ++i)
      run_->CreateBuses();
    for (int i = 0; i < 3; ++i)
      run_->CreateInitialObstacles();
    run_->CreatePowerups();
  }

  csVellDash* run_ = nullptr;
  std::vector<std::unique_ptr<ObjectTemplate>> owned_;
};

TEST_F(TrackTemplatesTest, EveryKindHasItsTemplatesAndEveryFieldButRamp2ServesOneKind) {
  std::map<std::string, int> uses;
  for (const auto& entry : EnumNames<KDObstacleType>::kEntries) {
    const auto t = VellDashObstacles::TemplatesOf(entry.value);
    const std::string kind(entry.name);
    // These kinds have four colour templates and all others have one. BUS is compared as a whole
    // name, so that BUS_MINI does not count as coloured.
    const bool coloured = kind == "BUS" || kind.starts_with("BENDY_BUS") || kind == "SAFE_BUS";
    EXPECT_EQ(t.count, coloured ? 4u : 1u) << kind;
    for (std::size_t i = 0; i < t.count; ++i)
      ++uses[(run_->Obstacles.*t.members[i])->name()];
  }
  // A field no kind uses is not in the map, and the lookup gives 0 for it. That is right for
  // SceneryRamp2 only; a count of 2 would mean two kinds share a template.
  for (const auto& f : VellDashObstacles::kFields)
    EXPECT_EQ(uses[f.name], std::string(f.name) == "SceneryRamp2" ? 0 : 1) << f.name;
  // A number that stands for no kind gives an empty list, so callers need no range check of their
  // own.
  EXPECT_EQ(VellDashObstacles::TemplatesOf(static_cast<KDObstacleType>(45)).count, 0u);
  // The colours come in the order plain, Blue, Yellow, Red.
  const auto bendy = VellDashObstacles::TemplatesOf(KDObstacleType::BENDY_BUS_2_QUAD);
  EXPECT_EQ((run_->Obstacles.*bendy.members[2])->name(), "SceneryBusBendyQuadYellow");
}

TEST_F(TrackTemplatesTest, PickUpKindsWithoutATemplateGiveNone) {
  // The full list of pick-up kinds with a template. Any kind not named here must give null, so a
  // newly added template needs an entry.
  const std::map<PowerUpType, const char*> expected = {
      {PowerUpType::Magnet, "MagnetPrefab"},
      {PowerUpType::ScoreMultiplier, "ScoreMultiplierPrefab"},
      {PowerUpType::MonthlyCollectable, "MonthlyCollectable"},
      {PowerUpType::MysteryBox, "MysteryBox"},
      {PowerUpType::DoubleJump, "DoubleJump"},
      {PowerUpType::ChristmasPresent, "ChristmasPresent"}};
  for (const auto& entry : EnumNames<PowerUpType>::kEntries) {
    const ObjectTemplate* t = run_->GetPowerupGameObject(entry.value);
    const auto it = expected.find(entry.value);
    if (it == expected.end())
      EXPECT_EQ(t, nullptr) << entry.name;
    else
      EXPECT_EQ(t ? t->name() : "", it->second) << entry.name;
  }
}

TEST_F(TrackTemplatesTest, RandomPicksStayInTheirSetsAndReachEveryMember) {
  std::set<std::string> buses;
  std::set<PowerUpType> kinds;
  // If the four buses are equally likely, the chance that 200 picks miss one of them is far below
  // one in a billion, so a missing name points to the picker.
  for (int i = 0; i < 200; ++i) {
    buses.insert(run_->GetRandomBus(KDObstacleType::SAFE_BUS)->name());
    kinds.insert(run_->GetRandomPowerupIndexFromArray());
  }
  EXPECT_EQ(buses, (std::set<std::string>{"ScenerySafeBus", "ScenerySafeBusBlue",
                                          "ScenerySafeBusRed", "ScenerySafeBusYellow"}));
  EXPECT_EQ(kinds, (std::set<PowerUpType>{PowerUpType::Magnet, PowerUpType::ScoreMultiplier,
                                          PowerUpType::DoubleJump}));
  // Random picking covers only the kinds with colours; a kind with a single template gives null
  // here.
  EXPECT_EQ(run_->GetRandomBus(KDObstacleType::BUS_MINI), nullptr);
  EXPECT_EQ(run_->GetRandomBus(KDObstacleType::TAXI), nullptr);
}

TEST_F(TrackTemplatesTest, WarmUpLeavesOneFreeObjectPerWarmedTemplate) {
  engine::Random::InitState(7);
  WarmUp();
  EXPECT_EQ(Pool(run_->PowerupPrefabs.MysteryBox), Counts(1, 1))
      << "the cell streaming places a mystery box only while this one is free";
  // This kind has a template but is not warmed, so its pool is empty or was never made.
  EXPECT_EQ(Pool(run_->PowerupPrefabs.MonthlyCollectable), Counts(0, 0));
  for (const char* warmed :
       {"SceneryPipe", "GrindSectionUpKerb", "SceneryTaxi", "ArrowDuck", "SceneryBusMini"}) {
    for (const auto& f : VellDashObstacles::kFields)
      if (std::string(f.name) == warmed) {
        EXPECT_EQ(Pool(run_->Obstacles.*f.member), Counts(1, 1)) << warmed;
      }
  }
  // These kinds have templates too, but the warm-up leaves them out, and their first object is
  // made when it is asked for.
  for (K kind : {KDObstacleType::BOLLARD, KDObstacleType::AMERICAN_FOOTBALLER,
                 KDObstacleType::BURGER, KDObstacleType::TREX, KDObstacleType::FAT_MAN}) {
    const ObjectTemplate* t = run_->Obstacles.*VellDashObstacles::TemplatesOf(kind).members[0];
    EXPECT_EQ(Pool(t).first, 0u) << t->name() << " is not warmed";
  }
  // Ten bus passes give most colour templates of a kind a pooled object, never two.
  for (const auto& f : VellDashObstacles::kFields)
    EXPECT_LE(Pool(run_->Obstacles.*f.member).first, 1u) << f.name;

  // An unwarmed kind is still made, from its own template.
  auto bollard = run_->CreateMeshForObstacleType(KDObstacleType::BOLLARD);
  ASSERT_NE(bollard, nullptr);
  EXPECT_EQ(bollard->prefab(), run_->Obstacles.SceneryBollard);
  EXPECT_TRUE(bollard->gameObject()->activeSelf());
  EXPECT_EQ(run_->CreateMeshForObstacleType(static_cast<KDObstacleType>(-1)), nullptr);
}

TEST_F(TrackTemplatesTest, EmptyFieldsAreSkippedByTheWarmUpAndNeverMade) {
  // Cleared before the warm-up, so that the passes themselves meet the empty fields.
  run_->PowerupPrefabs.ChristmasPresent = nullptr;
  run_->Obstacles.SceneryTaxi = nullptr;
  WarmUp();
  EXPECT_EQ(run_->GetPowerupGameObject(PowerUpType::ChristmasPresent), nullptr);
  EXPECT_EQ(run_->CreateMeshForObstacleType(K::TAXI), nullptr);
  // An empty field skips only itself: another pick-up is still warmed as usual.
  EXPECT_EQ(Pool(run_->PowerupPrefabs.DoubleJump), Counts(1, 1));
}

}  // namespace
