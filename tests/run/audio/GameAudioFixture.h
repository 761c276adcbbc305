#pragma once
// A game scene's audio set-up for tests: the main camera with its music source, and
// the audio object (main source, pitch source, AudioManager, GameAudioController)
// whose every sound field holds its own one-second tone (groups two of them,
// "Jumps1" and "Jumps2"). The managers have started when SetUp returns.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioClips.h"
#include "run/audio/GameAudioController.h"
#include "tests/support/EngineFixture.h"

namespace audio::testing {

class GameAudioFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildScene();
  }

  void BuildScene() {
    LoadEmptyScene();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    music_ = camera->AddComponent<engine::AudioSource>();
    music_->loop = true;

    engine::GameObject* audio = engine::GameObject::Create("Audio");
    main_ = audio->AddComponent<engine::AudioSource>();
    pitch_ = audio->AddComponent<engine::AudioSource>();
    controller_ = audio->AddComponent<GameAudioController>();
    for (const GameAudioClips::Field& f : GameAudioClips::Fields()) {
      const std::string name(f.name);
      if (f.clip != nullptr)
        controller_->*(f.clip) = Tone(name);
      else
        controller_->*(f.group) = {Tone(name + "1"), Tone(name + "2")};
    }
    manager_ = audio->AddComponent<AudioManager>();
    StepFrames(1);  // the manager starts
  }

  static engine::AudioClipPtr Tone(const std::string& name, float seconds = 1.0f) {
    return engine::AudioClip::Tone(name, 440.0f, seconds, engine::AudioClip::Wave::Sine, 0.5f,
                                   1000);
  }

  AudioManager& manager() { return *manager_; }
  GameAudioController& controller() { return *controller_; }
  engine::AudioSource& pool(int i) {
    return *manager_->m_AudioSourcePool[static_cast<std::size_t>(i)].Get();
  }
  int poolSize() const { return static_cast<int>(manager_->m_AudioSourcePool.size()); }

  // Pool sources now playing the clip (as their clip's voice).
  int Playing(const engine::AudioClipPtr& clip) {
    int n = 0;
    for (int i = 0; i < poolSize(); ++i)
      n += pool(i).clip() == clip && pool(i).isPlaying() ? 1 : 0;
    return n;
  }
  bool PlayingAnyOf(const GameAudioController::ClipGroup& group) {
    for (const auto& clip : group)
      if (Playing(clip) > 0)
        return true;
    return false;
  }
  // The clips the pool is playing, in pool order.
  std::vector<std::string> PlayingNames() {
    std::vector<std::string> out;
    for (int i = 0; i < poolSize(); ++i)
      if (pool(i).isPlaying())
        out.push_back(pool(i).clip()->name());
    return out;
  }

  engine::AudioSource* music_ = nullptr;
  engine::AudioSource* main_ = nullptr;
  engine::AudioSource* pitch_ = nullptr;
  GameAudioController* controller_ = nullptr;
  AudioManager* manager_ = nullptr;
};

}  // namespace audio::testing
