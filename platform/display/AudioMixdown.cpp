/*
 * Keeps a private copy of each playing voice, keyed by its id, and adds them all into an output
 * buffer. Follow refreshes the copies from the audio sources through Take, and Mix then moves each
 * play head along and sums the samples. A voice is heard only after a Follow has taken it up, and
 * changes to volume, pitch or pause are heard from the Mix after the next Follow.
 */
#include "platform/display/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace engine::display {

// The frequency is held to at least 1 because Take divides by it; the filter is built from the
// corrected members, not from the raw arguments.
AudioMixdown::AudioMixdown(int frequency, int channels)
    : frequency_(std::max(1, frequency)),
      channels_(std::clamp(channels, 1, 8)),
      lowPass_(frequency_, channels_) {}

void AudioMixdown::Take(const AudioSource& source, std::uint64_t id, const AudioClipPtr& clip,
                        float position, float volumeScale, bool loops) {
  if (id == 0 || !clip || clip->samples() == 0)
    return;
  // An id already known keeps its clip and head; only the settings below are refreshed, so
  // playback does not jump to the source's position.
  auto [it, fresh] = voices_.try_emplace(id);
  Voice& v = it->second;
  if (fresh) {
    v.clip = clip;
    v.head = static_cast<double>(position) * clip->frequency();
  }
  v.gain = source.effectiveVolume() * volumeScale;
  // A 22050 Hz clip at pitch 1 on a 44100 Hz output steps 0.5 clip frames; a negative pitch plays
  // forwards at the same speed.
  v.step = std::fabs(source.pitch) * static_cast<float>(clip->frequency()) /
           static_cast<float>(frequency_);
  v.loops = loops;
  v.held = source.isPaused();
  v.seen = true;
}

void AudioMixdown::Follow() {
  for (auto& [id, voice] : voices_)
    voice.seen = false;
  for (AudioSource* source : Object::FindObjectsOfType<AudioSource>()) {
    const AudioSource::Voice& main = source->clipVoice();
    Take(*source, main.id, main.clip, main.position, 1.0f, source->loop);
    for (const AudioSource::Voice& shot : source->oneShots())
      Take(*source, shot.id, shot.clip, shot.position, shot.volumeScale, false);
  }
  std::erase_if(voices_, [](const auto& entry) { return !entry.second.seen; });
  const AudioLowPassFilter* filter = AudioLowPassFilter::Active();
  if (filter != nullptr)
    lowPass_.Set(filter->cutoffFrequency, filter->lowpassResonanceQ);
  else if (filtering_)
    lowPass_.Clear();  // so the next time it comes on it starts from silence
  filtering_ = filter != nullptr;
}

int AudioMixdown::voiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const auto& e) { return !e.second.finished; }));
}

void AudioMixdown::Mix(float* out, int frames) {
  const auto count =
      static_cast<std::size_t>(std::max(0, frames)) * static_cast<std::size_t>(channels_);
  std::fill(out, out + count, 0.0f);
  for (auto& [id, v] : voices_) {
    if (v.finished)
      continue;
    const AudioClip& clip = *v.clip;
    const int clipFrames = clip.samples();
    const int clipChannels = clip.channels();
    const std::vector<float>& data = clip.data();
    if (!v.held && v.step > 0.0f) {
      for (int f = 0; f < frames; ++f) {
        if (v.head >= clipFrames) {
          if (!v.loops) {
            v.finished = true;
            break;
          }
          // The remainder keeps the overshoot: a head at 100.5 in a clip of 100 frames goes on
          // from 0.5.
          v.head = std::fmod(v.head, static_cast<double>(clipFrames));
        }
        const auto i0 = static_cast<int>(v.head);
        // The last frame blends towards the first when looping, else towards itself, so the read
        // stays inside the clip.
        const int i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.loops ? 0 : i0);
        const auto t = static_cast<float>(v.head - i0);
        for (int c = 0; c < channels_; ++c) {
          // Output channels beyond the clip's own repeat its last channel.
          const int from = std::min(c, clipChannels - 1);
          const float a = data[static_cast<std::size_t>(i0 * clipChannels + from)];
          const float b = data[static_cast<std::size_t>(i1 * clipChannels + from)];
          out[static_cast<std::size_t>(f * channels_ + c)] += (a + (b - a) * t) * v.gain;
        }
        v.head += v.step;
      }
    }
  }
  if (filtering_)
    lowPass_.Process(out, frames);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine::display
