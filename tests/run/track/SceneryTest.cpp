// Scenery that crosses its cell with the player, clouds over a cell, and pick-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/Random.h"
#include "platform/templates/ObjectTemplate.h"
#include "run/track/ChavManager.h"
#include "run/track/Clouds.h"
#include "run/track/GameSceneryObject.h"
#include "run/track/PowerUpObject.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// Steps a scene of scenery, clouds, pick-ups and pedestrians and checks where each stands and when
// it leaves the scene. SetUp builds what they share: a seeded random source, an empty scene, the
// object pool and one cell centred at z 100. The crossing tests drive scenery only through
// GameData's player cell and timer, so a test must set those before it steps a frame. The others
// spawn from templates through the pool and check that objects return to it.
class SceneryTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Random::InitState(3);
    LoadEmptyScene();
    engine::GameObject::Create("Pool")->AddComponent<PoolingManager>();
    cell = std::make_shared<stCell>(Vector3{0, 0, 100}, enCellDir::North, enCellType::Run);
  }

  // The object is bound to the shared cell, so whether it crosses depends on the test also making
  // that cell the player's.
  GameSceneryObject* Scenery(bool moving, float multiplier = 1.0f, float rotation = 0.0f) {
    auto* s = engine::GameObject::Create("Taxi")->AddComponent<GameSceneryObject>();
    s->IsMoving = moving;
    s->OffsetMultiplier = multiplier;
    s->Rotation = rotation;
    s->CurrentCell = cell;
    return s;
  }

  std::shared_ptr<stCell> cell;
};

TEST_F(SceneryTest, AMovingObjectCrossesItsCellWhileThePlayerDoes) {
  struct Case {
    float multiplier;
    float atStart, atMiddle;  // z relative to the cell
  };
  // The offset from the cell's centre follows multiplier * 19.995 * (1 - 2 * timer): with
  // multiplier 1 it runs 19.995, 0, -19.995 as the timer goes 0, 0.5, 1, and -1 runs the other
  // way.
  for (const Case& c : {Case{1.0f, 19.995f, 0.0f}, Case{-1.0f, -19.995f, 0.0f}}) {
    GameData::PlayerCurrentCell = cell;
    GameData::PlayerTimer = 0.0f;
    GameSceneryObject* s = Scenery(true, c.multiplier);
    StepFrames(1);
    EXPECT_NEAR(s->transform().position().z - 100.0f, c.atStart, 1e-3f);
    GameData::PlayerTimer = 0.5f;
    StepFrames(1);
    EXPECT_NEAR(s->transform().position().z - 100.0f, c.atMiddle, 1e-3f);
    GameData::PlayerTimer = 1.0f;
    StepFrames(1);
    EXPECT_NEAR(s->transform().position().z - 100.0f, -c.atStart, 1e-3f);
  }
}

TEST_F(SceneryTest, OffThePlayersCellItStandsButKeepsSpinning) {
  GameData::PlayerCurrentCell.reset();
  GameSceneryObject* s = Scenery(true, 1.0f, 90.0f);
  StepFrames(1);
  const float z = s->transform().position().z;
  // Half a crossing on the timer would move the object if the player were on its cell; here only
  // the spin may advance.
  GameData::PlayerTimer = 0.5f;
  StepFrames(60);
  EXPECT_FLOAT_EQ(s->transform().position().z, z);
  EXPECT_NEAR(s->transform().localEulerAngles().x, 90.0f, 2.0f);
}

TEST_F(SceneryTest, AMovingObjectWithoutACellStaysWhereItStands) {
  GameSceneryObject* s = Scenery(true);
  s->CurrentCell.reset();
  s->transform().SetPosition({3, 0, 7});
  GameData::PlayerCurrentCell = cell;
  StepFrames(5);
  EXPECT_EQ(s->transform().position(), (Vector3{3, 0, 7}));
}

