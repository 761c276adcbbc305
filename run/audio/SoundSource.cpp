/*
 * Plays one library entry through an audio source that is prepared on first need and then kept in
 * a handle. PlaySound and StopSound reach it through Source(), which also resolves the mixer
 * group. Music entries share musicSoundSource, through which a newly started one stops its
 * predecessor.
 */
#include "run/audio/SoundSource.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "run/audio/SoundController.h"

engine::Handle<SoundSource> SoundSource::musicSoundSource;

namespace {
const bool kRegistered = engine::StaticState::Register(&SoundSource::ResetStatics);
}  // namespace

void SoundSource::ResetStatics() {
  (void)kRegistered;
  musicSoundSource = nullptr;
}

engine::AudioMixerGroupPtr SoundSource::Group() {
  if (group == nullptr) {
    // A controller above this object is preferred; the global one is used only if it already
    // exists, so looking up a group never creates a controller.
    SoundController* controller = GetComponentInParent<SoundController>();
    if (controller == nullptr && SoundController::InstanceExists())
      controller = SoundController::Instance();
    if (controller != nullptr)
      group = controller->GetMixerGroup(mixType);
  }
  return group;
}

engine::AudioSource* SoundSource::Source() {
  if (engine::AudioSource* s = source.Get())
    return s;
  engine::AudioSource* s = GetComponent<engine::AudioSource>();
  if (s == nullptr)
    s = gameObject().AddComponent<engine::AudioSource>();
  s->SetClip(clip);
  s->outputAudioMixerGroup = Group();
  source = s;
  return s;
}

void SoundSource::PlaySound(bool oneShot) {
  engine::AudioSource* s = Source();
  if (s == nullptr)
    return;
  if (oneShot) {
    // Returning here skips the music bookkeeping too: a music entry played as a one shot neither
    // stops the current music nor becomes it.
    s->PlayOneShot(s->clip());
    return;
  }
  if (s->isPlaying())
    return;
  if (mixType == AudioMixType::Music) {
    if (SoundSource* previous = musicSoundSource.Get())
      previous->StopSound();
    musicSoundSource = this;
  }
  s->Play();
}

void SoundSource::StopSound() {
  if (engine::AudioSource* s = Source())
    s->Stop();
}

void SoundSource::SetTimeScale(float scale) {
  if (!AffectedByTimeScale)
    return;
  // Uses the handle directly, so a change of scale does not add an audio source to an entry that
  // has not needed one.
  if (engine::AudioSource* s = source.Get())
    s->pitch = scale;
}
