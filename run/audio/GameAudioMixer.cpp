/*
 * Creates the mixer with its two groups when first asked for and finds the groups by name. The
 * accessors go through Mixer(), so one called after Reset builds a new mixer.
 */
#include "run/audio/GameAudioMixer.h"

#include <memory>
#include <string>

#include "platform/core/StaticState.h"

namespace {
std::shared_ptr<engine::AudioMixer>& Shared() {
  static std::shared_ptr<engine::AudioMixer> mixer;
  return mixer;
}
const bool kRegistered = engine::StaticState::Register(&GameAudioMixer::Reset);
}  // namespace

engine::AudioMixer& GameAudioMixer::Mixer() {
  (void)kRegistered;
  auto& mixer = Shared();
  if (!mixer) {
    mixer = engine::AudioMixer::Create("GameMixer");
    // The parameter is the prefix plus the group's name, as in "Volume_Music"; SoundController
    // builds the same string to mute a group.
    for (const char* group : {kMusicGroup, kSoundEffectsGroup})
      mixer->AddGroup(group, std::string(kVolumePrefix) + group);
  }
  return *mixer;
}

engine::AudioMixerGroupPtr GameAudioMixer::MusicGroup() {
  return Mixer().FindGroup(kMusicGroup);
}

engine::AudioMixerGroupPtr GameAudioMixer::SoundEffectsGroup() {
  return Mixer().FindGroup(kSoundEffectsGroup);
}

void GameAudioMixer::Reset() {
  Shared().reset();
}