TEST_F(SceneryTest, CloudsSitOverTheirSlotsAboveTheCell) {
  ObjectTemplate cloud{"Cloud"};
  engine::GameObject::Create("Clouds")->AddComponent<Clouds>()->CloudObjects = {&cloud};
  struct Case {
    int slot;
    float x, z;
  };
  // The slots sampled fit a 3 by 3 grid spaced 17.5 apart, x from slot % 3 and z from slot / 3:
  // slot 5 gives column 2 and row 1, so 17.5 and 0.
  for (const Case& c : {Case{0, -17.5f, -17.5f}, Case{2, 17.5f, -17.5f}, Case{4, 0.0f, 0.0f},
                        Case{5, 17.5f, 0.0f}}) {
    // Positions scatter by up to 2.5 around the slot, so one spawn would prove little.
    for (int i = 0; i < 20; ++i) {
      PoolingManager::Handle h =
          Clouds::SpawnCloud({10, 0, 100}, engine::Quaternion::identity(), c.slot);
      ASSERT_TRUE(h);
      const Vector3 p = h->transform()->position() - Vector3{10, 0, 100};
      EXPECT_NEAR(p.x, c.x, 2.5f) << c.slot;
      EXPECT_NEAR(p.z, c.z, 2.5f) << c.slot;
      EXPECT_GE(p.y, 24.0f);
      EXPECT_LE(p.y, 29.0f);
      PoolingManager::Recycle(h);
    }
  }
}

TEST_F(SceneryTest, APickUpGoesBackToItsPoolOnce) {
  ObjectTemplate magnet{"Magnet"};
  PoolingManager::Handle h = PoolingManager::Create(&magnet);
  PowerUpObject pickUp(h, PowerUpType::Magnet);
  pickUp.Release();
  EXPECT_FALSE(h->activeInScene());
  EXPECT_EQ(pickUp.mesh, nullptr);
  PoolingManager::Handle again = PoolingManager::Create(&magnet);  // the same object, reused
  // The pool has already handed the object to a new owner, so a second release that still acted
  // would switch off something now in use.
  pickUp.Release();
  EXPECT_TRUE(again->activeInScene()) << "a second release does nothing";
}

TEST_F(SceneryTest, APedestrianStandsAlongItsCellAndShrinksAwayWhenSmashed) {
  ObjectTemplate walker{"Walker"};
  ObjectTemplate shadow{"Shadow"};
  auto* chavs = engine::GameObject::Create("Chavs")->AddComponent<ChavManager>();
  chavs->ChavTemplates = {&walker};
  chavs->ShadowTemplate = &shadow;
  GameData::ChavsSpawned = 0;
  chavs->AddChav(*cell, 3);
  ASSERT_EQ(chavs->Chavs.size(), 1u);
  Chav* chav = chavs->Chavs[0];
  EXPECT_EQ(GameData::ChavsSpawned, 1);
  // Slots lie 7.998 apart, a fifth of the 39.99 cell, counted from its near edge: slot 3 is 3.999
  // past the centre, at z 103.999.
  EXPECT_NEAR(chav->Position().z, 100.0f + 3 * 7.998f - 19.995f, 1e-3f);
  // This amounts to an x of at most 0.55 to either side.
  EXPECT_NEAR(std::abs(chav->Position().x), 0.27f, 0.28f);
  ASSERT_TRUE(chav->m_ShadowObject);
  // A copy of the handle, kept so the shadow can still be checked after the pedestrian has let it
  // go.
  const PoolingManager::Handle shade = chav->m_ShadowObject;
  for (int i = 0; i < 10; ++i)
    chav->UpdateSmashedSize(0.1f);
  EXPECT_FALSE(chav->ChavActive);
  EXPECT_FALSE(shade->activeInScene()) << "the shadow went back to its pool";
  // Smashing only marks the pedestrian inactive; this update moves it to the list that AddChav
  // draws from again.
  chavs->UpdateChav(0);
  EXPECT_TRUE(chavs->Chavs.empty());
  EXPECT_EQ(chavs->InactiveChavs.size(), 1u);
  chavs->AddChav(*cell);
  EXPECT_EQ(chavs->Chavs[0], chav) << "the inactive one is reused";
  chavs->DestroyAll();
  EXPECT_TRUE(chavs->Chavs.empty());
}

}  // namespace
