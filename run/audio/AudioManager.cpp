/*
 * Plays effects on a pool of audio sources and keeps the volumes in line with two saved mute
 * switches. Start reads the switches, builds the pool and only then applies them, so the new
 * sources get their volume. The play calls take a free source from FreeSource, while stop, pause
 * and resume find sources by the clip they hold. m_AudioPaused runs parallel to m_AudioSourcePool,
 * index for index, and marks what was paused here, so the two must change together. Muting works
 * through volume alone, so a muted effect still plays and still occupies its source.
 */
#include "run/audio/AudioManager.h"

#include <cmath>
#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

AudioManager* AudioManager::Manager = nullptr;
bool AudioManager::SFXMuted = false;
bool AudioManager::MusicMuted = false;

namespace {
// Makes ResetStatics known during static initialisation, so the statics can be put back to their
// defaults without an instance.
const bool kRegistered = engine::StaticState::Register(&AudioManager::ResetStatics);
constexpr const char* kNullClip = "AudioManager: PlaySound() - * AudioClip == null *";
}  // namespace

void AudioManager::ResetStatics() {
  (void)kRegistered;
  Manager = nullptr;
  SFXMuted = false;
  MusicMuted = false;
}

void AudioManager::Awake() {
  claim_.Claim();
}

void AudioManager::OnDestroy() {
  claim_.Release();
}

void AudioManager::Start() {
  // Both switches default to off, that is audible, when the profile holds no value.
  MusicMuted = PlayerData::GetBoolSecure(std::string(MUSIC_MUTED), false);
  SFXMuted = PlayerData::GetBoolSecure(std::string(SOUND_MUTED), false);

  // Must come before the pool is added: the first two sources found are taken as main and pitch
  // source, and on an object lacking them a pool source would be picked instead. With fewer than
  // two, the handles stay empty and their users skip them.
  const std::vector<engine::AudioSource*> own = GetComponents<engine::AudioSource>();
  m_AudioSource = own.size() > 0 ? own[0] : nullptr;
  m_PitchAudioSource = own.size() > 1 ? own[1] : nullptr;

  m_AudioSourcePool.clear();
  m_AudioPaused.clear();
  for (int i = 0; i < MAX_AUDIO_SOURCES; ++i) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    // New sources start silent; the MuteSFX call below raises them to full volume unless effects
    // are switched off.
    source->volume = 0.0f;
    m_AudioSourcePool.emplace_back(source);
    m_AudioPaused.push_back(false);
  }

  // Applies the loaded values to the sources. Each call also writes the same value back to the
  // profile.
  MuteMusic(MusicMuted);
  MuteSFX(SFXMuted);
  GameAudioController::PlayAmbientStreet();
}

bool AudioManager::HasClip(const engine::AudioClipPtr& clip) {
  if (clip != nullptr)
    return true;
  TWUtils::EditorDebug::Log(kNullClip);
  return false;
}

// Returns the first usable pool source and writes its position to index, which the caller needs
// for m_AudioPaused. With none free it returns null and leaves index as it was.
engine::AudioSource* AudioManager::FreeSource(int* index) {
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    // A paused source does not report itself as playing, so without the flag it would look free
    // and its held sound would be overwritten.
    if (s == nullptr || m_AudioPaused[i])
      continue;
    if (s->clip() == nullptr || !s->isPlaying()) {
      *index = static_cast<int>(i);
      return s;
    }
  }
  return nullptr;
}

void AudioManager::ResetMainPitch() {
  if (auto* main = m_AudioSource.Get())
    main->pitch = 1.0f;
}

// Starts the clip on a free source, so the same clip can sound several times at once. A null clip
// is ignored here without the log line HasClip writes, which makes it fine to pass the result of
// an empty clip group.
void AudioManager::PlaySound(const engine::AudioClipPtr& clip) {
  if (clip == nullptr)
    return;
  int index = 0;
  if (engine::AudioSource* s = FreeSource(&index)) {
    s->SetClip(clip);
    s->Play();
    m_AudioPaused[static_cast<std::size_t>(index)] = false;
  }
  ResetMainPitch();
}

