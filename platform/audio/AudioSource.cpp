/*
 * Keeps the clip's voice and the layered one-shots as plain state that an output can read. Play
 * and PlayOneShot make voices with fresh ids; Update hands the unscaled frame time to Advance,
 * which moves them through Step and drops those that have ended. Both kinds share one paused flag,
 * so Pause and UnPause act on them together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
std::uint64_t NextVoiceId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_)
    return;
  clip_ = std::move(clip);
  playing_ = false;
  voice_ = {};
  // One-shots may still be held by the same flag, so it is cleared only when there are none.
  if (oneShots_.empty())
    paused_ = false;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled())
    return true;
  Console::Warning(std::string("AudioSource on ") + name() + ": cannot " + what +
                   " while the source is disabled or its object inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play"))
    return;
  if (clip_ == nullptr)
    return;
  voice_ = {NextVoiceId(), clip_, 1.0f, 0.0f};
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  voice_ = {};
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty())
    paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (clip == nullptr) {
    Console::Warning("AudioSource on " + name() + ": PlayOneShot was given no clip");
    return;
  }
  if (!CanPlay("play a one-shot"))
    return;
  oneShots_.push_back({NextVoiceId(), std::move(clip), volumeScale, 0.0f});
}

float AudioSource::effectiveVolume() const {
  if (mute || !isActiveAndEnabled())
    return 0.0f;
  const float gain = outputAudioMixerGroup ? outputAudioMixerGroup->linearGain() : 1.0f;
  return std::clamp(volume, 0.0f, 1.0f) * gain;
}

bool AudioSource::Step(Voice& voice, float seconds, bool loops) const {
  const float length = voice.clip ? voice.clip->length() : 0.0f;
  voice.position += seconds * std::fabs(pitch);
  if (voice.position < length)
    return true;
  // A clip of no length ends even when looping, which also keeps a zero divisor from fmod below.
  if (!loops || length <= 0.0f)
    return false;
  // Keeps the overshoot: a 3 s clip at 2.5 s, moved 0.5 s at pitch 2, reaches 3.5 and goes on from
  // 0.5.
  voice.position = std::fmod(voice.position, length);
  return true;
}

void AudioSource::Advance(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (paused_ || !(seconds > 0.0f))
    return;
  if (playing_ && !Step(voice_, seconds, loop)) {
    playing_ = false;
    voice_ = {};
  }
  std::erase_if(oneShots_, [&](Voice& v) { return !Step(v, seconds, false); });
}

void AudioSource::Update() {
  Advance(Time::unscaledDeltaTime());
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
