#pragma once
// The game's audio mixer: a music group and an effects group, each with its volume
// exposed as "Volume_" + the group's name. The sound controller mutes the groups
// (the settings panel's switches); the scene routes sources into them. One mixer
// for the process, as an asset would be.

#include "platform/audio/AudioMixer.h"

class GameAudioMixer {
 public:
  static constexpr const char* kMusicGroup = "Music";
  static constexpr const char* kSoundEffectsGroup = "SFX";
  static constexpr const char* kVolumePrefix = "Volume_";

  static engine::AudioMixer& Mixer();
  static engine::AudioMixerGroupPtr MusicGroup();
  static engine::AudioMixerGroupPtr SoundEffectsGroup();

  static void Reset();
};
