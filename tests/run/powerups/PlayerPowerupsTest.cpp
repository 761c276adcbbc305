/*
 * Exercises the power-ups of a run without a player: pick-ups are laid in one track cell, taken by
 * position, and timed by stepping frames by hand. Taking one removes it from the cell and counts
 * it in GameData; the timed kinds also start a timer there, tell the display and change the car
 * through its helmet and jetpack controllers. The helmet's hover is separate: it is started and
 * stepped on its own controller and spends a stored helmet. The last test checks the same
 * controllers on cars loaded from templates.
 */
#include "run/powerups/PlayerPowerups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/templates/TemplateStore.h"
#include "run/powerups/HelmetController.h"
#include "run/powerups/JetpackController.h"
#include "run/track/PowerUpObject.h"
#include "run/track/TrackTemplates.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/powerups/RecordingHud.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PowerupsTest : public engine::testing::EngineFixture {
 protected:
  // Pooling must exist before a pick-up is laid, and the car must be built before Start, which is
  // handed its two controllers.
  void SetUp() override {
    EngineFixture::SetUp();
    scene_ = &LoadEmptyScene();
    scene_->CreateGameObject("Pooling")->AddComponent<PoolingManager>();
    hud = scene_->CreateGameObject("Menus")->AddComponent<RecordingHud>();
    cell = std::make_shared<stCell>(Vector3(0, 0, 20), enCellDir::North, enCellType::Run);
    // UpdatePowerUpCollisions receives only a position, so the cell whose pick-ups it tests has to
    // reach it through GameData. The fixture shares ownership of that cell, so tests can look into
    // it afterwards.
    GameData::PlayerCurrentCell = cell;
    BuildCar();
    particles = scene_->CreateGameObject("Sparkle")->AddComponent<engine::ParticleSystem>();
    powerups.Start(helmet, jetpack, particles);
  }

  // A car as the catalogue makes them: the parts named in the controllers' settings.
  void BuildCar() {
    car = scene_->CreateGameObject("Car");
    for (const char* part : {"HelmetBone", "HatHair", "HoverParticles", "JetpackBone", "Cape"})
      GameObject::Create(part, car);
    GameObject* body = GameObject::Create("Body", car);
    bodyRenderer = body->AddComponent<engine::SkinnedMeshRenderer>();
    // Named so that a test can tell this mesh has come back after the hover mesh replaced it.
    bodyRenderer->sharedMesh = std::make_shared<engine::Mesh>("drive");
    helmet = car->AddComponent<HelmetController>();
    // The part names are filled in before Setup, which gets just the car's transform and has to
    // find the parts by name.
    helmet->HelmetBoneName = "HelmetBone";
    helmet->HatHairName = "HatHair";
    helmet->carRendererName = "Body";
    helmet->hoverParticlesName = "HoverParticles";
    jetpack = car->AddComponent<JetpackController>();
    jetpack->JetpackBoneName = "JetpackBone";
    jetpack->CapeName = "Cape";
    // Kept in a member because tests check its parent and whether it is shown; the plain helmet is
    // made in place and not looked at again.
    magnetHelmet = GameObject::Create("MagnetHelmet");
    helmet->Setup(GameObject::Create("Helmet"), magnetHelmet, &car->transform());
    jetpack->Setup(&car->transform());
  }

  // The name must be one of the car's parts, as the result of Find is used without a check. Hidden
  // parts are found too, which the tests rely on when they expect activeSelf() to be false.
  GameObject* Part(const char* name) { return &car->transform().Find(name)->gameObject(); }

  // A pick-up of the kind lying on the cell at the place.
  PowerUpObject& Lay(PowerUpType type, Vector3 at) {
    // One template serves for every kind; the type given to the PowerUpObject is what decides the
    // effect.
    const engine::ObjectTemplate* coinLike = LoadTrackTemplate("Powerups/MagnetPrefab");
    PoolingManager::Handle made = PoolingManager::Create(coinLike, at);
    cell->PowerUps.push_back(std::make_unique<PowerUpObject>(made, type));
    // The cell owns the pick-up, so the reference is good only until the pick-up is taken.
    return *cell->PowerUps.back();
  }

  // Runs the timers for that many seconds in frames of a sixtieth.
  void Run(float seconds) {
    // The small slack keeps rounding in the summed frame times from adding a frame: 0.2 seconds is
    // meant to be 12 frames, even if the twelfth sum lands just below 0.2.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
      powerups.UpdatePowerups(kFrame);
  }

  engine::Scene* scene_ = nullptr;
  RecordingHud* hud = nullptr;
  std::shared_ptr<stCell> cell;
  GameObject* car = nullptr;
  GameObject* magnetHelmet = nullptr;
  engine::SkinnedMeshRenderer* bodyRenderer = nullptr;
  HelmetController* helmet = nullptr;
  JetpackController* jetpack = nullptr;
  engine::ParticleSystem* particles = nullptr;
  // Constructed with the fixture but not ready until SetUp has called Start.
  PlayerPowerups powerups;
};

