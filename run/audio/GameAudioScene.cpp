/*
 * Assembles the scene's audio on two objects, the camera and a new "Audio" object, and returns
 * pointers to the parts. Each call creates another audio object, while a source the camera already
 * has is reused.
 */
#include "run/audio/GameAudioScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioClips.h"
#include "run/audio/GameAudioController.h"
#include "run/audio/GameAudioMixer.h"

GameAudioScene::Parts GameAudioScene::Build(engine::GameObject& camera) {
  Parts parts;
  parts.music = camera.GetComponent<engine::AudioSource>();
  // A source found on the camera keeps its own loop flag and mixer group; only one added here is
  // set up.
  if (parts.music == nullptr) {
    parts.music = camera.AddComponent<engine::AudioSource>();
    parts.music->loop = true;
    parts.music->outputAudioMixerGroup = GameAudioMixer::MusicGroup();
  }

  engine::GameObject* audio = engine::GameObject::Create("Audio");
  for (int i = 0; i < 2; ++i)  // the main source, then the coin chime's
    audio->AddComponent<engine::AudioSource>()->outputAudioMixerGroup =
        GameAudioMixer::SoundEffectsGroup();
  parts.controller = audio->AddComponent<GameAudioController>();
  GameAudioClips::LoadShipped(*parts.controller);
  parts.manager = audio->AddComponent<AudioManager>();
  return parts;
}
