// The helicopter boost and the invincibility boost in a run on the flat test track.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/templates/TemplateStore.h"
#include "run/player/PlayerAnimation.h"
#include "run/powerups/BoostHelicopter.h"
#include "run/powerups/BoostInvincible.h"
#include "tests/run/player/PlayerRunFixture.h"
#include "tests/run/powerups/RecordingHud.h"

namespace {

using engine::Vector3;

// Steps the player only while the game plays, as the run controller does.
struct PlayingDriver : engine::Component {
  GamePlayer* driven = nullptr;
  void Update() override {
    if (GameData::GameState == GameState::Playing)
      driven->OnUpdate();
  }
};

class BoostsTest : public runtest::PlayerRunFixture {
 protected:
  void SetUp() override {
    PlayerRunFixture::SetUp();
    // Long enough for the whole boost at the helicopter's speed; laid by hand, so the
    // rebuilds of the track ahead leave them be.
    LayCells(150);
    for (const auto& cell : dash->m_cells)
      cell->SetHasInitialized(true);
    std::ofstream(folder_.Path("Chopper.json")) << R"({"template": 1, "components": [
        {"type": "Animation", "clips": [{"name": "Chopper", "length": 0.5, "wrap": "Loop"},
                                        {"name": "Chopper_Idle", "length": 1.0, "wrap": "Loop"}]}]})";
    engine::GameObject* boosts = engine::GameObject::Create("Boosts");
    heli = boosts->AddComponent<BoostHelicopter>();
    heli->HelicopterPrefab = engine::TemplateStore::Load("Chopper");
    player->boostHelicopter = heli;
    std::ofstream(folder_.Path("Shield.json")) << R"({"template": 1})";
    invincible = boosts->AddComponent<BoostInvincible>();
    invincible->gamePlayer = player;
    invincible->invincibilityShieldPrefab = engine::TemplateStore::Load("Shield");
    StepFrames(1);
  }

  void Play() {
    GameData::GameState = GameState::Playing;
    player->CreatePlayer();
    if (driver_ == nullptr) {
      driver_ = player->gameObject().AddComponent<PlayingDriver>();
      driver_->driven = player;
    }
    GameData::InCutscene = false;
    follow->lerping = false;
    StepFrames(10);
  }

  // Seconds of frames until the condition holds (at most a minute).
  float SecondsUntil(const std::function<bool()>& condition) {
    int frames = 0;
    while (!condition() && frames < 60 * 60) {
      StepFrames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }

  engine::GameObject* Helicopter() { return heli->Helicopter.Get(); }

  BoostHelicopter* heli = nullptr;
  BoostInvincible* invincible = nullptr;
  PlayingDriver* driver_ = nullptr;
};

TEST_F(BoostsTest, TheHelicopterArrivesHooksLiftsHoldsAndLetsGo) {
  PlayerData::SetCompletedTutorial(true);
  Play();
  ASSERT_NE(Helicopter(), nullptr);
  EXPECT_EQ(Helicopter()->transform().position(), BoostHelicopter::kParked);
  GameData::IsSuperBoosting = true;
  GameData::SpawnBoostTiles = true;

  const float arrival = SecondsUntil([&] { return heli->started; });
  EXPECT_NEAR(arrival, 1.5f, 2.5f * kFrame);
  // Hooked at once; the movement takes it up in the next step.
  EXPECT_EQ(player->currentPlayerState, PlayerState::BoostHelicopterStart);
  StepFrames(1);
  EXPECT_EQ(player->currentPlayerState, PlayerState::BoostHelicopter);
  EXPECT_FLOAT_EQ(GameData::HelicopterMod, 0.2f);
  EXPECT_EQ(player->playerAnim->m_playerAnimationState,
            PlayerAnimation::AnimationState::HELICOPTER_START);
  // Hovering over the car.
  StepFrames(1);
  EXPECT_NEAR(Helicopter()->transform().position().z, car().position().z, 1.0f);

  const float lift = SecondsUntil([&] { return movement().m_PlayerJumpVelocity > 0.0f; });
  EXPECT_NEAR(lift + kFrame, 0.8f, 2.5f * kFrame);
  StepFrames(60);
  EXPECT_GT(car().position().y, 0.5f);

  const float release =
      SecondsUntil([&] { return player->currentPlayerState == PlayerState::Running; });
  EXPECT_NEAR(arrival + kFrame + lift + 1.0f + release, 18.5f, 4.0f * kFrame);
  EXPECT_FLOAT_EQ(GameData::HelicopterMod, 1.0f);
  EXPECT_TRUE(GameData::SpawnBoostTiles);

  const float tilesOff = SecondsUntil([&] { return !GameData::SpawnBoostTiles; });
  EXPECT_NEAR(tilesOff, 1.5f, 2.5f * kFrame);
  // Let go, the car falls back onto the road and the helicopter flies on ahead.
  StepFrames(5 * 60);
  EXPECT_NEAR(car().position().y, 0.0f, 0.05f);
  EXPECT_GT(Helicopter()->transform().position().z, car().position().z + 50.0f);
}