// ---- timers ----

struct TimedCase {
  const char* name;
  PowerUpType type;
  // Upgrade level, written to all three kinds' levels at once so that the test needs no choice by
  // type.
  int level;
  float length;
};

class TimedPowerupTest : public PowerupsTest, public ::testing::WithParamInterface<TimedCase> {
 protected:
  float Remaining() const {
    switch (GetParam().type) {
      case PowerUpType::Magnet:
        return GameData::MagnetTimeRemaining;
      case PowerUpType::ScoreMultiplier:
        return GameData::ScoreMultiplierTimeRemaining;
      // Stands for DoubleJump, the one other kind in the cases; a new timed kind needs its own
      // branch here and in Showing().
      default:
        return GameData::DoubleJumpTimeRemaining;
    }
  }
  // Whether the power-up shows on the car.
  bool Showing() const {
    switch (GetParam().type) {
      case PowerUpType::Magnet:
        return helmet->IsMagnetActive() && magnetHelmet->activeSelf();
      case PowerUpType::ScoreMultiplier:
        // Checks both the value that scoring uses and the visible sign, so one without the other
        // counts as not showing.
        return GameData::PickupMultipier == 2 && particles->isPlaying();
      default:
        return jetpack->IsActive() && powerups.CanDoubleJump;
    }
  }
};