// Keeps a clip to one looping source when it is asked for again: a source already holding the clip
// is preferred, and only without one is a free source taken. Calling it while the loop plays calls
// Play again on that same source.
void AudioManager::PlaySoundLooping(const engine::AudioClipPtr& clip) {
  if (!HasClip(clip))
    return;
  engine::AudioSource* chosen = nullptr;
  int index = 0;
  for (std::size_t i = 0; i < m_AudioSourcePool.size() && chosen == nullptr; ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    // Matches on the clip alone, playing or not, so a source that was stopped or paused with this
    // clip is taken up again. Its paused mark is cleared below, or a later ResumeAll would act on
    // it.
    if (s != nullptr && s->clip() == clip) {
      chosen = s;
      index = static_cast<int>(i);
    }
  }
  if (chosen == nullptr)
    chosen = FreeSource(&index);
  if (chosen != nullptr) {
    chosen->SetClip(clip);
    chosen->loop = true;
    chosen->Play();
    m_AudioPaused[static_cast<std::size_t>(index)] = false;
  }
  ResetMainPitch();
}

// Stops every pool source that holds the clip, not just the latest. The source keeps its clip but
// no longer plays, which is enough for FreeSource to hand it out again.
void AudioManager::StopSound(const engine::AudioClipPtr& clip) {
  if (clip == nullptr)
    return;
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    if (s == nullptr || s->clip() != clip)
      continue;
    s->Stop();
    // Loop is cleared because PlaySound does not set it: the next one-time effect on this source
    // would otherwise repeat.
    s->loop = false;
    m_AudioPaused[i] = false;
  }
}

void AudioManager::StopAll() {
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    if (engine::AudioSource* s = m_AudioSourcePool[i].Get()) {
      s->Pause();
      s->Stop();
      s->loop = false;
    }
    // Cleared even when the source itself is gone, so no stale mark is left in the list.
    m_AudioPaused[i] = false;
  }
  // The controller must forget its riding state too. If it still believed the player was, say,
  // flying, the next PlayRiding with that state would see no change and the loop would stay
  // silent.
  GameAudioController::ResetSounds();
}

// Marks only sources that are playing now. Sources paused earlier keep their mark, and idle ones
// stay unmarked so that ResumeAll leaves them alone.
void AudioManager::PauseAll() {
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    if (s != nullptr && s->isPlaying()) {
      s->Pause();
      m_AudioPaused[i] = true;
    }
  }
}

// Resumes whatever carries the paused mark, which includes sources paused singly through
// PauseSound and not just those from PauseAll.
void AudioManager::ResumeAll() {
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    if (!m_AudioPaused[i])
      continue;
    if (engine::AudioSource* s = m_AudioSourcePool[i].Get())
      s->UnPause();
    m_AudioPaused[i] = false;
  }
}

void AudioManager::PauseSound(const engine::AudioClipPtr& clip) {
  if (!HasClip(clip))
    return;
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    if (s != nullptr && s->clip() == clip && s->isPlaying()) {
      s->Pause();
      m_AudioPaused[i] = true;
    }
  }
}

// Giving the clip to every pool source first (as a resume by clip once did) would
// cut off every other sound and resume paused sources with the wrong clip; only the
// sources that hold it and were paused here go on.
void AudioManager::ResumeSound(const engine::AudioClipPtr& clip) {
  if (!HasClip(clip))
    return;
  for (std::size_t i = 0; i < m_AudioSourcePool.size(); ++i) {
    engine::AudioSource* s = m_AudioSourcePool[i].Get();
    if (s != nullptr && m_AudioPaused[i] && s->clip() == clip) {
      s->UnPause();
      m_AudioPaused[i] = false;
    }
  }
}

// Plays on the main source instead of the pool, so it never runs out of sources, but StopSound,
// PauseAll and the other pool calls do not reach it. The option volume scales the clip on top of
// the source's own volume, so a muted main source stays silent.
void AudioManager::PlaySoundOneShot(const engine::AudioClipPtr& clip) {
  if (!HasClip(clip))
    return;
  if (engine::AudioSource* main = m_AudioSource.Get()) {
    main->pitch = 1.0f;
    main->PlayOneShot(clip, GameData::OptionSoundVolume);
  }
}

