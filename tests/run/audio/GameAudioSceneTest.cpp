/*
 * Builds the run's audio from a tagged main camera inside a registered scene, then checks the
 * wiring through the static handles that the build leaves behind. The scene has to be loaded and
 * stepped one frame before the music source and the effects pool are read. Music and effects must
 * each be routed to their own mixer group.
 */
#include "run/audio/GameAudioScene.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/render/Camera.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/audio/GameAudioMixer.h"
#include "tests/support/EngineFixture.h"

namespace {

class GameAudioSceneTest : public engine::testing::EngineFixture {};

TEST_F(GameAudioSceneTest, TheBuiltSceneStartsTheAmbienceAndPlaysEffects) {
  RegisterScene("main", [](engine::Scene& scene) {
    engine::GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    GameAudioScene::Build(*camera);
  });
  // Opened before the load, so errors logged while the scene is built count as well as those of
  // the first frame.
  engine::ConsoleCapture log;
  LoadScene("main");
  StepFrames(1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);

  engine::AudioSource* music = GameAudioController::MusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->outputAudioMixerGroup, GameAudioMixer::MusicGroup());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), GameAudioController::Instance->AmbientNoise);

  ASSERT_NE(AudioManager::Manager, nullptr);
  EXPECT_EQ(AudioManager::Manager->m_AudioSourcePool.size(), 10u);
  EXPECT_EQ(AudioManager::Manager->m_PitchAudioSource->outputAudioMixerGroup,
            GameAudioMixer::SoundEffectsGroup());
  // No effect has been played before this one, so it is expected in slot 0 of the pool.
  GameAudioController::PlayJump();
  EXPECT_TRUE(AudioManager::Manager->m_AudioSourcePool[0]->isPlaying());
}

}  // namespace