TEST_P(TimedPowerupTest, RunsItsLevelsLengthShowsAndEnds) {
  const TimedCase& c = GetParam();
  GameData::MagnetLevel = GameData::ScoreDoublerLevel = GameData::DoubleJumpLevel = c.level;
  Lay(c.type, {0.5f, 0.5f, 20.5f});
  powerups.UpdatePowerUpCollisions({0, 0, 20});
  EXPECT_TRUE(cell->PowerUps.empty());
  // The full length is expected exactly, since taking a pick-up starts the timer without using up
  // a frame of it.
  EXPECT_FLOAT_EQ(Remaining(), c.length);
  ASSERT_FALSE(hud->calls.empty());
  EXPECT_EQ(hud->calls.back(), (RecordingHud::Call{"on", c.type, c.length}));
  EXPECT_TRUE(Showing());

  // A second pick-up halfway restarts the timer at the full length: no stacking.
  Run(c.length / 2.0f);
  Lay(c.type, {0, 0, 20});
  powerups.UpdatePowerUpCollisions({0, 0, 20});
  EXPECT_FLOAT_EQ(Remaining(), c.length);

  // Brackets the end from both sides. For a length of 8 seconds the effect must still show at 7.9
  // and be gone at 8.1, counted from the second pick-up.
  Run(c.length - 0.1f);
  EXPECT_TRUE(Showing());
  Run(0.2f);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(GameData::PowerupsCollected, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TimedPowerupTest,
    ::testing::Values(TimedCase{"MagnetLevel0", PowerUpType::Magnet, 0, 8.0f},
                      TimedCase{"MagnetLevel7", PowerUpType::Magnet, 7, 25.5f},
                      TimedCase{"ScoreMultiplierLevel0", PowerUpType::ScoreMultiplier, 0, 10.0f},
                      TimedCase{"DoubleJumpLevel0", PowerUpType::DoubleJump, 0, 10.0f},
                      // An edited profile's level beyond the table reads its last length.
                      TimedCase{"DoubleJumpLevelEdited", PowerUpType::DoubleJump, 99,
                                PlayerData::DoubleJumpLengths.back()}),
    [](const ::testing::TestParamInfo<TimedCase>& p) { return std::string(p.param.name); });

TEST_F(PowerupsTest, AStoppedScoreMultiplierFallsBackToOneAndTellsTheDisplay) {
  // The raised multipliers are set by hand, with no pick-up to start a timer, so a single frame
  // has to bring them back to 1.
  GameData::SetScoreMultiplier(3);
  GameData::PickupMultipier = 2;
  powerups.UpdatePowerups(kFrame);
  EXPECT_EQ(GameData::PickupMultipier, 1);
  EXPECT_EQ(GameData::InnerScoreMultiplier, 1);
  EXPECT_GT(hud->multiplierUpdates, 0);
  GameData::CoinMultiplier = 2;
  // The coin multiplier has a timer of its own; with nothing left on it, one frame resets the
  // multiplier.
  GameData::CoinMultiplierTimeRemaining = 0.0f;
  powerups.UpdatePowerups(kFrame);
  EXPECT_EQ(GameData::CoinMultiplier, 1);
}

// ---- the pick-up box ----

struct ReachCase {
  // Where the player stands relative to the pick-up, not the other way round.
  Vector3 offset;
  bool taken;
};

class PickUpReachTest : public PowerupsTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PickUpReachTest, WithinOneSidewaysAndAlongAndTwoUp) {
  const Vector3 at{0.0f, 0.5f, 25.0f};
  Lay(PowerUpType::Helmet, at);
  powerups.UpdatePowerUpCollisions(at + GetParam().offset);
  EXPECT_EQ(cell->PowerUps.empty(), GetParam().taken);
  EXPECT_EQ(GameData::PowerupsCollected, GetParam().taken ? 1 : 0);
}

// The limits themselves are outside: 0.99 is taken and 1.0 is not, 1.99 up is taken and 2.0 down
// is not. The last case lies about 2.29 away in a straight line yet is taken, which shows that
// each axis is tested by itself.
INSTANTIATE_TEST_SUITE_P(
    Box, PickUpReachTest,
    ::testing::Values(ReachCase{{0.99f, 0, 0}, true}, ReachCase{{-1.0f, 0, 0}, false},
                      ReachCase{{0, 0, 0.99f}, true}, ReachCase{{0, 0, -1.0f}, false},
                      ReachCase{{0, 1.99f, 0}, true}, ReachCase{{0, -2.0f, 0}, false},
                      ReachCase{{0.9f, -1.9f, -0.9f}, true}));

TEST_F(PowerupsTest, KindsWithoutAnEffectAreStillTakenAndCounted) {
  for (PowerUpType type : {PowerUpType::Helmet, PowerUpType::CoinMultiplier, PowerUpType::Random,
                           PowerUpType::MonthlyCollectable})
    Lay(type, {0, 0, 20});
  Lay(PowerUpType::MysteryBox, {0, 0, 20});
  Lay(PowerUpType::Magnet, {0, 0, 30});  // out of reach
  // One call must take all five pick-ups lying at the same place, so removing one must not make
  // the sweep skip the next. The magnet is 10 units further along and stays.
  powerups.UpdatePowerUpCollisions({0, 0, 20});
  EXPECT_EQ(GameData::PowerupsCollected, 5);
  ASSERT_EQ(cell->PowerUps.size(), 1u);
  EXPECT_EQ(cell->PowerUps[0]->type, PowerUpType::Magnet);
  EXPECT_TRUE(GameData::GotMysteryBoxThisRun);
  EXPECT_TRUE(hud->calls.empty());
}

