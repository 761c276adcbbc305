#pragma once
// The game scene's sound-effect output: a fixed pool of audio sources made at
// start, a main source, a pitch source for the rising coin chime, and the options
// screen's two mute switches (saved in the profile as "MusicMuted" and
// "SoundMuted"). GameAudioController plays every effect through it.
//
// Its object carries the main source first and the pitch source second; the pool
// is added after them. A pool source is free when it holds no clip or is not
// playing, and is not paused by this manager. When none is free a new effect is
// dropped.

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceClaim.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component {
 public:
  static constexpr std::string_view MUSIC_MUTED = "MusicMuted";
  static constexpr std::string_view SOUND_MUTED = "SoundMuted";
  static constexpr float TIME_BEFORE_PITCH_RESET = 0.8f;
  static constexpr float InitialPitch = 1.0f;
  // The highest step of the coin chime: fourteen semitones above the base.
  static constexpr int kTopPitchStep = 15;

  static AudioManager* Manager;
  static bool SFXMuted;
  static bool MusicMuted;

  int MAX_AUDIO_SOURCES = 10;  // pool size; set before the manager starts
  float timeSinceLastPitchIncrease = 0.0f;
  engine::Handle<engine::AudioSource> m_AudioSource;
  engine::Handle<engine::AudioSource> m_PitchAudioSource;
  std::vector<engine::Handle<engine::AudioSource>> m_AudioSourcePool;
  std::vector<bool> m_AudioPaused;
  int pitchCount = 1;

  void PlaySound(const engine::AudioClipPtr& clip);
  void PlaySoundLooping(const engine::AudioClipPtr& clip);
  void StopSound(const engine::AudioClipPtr& clip);
  void StopAll();
  void PauseAll();
  void ResumeAll();
  void PauseSound(const engine::AudioClipPtr& clip);
  // Resumes the pool sources that hold the clip and that this manager paused.
  void ResumeSound(const engine::AudioClipPtr& clip);
  void PlaySoundOneShot(const engine::AudioClipPtr& clip);
  // The coin chime: less than TIME_BEFORE_PITCH_RESET after the last one, one
  // semitone higher (at most fourteen); after a longer gap, the base pitch again.
  void PlaySoundWithIncreasingPitch(const engine::AudioClipPtr& clip);
  // The frequency ratio of piano key i to the lowest key (1 for i = 1; each step
  // one equal-tempered semitone).
  static float GetSoundTone(int i);

  void MuteMusic(bool muted);
  void UnMuteMusic();
  void MuteSFX(bool muted);
  void UnMuteSFX();
  // Silences every output for an advert without touching the switches.
  void PauseSoundForVideo();
  // Puts back what the switches say.
  void RestoreSound();

  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Logs the missing-clip message; true when there is a clip.
  static bool HasClip(const engine::AudioClipPtr& clip);
  engine::AudioSource* FreeSource(int* index);
  void SetEffectVolumes(float volume);
  // The music switch: the music source's volume, the flag and the profile.
  void SetMusicSwitch(bool muted);
  void ResetMainPitch();

  engine::InstanceClaim<AudioManager> claim_{Manager, this};
};
