/*
 * Maps each SoundType to its SoundSource and passes play, stop and time scale requests on to the
 * sources; muting works separately, on the volume parameters the mixer exposes. The dictionary is
 * filled in Constructor, or by a later request by type if it is still empty. Start applies the
 * saved switches to the mixer. After that, the toggling overload of MuteAudioMixerGroup changes
 * both mixer and switch, whereas the overloads taking a bool leave the switch alone.
 */
#include "run/audio/SoundController.h"

#include <memory>

#include "foundation/logging/FileLogger.h"
#include "foundation/prefs/TWPref.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioMixer.h"
#include "run/audio/SoundSource.h"

namespace {
struct Switches {
  TWPrefBool music{"TWMusicMute", false};
  TWPrefBool sfx{"TWSFXMute", false};
};
// Holds the preference objects, made by Prefs() on first use; after ResetStatics the next access
// makes new ones.
std::unique_ptr<Switches>& SharedSwitches() {
  static std::unique_ptr<Switches> switches;
  return switches;
}
Switches& Prefs() {
  auto& s = SharedSwitches();
  if (!s)
    s = std::make_unique<Switches>();
  return *s;
}
const bool kRegistered = engine::StaticState::Register(&SoundController::ResetStatics);
}  // namespace

void SoundController::ResetStatics() {
  (void)kRegistered;
  SharedSwitches().reset();
}

SoundController::SoundController()
    : soundEffectMixerGroup(GameAudioMixer::SoundEffectsGroup()),
      musicMixerGroup(GameAudioMixer::MusicGroup()) {}

bool SoundController::MusicMute() {
  return Prefs().music.Value();
}
void SoundController::SetMusicMute(bool value) {
  Prefs().music.SetValue(value);
}
bool SoundController::SFXMute() {
  return Prefs().sfx.Value();
}
void SoundController::SetSFXMute(bool value) {
  Prefs().sfx.SetValue(value);
}

void SoundController::Constructor() {
  engine::Object::DontDestroyOnLoad(this);
  SetDictionaries();
}

void SoundController::Start() {
  MuteAudioMixerGroup(AudioMixType::SoundFX, SFXMute());
  MuteAudioMixerGroup(AudioMixType::Music, MusicMute());
}

void SoundController::Update() {
  const float scale = engine::Time::timeScale();
  // Sources are told only when the scale changes. As previousTimeScale starts at 1, a first frame
  // at 1 sends nothing, while a drop to 0.5 sends 0.5 once.
  if (scale == previousTimeScale)
    return;
  previousTimeScale = scale;
  for (auto& [type, handle] : soundDictionary)
    if (SoundSource* s = handle.Get())
      s->SetTimeScale(scale);
}

void SoundController::SetDictionaries() {
  // Once anything has been gathered the search is not repeated, so a source added later is not
  // picked up; while the dictionary is empty, each request by type searches again.
  if (!soundDictionary.empty())
    return;
  // The first source found for a type wins, because try_emplace leaves an existing entry as it is.
  for (SoundSource* s : GetComponentsInChildren<SoundSource>(false))
    soundDictionary.try_emplace(s->type, s);
}

SoundSource* SoundController::Registered(SoundType type) {
  SetDictionaries();
  const auto it = soundDictionary.find(type);
  // Null means either that the type has no entry or that the entry's handle no longer yields a
  // source; callers treat both as nothing to play or stop.
  return it != soundDictionary.end() ? it->second.Get() : nullptr;
}

void SoundController::PlaySound(SoundType type, bool oneShot) {
  if (SoundSource* s = Registered(type))
    s->PlaySound(oneShot);
}

void SoundController::PlaySound(SoundSource& source) {
  source.PlaySound(false);
}

void SoundController::PlaySoundOneShot(SoundSource& source) {
  source.PlaySound(true);
}

void SoundController::StopSound(SoundType type) {
  if (SoundSource* s = Registered(type))
    s->StopSound();
}

engine::AudioMixerGroupPtr SoundController::GetMixerGroup(AudioMixType type) const {
  return type == AudioMixType::Music ? musicMixerGroup : soundEffectMixerGroup;
}

std::string SoundController::VolumeParameter(const engine::AudioMixerGroup& group) {
  return GameAudioMixer::kVolumePrefix + group.name();
}

void SoundController::MuteAudioMixerGroup(AudioMixType type, bool mute) {
  MuteAudioMixerGroup(GetMixerGroup(type), mute);
}

void SoundController::MuteAudioMixerGroup(const engine::AudioMixerGroupPtr& group, bool mute) {
  if (group == nullptr) {
    TWUtils::FileLogger::LogErrorToFile("SoundController: no mixer group to mute");
    return;
  }
  const std::string parameter = VolumeParameter(*group);
  if (!group->audioMixer().HasParameter(parameter)) {
    TWUtils::FileLogger::LogErrorToFile("SoundController: the mixer exposes no " + parameter);
    return;
  }
  // Unmuting writes the group's configured level, not the level it had before muting. With the
  // default levels that is 0 dB.
  group->audioMixer().SetFloat(parameter, mute ? kMutedVolume : GetMixerVolume(group));
}

void SoundController::MuteAudioMixerGroup(const engine::AudioMixerGroupPtr& group) {
  // The state to flip is read from the mixer, not from the saved switch: a group now at
  // kMutedVolume gives mute = false, gets its level back and has false stored.
  const bool mute = !IsMixerMute(group);
  MuteAudioMixerGroup(group, mute);
  if (group != nullptr && group == soundEffectMixerGroup)
    SetSFXMute(mute);
  else if (group != nullptr && group == musicMixerGroup)
    SetMusicMute(mute);
}

bool SoundController::IsMixerMute(const engine::AudioMixerGroupPtr& group) const {
  if (group == nullptr)
    return false;
  const std::string parameter = VolumeParameter(*group);
  if (!group->audioMixer().HasParameter(parameter))
    return false;
  // The exact float comparison relies on muting writing this same constant; a group that is merely
  // turned down counts as unmuted.
  return group->audioMixer().GetFloat(parameter) == kMutedVolume;
}

float SoundController::GetMixerVolume(const engine::AudioMixerGroupPtr& group) const {
  if (group != nullptr && group == musicMixerGroup)
    return musicVolume;
  if (group != nullptr && group == soundEffectMixerGroup)
    return soundEffectsVolume;
  // A group that is neither of the two has no configured level, so unmuting it sets 0 dB.
  return 0.0f;
}