TEST_F(PowerupsTest, TheThirdKindPickedUpCountsAllPowerupsOnce) {
  Lay(PowerUpType::Magnet, {0, 0, 20});
  Lay(PowerUpType::ScoreMultiplier, {0, 0, 20});
  Lay(PowerUpType::DoubleJump, {0, 0, 20});
  powerups.UpdatePowerUpCollisions({0, 0, 20});
  // Three kinds give 4, one more than was picked up: the third also adds the single count for
  // having used them all.
  EXPECT_EQ(PlayerData::NumDiffPowerupsUsed(), 4);
}

// ---- the helmet ----

TEST_F(PowerupsTest, AHelmetHoversThirtySecondsAndIsSpentOnce) {
  // Two, so that one is left after the first use; the second refusal then comes from the hover
  // being on and not from an empty stock.
  GameData::SetHelmetQuantity(2);
  ASSERT_TRUE(GameData::CanUseHelmet);
  auto hover = std::make_shared<engine::Mesh>("hover");
  helmet->hoverMesh = hover;
  EXPECT_TRUE(helmet->ShowHelmet());
  EXPECT_EQ(GameData::HelmetQuantity(), 1);
  EXPECT_TRUE(helmet->IsActive());
  EXPECT_TRUE(Part("HoverParticles")->activeSelf());
  EXPECT_EQ(bodyRenderer->sharedMesh, hover);
  EXPECT_EQ(hud->calls.back(), (RecordingHud::Call{"on", PowerUpType::Helmet, 30.0f}));
  // A second double tap while it is on spends nothing.
  EXPECT_FALSE(helmet->ShowHelmet());
  EXPECT_EQ(GameData::HelmetQuantity(), 1);

  int ranOut = 0;
  // Runs 1799 frames, one short of 30 seconds. The step after it is two frames long, so it passes
  // the end even if rounding has left slightly more than one frame.
  for (int frame = 0; frame < 60 * 30 - 1; ++frame)
    ranOut += helmet->UpdateHelmet(kFrame) ? 1 : 0;
  EXPECT_EQ(ranOut, 0);
  EXPECT_TRUE(helmet->IsActive());
  EXPECT_TRUE(helmet->UpdateHelmet(2 * kFrame));
  EXPECT_FALSE(helmet->IsActive());
  EXPECT_FALSE(Part("HoverParticles")->activeSelf());
  EXPECT_EQ(bodyRenderer->sharedMesh->name, "drive");
  EXPECT_EQ(hud->calls.back(), (RecordingHud::Call{"off", PowerUpType::Helmet, 0.0f}));
  // Running out is reported once, by the update in which it happens; later updates return false.
  EXPECT_FALSE(helmet->UpdateHelmet(kFrame));
}

TEST_F(PowerupsTest, WithNoHelmetLeftTheSlotFlashesAndNothingIsSpent) {
  GameData::SetHelmetQuantity(0);
  EXPECT_FALSE(helmet->ShowHelmet());
  EXPECT_EQ(GameData::HelmetQuantity(), 0);
  EXPECT_FALSE(helmet->IsActive());
  // The slot is switched on and straight off again, which makes the flash. Only the kind of the
  // first call is checked, so its length is left open.
  ASSERT_EQ(hud->calls.size(), 2u);
  EXPECT_EQ(hud->calls[0].what, "on");
  EXPECT_EQ(hud->calls[1], (RecordingHud::Call{"off", PowerUpType::Helmet, 0.0f}));
}

