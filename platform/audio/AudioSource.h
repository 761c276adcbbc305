#pragma once
// A sound emitter as state. An object may hold several sources; they keep the
// order they were added in (GetComponents<AudioSource>()).
//
// The source plays its clip (one "voice" that Play starts from the beginning,
// looping or not) and any number of one-shots layered over it. Headless, voices
// only keep a playback position, advanced every frame by the real frame time
// times |pitch| (so a pitch of 0 holds them still, and the game's time scale
// does not reach them unless the game sets the pitch); a voice that reaches the
// end of a clip that does not loop is over. A real output follows the state:
// each voice has an id that is new at every start, so the output can tell a
// restart from a voice it already plays, and effectiveVolume() is the gain to
// apply. An output can find every source with Object::FindObjectsOfType.
//
// Playing needs the source enabled on an active object; otherwise Play and
// PlayOneShot log a warning and do nothing. Disabling a source stops it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  struct Voice {
    std::uint64_t id = 0;  // new at every start; never 0 for a voice that started
    AudioClipPtr clip;
    float volumeScale = 1.0f;  // one-shots only; the clip's voice uses 1
    float position = 0.0f;     // seconds into the clip
  };

  // One-shots a source has room for from the start, more than the game's short chimes
  // and knocks ever layer at once, so the first of them takes nothing from the heap in
  // the middle of a run (more still play; the list then grows).
  static constexpr std::size_t kOneShotRoom = 4;

  AudioSource() { oneShots_.reserve(kOneShotRoom); }

  // Mixed by a real output as volume (clamped to [0, 1]) times the group's gain.
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  // Null sends straight to the output (no group attenuation).
  AudioMixerGroupPtr outputAudioMixerGroup;

  const AudioClipPtr& clip() const { return clip_; }
  // Giving a different clip stops the clip's voice (one-shots go on).
  void SetClip(AudioClipPtr clip);

  // Starts the clip from the beginning, paused or not; without a clip, nothing.
  void Play();
  // Ends the clip's voice and every one-shot; clears the paused state.
  void Stop();
  // Holds every voice where it is; nothing when nothing plays.
  void Pause();
  // Lets held voices go on from where they were.
  void UnPause();
  // Plays a clip once over whatever plays, at volume x volumeScale. A null clip
  // is logged and ignored.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // The clip's voice is running (not paused, not over). One-shots do not count.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Playback position of the clip's voice in seconds (0 when stopped).
  float time() const { return voice_.position; }
  // The clip's voice while it plays or is paused; id 0 when there is none.
  const Voice& clipVoice() const { return voice_; }
  const std::vector<Voice>& oneShots() const { return oneShots_; }

  // What a real output multiplies this source's samples by: 0 when muted or not
  // active and enabled, else volume clamped to [0, 1] times the group's gain.
  float effectiveVolume() const;

  // Moves every running voice on by `seconds` of real time (the frame does this;
  // tools may call it).
  void Advance(float seconds);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* what) const;
  // Moves a voice on; false when a clip that does not loop has ended.
  bool Step(Voice& voice, float seconds, bool loops) const;

  AudioClipPtr clip_;
  Voice voice_;
  std::vector<Voice> oneShots_;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
