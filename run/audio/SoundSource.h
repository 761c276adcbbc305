#pragma once
// One entry of the sound controller's library: a clip of a SoundType, routed to the
// music or the effects group. It lives on a child of the sound controller's object.
// Its audio source is the object's own (one is added when there is none), given the
// entry's clip and group the first time it is needed.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "run/audio/SoundType.h"

namespace engine {
class AudioSource;
}

class SoundSource : public engine::Component {
 public:
  AudioMixType mixType = AudioMixType::SoundFX;
  SoundType type = SoundType::Music_Ode;
  // When unset, the sound controller's group for mixType (then kept).
  engine::AudioMixerGroupPtr group;
  engine::AudioClipPtr clip;
  // When unset, taken on first use (then kept).
  engine::Handle<engine::AudioSource> source;
  // Its pitch follows the game's time scale.
  bool AffectedByTimeScale = true;

  // The music entry now playing; a new music entry stops it.
  static engine::Handle<SoundSource> musicSoundSource;

  // One shot: plays the clip once over whatever plays. Otherwise starts the clip
  // unless it already plays (a music entry first stops the music playing).
  void PlaySound(bool oneShot);
  void StopSound();
  void SetTimeScale(float scale);
  SoundType Type() const { return type; }

  static void ResetStatics();

 private:
  engine::AudioSource* Source();
  engine::AudioMixerGroupPtr Group();
};