TEST_F(PowerupsTest, TheMagnetHelmetTakesTheHairsPlaceWhileTheMagnetRuns) {
  GameObject* hair = Part("HatHair");
  EXPECT_FALSE(magnetHelmet->activeSelf());
  // Setup has already hung the magnet helmet on the bone and hidden it, before any magnet is
  // picked up.
  EXPECT_EQ(magnetHelmet->transform().parent(), &Part("HelmetBone")->transform());
  helmet->ShowMagnetHelmet();
  EXPECT_FALSE(hair->activeSelf());
  // The hover ending leaves the hair hidden under the magnet helmet.
  helmet->HideHelmet();
  EXPECT_FALSE(hair->activeSelf());
  helmet->HideMagnetHelmet();
  EXPECT_TRUE(hair->activeSelf());
}

// ---- the jetpack ----

TEST_F(PowerupsTest, TheJetpackHangsFromItsBoneAndTradesPlacesWithTheCape) {
  // The test car is given no jetpack object of its own; Setup provides it, hidden, together with
  // its two flames.
  GameObject* pack = jetpack->Jetpack.Get();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->transform().parent(), &Part("JetpackBone")->transform());
  EXPECT_EQ(pack->transform().localPosition(), Vector3(-0.037f, 0.149f, 0.0f));
  EXPECT_FALSE(pack->activeSelf());
  EXPECT_NE(jetpack->leftFlame.Get(), nullptr);
  EXPECT_NE(jetpack->rightFlame.Get(), nullptr);
  jetpack->ShowJetpack();
  EXPECT_TRUE(pack->activeSelf());
  EXPECT_FALSE(Part("Cape")->activeSelf());
  jetpack->HideJetpack();
  EXPECT_FALSE(pack->activeSelf());
  EXPECT_TRUE(Part("Cape")->activeSelf());
}

TEST_F(PowerupsTest, ACarWithoutControllersStillTakesItsPickUps) {
  PlayerPowerups bare;
  // All three may be null: the timers and CanDoubleJump must work with nothing to show on the car.
  bare.Start(nullptr, nullptr, nullptr);
  Lay(PowerUpType::Magnet, {0, 0, 20});
  Lay(PowerUpType::DoubleJump, {0, 0, 20});
  bare.UpdatePowerUpCollisions({0, 0, 20});
  EXPECT_TRUE(bare.CanDoubleJump);
  // Thirty seconds of frames, well past the 10 seconds a double jump lasts at level 0.
  for (int i = 0; i < 60 * 30; ++i)
    bare.UpdatePowerups(kFrame);
  EXPECT_FALSE(bare.CanDoubleJump);
}

// ---- the catalogue's cars ----

TEST_F(PowerupsTest, EveryCatalogueCarCarriesWorkingControllersAndTheFootballerHidesHisBar) {
  for (const char* path : {"Characters/Cars/BelAir", "Characters/Cars/Buggy2"}) {
    const engine::ObjectTemplate* prefab = engine::TemplateStore::Load(path);
    ASSERT_NE(prefab, nullptr) << path;
    GameObject* model = prefab->Instantiate();
    auto* carHelmet = model->GetComponent<HelmetController>();
    auto* carJetpack = model->GetComponent<JetpackController>();
    ASSERT_NE(carHelmet, nullptr) << path;
    ASSERT_NE(carJetpack, nullptr) << path;
    // No helmet objects are passed, as only the lookup of the car's own parts is under test.
    carHelmet->Setup(nullptr, nullptr, &model->transform());
    carJetpack->Setup(&model->transform());
    EXPECT_NE(carHelmet->HelmetBone.Get(), nullptr) << path;
    EXPECT_NE(carHelmet->carRenderer.Get(), nullptr) << path;
    EXPECT_NE(carJetpack->Jetpack.Get(), nullptr) << path;
    // The component is fetched by its base type, so the cast tells which kind the template made.
    // The check below works both ways: Buggy2 must have the footballer's controller and BelAir
    // must not.
    auto* footballer = dynamic_cast<HelmetControllerFootballer*>(carHelmet);
    EXPECT_EQ(footballer != nullptr, std::string(path) == "Characters/Cars/Buggy2");
    if (footballer != nullptr) {
      EXPECT_FALSE(model->transform().Find("RollBar")->gameObject().activeSelf());
    }
  }
}

}  // namespace
