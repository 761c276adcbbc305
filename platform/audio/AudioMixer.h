#pragma once
// A mixer as state: named groups that sources send their output to, each with
// a volume in decibels, and exposed float parameters by name. Headless, nothing
// is mixed; a real output reads each group's gain.
//
//   auto mixer = engine::AudioMixer::Create("Main");
//   auto music = mixer->AddGroup("Music", "Volume_Music");   // exposes its volume
//   source->outputAudioMixerGroup = music;
//   mixer->SetFloat("Volume_Music", engine::AudioMixer::kMuteDecibels);  // silent
//
// A group keeps its mixer alive (it shares the mixer's ownership), so a source
// may hold its group without anything else holding the mixer. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return *mixer_; }
  // Attenuation in dB: 0 is unchanged, kMuteDecibels (-80) and below is silence.
  float volumeDecibels() const { return volumeDecibels_; }
  // The factor a real output multiplies the group's samples by (0 when muted).
  float linearGain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name) : name_(std::move(name)), mixer_(&mixer) {}

  std::string name_;
  AudioMixer* mixer_;
  float volumeDecibels_ = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kMuteDecibels = -80.0f;

  static std::shared_ptr<AudioMixer> Create(std::string name);
  // 0 at or below kMuteDecibels, else 10^(dB / 20).
  static float DecibelsToLinear(float decibels);

  const std::string& name() const { return name_; }

  // A new group; a non-empty `exposedVolume` exposes the group's volume under
  // that parameter name. A name already used for a group or a parameter is
  // refused with an error (the group that has it is returned, or null).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::string exposedVolume = {});
  // Exposes an existing group's volume under a parameter name; false (logged)
  // when the name is taken or the group belongs to another mixer.
  bool ExposeVolume(AudioMixerGroup& group, std::string parameter);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
  std::vector<std::shared_ptr<AudioMixerGroup>> groups();

  // Exposed parameters. An unknown name is logged as an error and changes
  // nothing; SetFloat answers whether it set, GetFloat whether it found.
  bool SetFloat(std::string_view parameter, float value);
  bool GetFloat(std::string_view parameter, float& value) const;
  std::optional<float> GetFloat(std::string_view parameter) const;
  bool HasParameter(std::string_view parameter) const;
  std::vector<std::string> exposedParameters() const;

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  struct Exposed {
    std::string parameter;
    AudioMixerGroup* group;
  };
  const Exposed* FindParameter(std::string_view parameter) const;
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace engine