// Key 49 is the 440 Hz reference and 27.5 Hz is key 1, so the result is a plain pitch factor. For
// i = 1 the exponent is -4, giving 440 / 16 / 27.5 = 1; for i = 2 it is about 1.059, and for i =
// 15 about 2.245. The cast comes before the division, which would otherwise drop the fraction of a
// semitone step.
float AudioManager::GetSoundTone(int i) {
  return std::exp2(static_cast<float>(i - 49) / 12.0f) * 440.0f / 27.5f;
}

void AudioManager::PlaySoundWithIncreasingPitch(const engine::AudioClipPtr& clip) {
  if (clip == nullptr)
    return;
  engine::AudioSource* pitchSource = m_PitchAudioSource.Get();
  const float now = engine::Time::time();
  // After a long gap, coins at 10.0, 10.5 and 11.0 seconds play at 1.0, about 1.059 and about
  // 1.122. One at 12.0 comes 1.0 second after the last, more than the 0.8 allowed, so it starts
  // again at the base pitch. A gap of exactly the limit still counts as a continuation.
  if (now - timeSinceLastPitchIncrease > TIME_BEFORE_PITCH_RESET) {
    pitchCount = 1;
    if (pitchSource != nullptr)
      pitchSource->pitch = InitialPitch;
  } else {
    // At the top step the count stays put, so a long run of coins repeats the highest pitch
    // instead of climbing on.
    if (pitchCount < kTopPitchStep)
      ++pitchCount;
    if (pitchSource != nullptr)
      pitchSource->pitch = GetSoundTone(pitchCount);
  }
  if (pitchSource != nullptr)
    pitchSource->PlayOneShot(clip, GameData::OptionSoundVolume);
  // Holds the moment of the last chime, not a duration. It is written on both branches, so the gap
  // is measured from the previous coin and not from the start of the run.
  timeSinceLastPitchIncrease = now;
}

void AudioManager::MuteMusic(bool muted) {
  if (!muted) {
    UnMuteMusic();
    return;
  }
  SetMusicSwitch(true);
}

void AudioManager::UnMuteMusic() {
  SetMusicSwitch(false);
}

// The flag and the profile are updated even when there is no music source at the moment;
// RestoreSound can apply the flag once there is one.
void AudioManager::SetMusicSwitch(bool muted) {
  if (auto* music = GameAudioController::MusicSource())
    music->volume = muted ? 0.0f : 1.0f;
  MusicMuted = muted;
  PlayerData::SetBoolSecure(std::string(MUSIC_MUTED), muted);
}

// Reaches the pool, the main and the pitch source alike, and changes neither the flag nor the
// profile. That lets PauseSoundForVideo use it for a passing silence.
void AudioManager::SetEffectVolumes(float volume) {
  for (auto& handle : m_AudioSourcePool)
    if (auto* s = handle.Get())
      s->volume = volume;
  if (auto* main = m_AudioSource.Get())
    main->volume = volume;
  if (auto* pitch = m_PitchAudioSource.Get())
    pitch->volume = volume;
}

void AudioManager::MuteSFX(bool muted) {
  if (!muted) {
    UnMuteSFX();
    return;
  }
  SetEffectVolumes(0.0f);
  SFXMuted = true;
  // Obstacles carry sound outside this pool, so the run is told separately, if one exists.
  if (csVellDash* run = csVellDash::Instance())
    run->MuteObstacles(true);
  PlayerData::SetBoolSecure(std::string(SOUND_MUTED), true);
}

void AudioManager::UnMuteSFX() {
  SetEffectVolumes(1.0f);
  SFXMuted = false;
  PlayerData::SetBoolSecure(std::string(SOUND_MUTED), false);
}

// Leaves SFXMuted and MusicMuted as they are, because RestoreSound reads them afterwards to decide
// what becomes audible again.
void AudioManager::PauseSoundForVideo() {
  SetEffectVolumes(0.0f);
  if (auto* music = GameAudioController::MusicSource())
    music->volume = 0.0f;
}

// Sends both flags through the normal switch calls, so an output the player had muted before the
// video stays muted after it.
void AudioManager::RestoreSound() {
  MuteMusic(MusicMuted);
  MuteSFX(SFXMuted);
}
