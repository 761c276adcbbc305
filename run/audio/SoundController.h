#pragma once
// The app-wide mixer sound library: sounds by SoundType, each routed to the music
// or the effects group of the game's mixer, and the settings panel's two switches
// that mute those groups (preferences "TWMusicMute" and "TWSFXMute"). Its object
// survives scene loads; its library is every SoundSource on the object and its
// active children, gathered once.
//
// Sounds that follow the time scale slow down and stop with it: every frame a
// changed global time scale becomes their pitch.

#include <map>
#include <string>

#include "foundation/services/Singleton.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Handle.h"
#include "run/audio/SoundType.h"

class SoundSource;

class SoundController : public Singleton<SoundController> {
 public:
  static constexpr float kMutedVolume = engine::AudioMixer::kMuteDecibels;

  SoundController();

  // The game mixer's groups and their unmuted levels in dB (as its template sets them).
  engine::AudioMixerGroupPtr soundEffectMixerGroup;
  engine::AudioMixerGroupPtr musicMixerGroup;
  float soundEffectsVolume = 0.0f;
  float musicVolume = 0.0f;
  std::map<SoundType, engine::Handle<SoundSource>> soundDictionary;
  float previousTimeScale = 1.0f;

  // The settings panel's switches, read and written through their preferences.
  static bool MusicMute();
  static void SetMusicMute(bool value);
  static bool SFXMute();
  static void SetSFXMute(bool value);

  void SetDictionaries();
  void PlaySound(SoundType type, bool oneShot);
  void PlaySound(SoundType type) { PlaySound(type, false); }
  void PlaySoundOneShot(SoundType type) { PlaySound(type, true); }
  void PlaySound(SoundSource& source);
  void PlaySoundOneShot(SoundSource& source);
  void StopSound(SoundType type);

  engine::AudioMixerGroupPtr GetMixerGroup(AudioMixType type) const;
  void MuteAudioMixerGroup(AudioMixType type, bool mute);
  // "Volume_" + the group's name becomes -80 dB when muted, else the group's level.
  // A problem is logged and changes nothing.
  void MuteAudioMixerGroup(const engine::AudioMixerGroupPtr& group, bool mute);
  // Toggles the group and remembers the new state in its switch.
  void MuteAudioMixerGroup(const engine::AudioMixerGroupPtr& group);
  // Exactly -80 dB.
  bool IsMixerMute(const engine::AudioMixerGroupPtr& group) const;
  float GetMixerVolume(const engine::AudioMixerGroupPtr& group) const;

  static void ResetStatics();

 protected:
  void Constructor() override;
  void Start() override;
  void Update() override;

 private:
  static std::string VolumeParameter(const engine::AudioMixerGroup& group);
  SoundSource* Registered(SoundType type);
};
