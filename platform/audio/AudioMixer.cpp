/*
 * Keeps named groups with a volume in decibels and a table of parameter names that point at them.
 * SetFloat and GetFloat look a name up in that table and write or read the group's volume, which
 * linearGain turns into a factor when asked. The mixer owns its groups; callers get pointers that
 * share the mixer's lifetime. Lookups of groups and parameters are linear scans for the exact
 * name.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Console.h"

namespace engine {

float AudioMixerGroup::linearGain() const {
  return AudioMixer::DecibelsToLinear(volumeDecibels_);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

float AudioMixer::DecibelsToLinear(float decibels) {
  // -20 dB gives 0.1, while -80 gives exactly 0 instead of 0.0001.
  if (!(decibels > kMuteDecibels))  // also not-a-number
    return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
  if (group == nullptr)
    return nullptr;
  // Points at the group but counts as an owner of the mixer, which holds the group.
  // shared_from_this needs an existing shared owner, which Create provides.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::string exposedVolume) {
  // `exposedVolume` is ignored on this path; the existing group keeps the parameter names it has.
  if (auto existing = FindGroup(name)) {
    Console::Error("AudioMixer " + name_ + ": a group named " + name + " exists already");
    return existing;
  }
  // Checked before the group is added, so a refusal leaves the mixer unchanged.
  if (!exposedVolume.empty() && HasParameter(exposedVolume)) {
    Console::Error("AudioMixer " + name_ + ": the parameter " + exposedVolume +
                   " is exposed already");
    return nullptr;
  }
  // Each group has its own allocation, so the raw pointers in `exposed_` stay valid when the
  // vector grows.
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name))));
  AudioMixerGroup* group = groups_.back().get();
  if (!exposedVolume.empty())
    exposed_.push_back({std::move(exposedVolume), group});
  return Share(group);
}

bool AudioMixer::ExposeVolume(AudioMixerGroup& group, std::string parameter) {
  if (&group.audioMixer() != this) {
    Console::Error("AudioMixer " + name_ + ": the group " + group.name() + " is not in this mixer");
    return false;
  }
  if (parameter.empty() || HasParameter(parameter)) {
    Console::Error("AudioMixer " + name_ + ": cannot expose \"" + parameter + "\"");
    return false;
  }
  // A group may be exposed under several names, which then all set the same volume.
  exposed_.push_back({std::move(parameter), &group});
  return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
  for (auto& g : groups_)
    if (g->name() == name)
      return Share(g.get());
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (auto& g : groups_)
    out.push_back(Share(g.get()));
  return out;
}

const AudioMixer::Exposed* AudioMixer::FindParameter(std::string_view parameter) const {
  for (const Exposed& e : exposed_)
    if (e.parameter == parameter)
      return &e;
  return nullptr;
}

bool AudioMixer::HasParameter(std::string_view parameter) const {
  return FindParameter(parameter) != nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const Exposed* e = FindParameter(parameter);
  if (e == nullptr) {
    Console::Error("AudioMixer " + name_ + ": no exposed parameter named \"" +
                   std::string(parameter) + "\"");
    return false;
  }
  // Infinities and values above 0 are stored as they are; linearGain turns negative infinity into
  // 0.
  if (std::isnan(value)) {
    Console::Error("AudioMixer " + name_ + ": " + std::string(parameter) + " cannot be NaN");
    return false;
  }
  e->group->volumeDecibels_ = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  // The overload returning an optional does the lookup and the logging; `value` is left alone when
  // the name is unknown.
  const std::optional<float> found = GetFloat(parameter);
  if (found)
    value = *found;
  return found.has_value();
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  const Exposed* e = FindParameter(parameter);
  if (e == nullptr) {
    Console::Error("AudioMixer " + name_ + ": no exposed parameter named \"" +
                   std::string(parameter) + "\"");
    return std::nullopt;
  }
  return e->group->volumeDecibels_;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> out;
  for (const Exposed& e : exposed_)
    out.push_back(e.parameter);
  return out;
}

}  // namespace engine
