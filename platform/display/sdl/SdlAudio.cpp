/*
 * Opens a float output device that plays from a queue, and tops that queue up from the mixdown.
 * Open takes a reference on SDL's audio subsystem that passes to the object it returns, so the
 * destructor gives back both device and subsystem. Pump measures what is still unplayed and mixes
 * only the shortfall.
 */
#include "platform/display/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

namespace engine::display {

SdlAudio::SdlAudio(unsigned device, int frequency, int channels)
    : device_(device), mixdown_(frequency, channels) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* whyNot) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<SdlAudio> {
    if (whyNot != nullptr)
      *whyNot = reason + " (" + SDL_GetError() + ")";
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail("no audio driver");
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    // The reason is built before the subsystem quits, while SDL's error text is still about the
    // device.
    auto result = fail("no audio device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio(device, have.freq, have.channels));
  SDL_PauseAudioDevice(device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Pump() {
  mixdown_.Follow();
  const int frameBytes = static_cast<int>(sizeof(float)) * mixdown_.channels();
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
  const int lead = static_cast<int>(kLeadSeconds * static_cast<float>(mixdown_.frequency()));
  // Counted in frames, not samples: at 44100 Hz the lead is 2205, so 1500 frames still queued ask
  // for 705 more.
  const int frames = lead - queued;
  if (frames <= 0)
    return;
  buffer_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(mixdown_.channels()));
  mixdown_.Mix(buffer_.data(), frames);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace engine::display