TEST_F(BoostsTest, PausingHoldsTheFlyInClock) {
  Play();
  GameData::IsSuperBoosting = true;
  StepFrames(30);
  GameData::GameState = GameState::Pause;
  StepFrames(120);
  EXPECT_FALSE(heli->canStartHelicopter);
  GameData::GameState = GameState::Playing;
  const float rest = SecondsUntil([&] { return heli->started; });
  EXPECT_NEAR(rest, 1.0f, 2.5f * kFrame);
}

TEST_F(BoostsTest, ARunEndedMidBoostLeavesTheNextRunClean) {
  Play();
  GameData::IsSuperBoosting = true;
  StepFrames(60);
  // The run ends during the fly-in, as its end resets the boost flags.
  GameData::GameState = GameState::Death;
  GameData::IsSuperBoosting = false;
  GameData::HelicopterMod = 1.0f;
  StepFrames(60);
  EXPECT_FALSE(heli->canStartHelicopter);

  Play();
  EXPECT_FALSE(heli->startedCoroutine);
  EXPECT_FALSE(heli->started);
  EXPECT_EQ(Helicopter()->transform().position(), BoostHelicopter::kParked);
  StepFrames(120);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  // A new boost takes its full fly-in.
  GameData::IsSuperBoosting = true;
  const float arrival = SecondsUntil([&] { return heli->started; });
  EXPECT_NEAR(arrival, 1.5f, 2.5f * kFrame);
}

TEST_F(BoostsTest, InvincibilityDoublesTheTimeFactorForNineSecondsInsideAShield) {
  PlayerData::SetCompletedTutorial(true);
  Play();
  GameData::IsInvincible = true;
  StepFrames(1);
  EXPECT_FLOAT_EQ(player->PlayerUpdateTimeMultiplier, 2.0f);
  engine::GameObject* shield = invincible->invincibilityShield.Get();
  ASSERT_NE(shield, nullptr);
  // The first shield went with the menus' car; the boost's hangs on the run's car.
  EXPECT_EQ(shield->transform().parent(), player->PlayerTransform());
  EXPECT_EQ(shield->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(shield->activeSelf());
  // No lane changes meanwhile; the boost's end gives them back.
  auto swipeLeft = [&] { player->OnSwipeReceived(nullptr, Swipe::SwipeDirection::Left); };
  swipeLeft();
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, 0.0f);
  StepFrames(8 * 60);
  swipeLeft();
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, 0.0f);
  const float lasted = 8.0f + kFrame + SecondsUntil([] { return !GameData::IsInvincible; });
  EXPECT_NEAR(lasted + kFrame, 9.0f, 2.5f * kFrame);
  EXPECT_FLOAT_EQ(player->PlayerUpdateTimeMultiplier, 1.0f);
  EXPECT_FALSE(shield->activeSelf());
  swipeLeft();
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, -1.5f);
}

}  // namespace
