/*
 * Makes players from an installed factory or, without one, a headless player that imitates
 * playback by counting seconds. Prepare checks the file's size and posts the outcome to the main
 * thread; Play has no effect until a good outcome has arrived, after which Advance moves the
 * position and raises the end event.
 */
#include "platform/video/VideoPlayer.h"

#include <filesystem>
#include <system_error>

#include "platform/core/MainThread.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {

VideoPlayer::Factory& InstalledFactory() {
  static VideoPlayer::Factory factory;
  return factory;
}

const bool kRegistered = StaticState::Register([] { InstalledFactory() = nullptr; });

}  // namespace

VideoPlayer::~VideoPlayer() = default;

std::unique_ptr<VideoPlayer> VideoPlayer::Create() {
  if (InstalledFactory())
    return InstalledFactory()();
  return std::make_unique<HeadlessVideoPlayer>();
}

void VideoPlayer::SetFactory(Factory factory) {
  InstalledFactory() = std::move(factory);
}

HeadlessVideoPlayer::HeadlessVideoPlayer() : alive_(std::make_shared<bool>(true)) {}

HeadlessVideoPlayer::~HeadlessVideoPlayer() {
  *alive_ = false;
}

void HeadlessVideoPlayer::Prepare() {
  prepared_ = false;
  playing_ = false;
  position_ = 0.0;
  std::error_code error;
  const auto size = std::filesystem::file_size(url, error);
  fileBytes_ = error ? 0 : static_cast<std::size_t>(size);
  std::weak_ptr<bool> alive = alive_;
  const bool ok = !error && size > 0;
  // Built now because url is public and may change before the posted answer runs.
  const std::string reason = error ? "cannot open " + url : "empty video " + url;
  MainThread::Post([this, alive, ok, reason] {
    const auto live = alive.lock();
    if (!live || !*live)
      return;
    if (ok) {
      prepared_ = true;
      prepareCompleted.Raise(frameWidth, frameHeight);
    } else {
      errorReceived.Raise(reason);
    }
  });
}

void HeadlessVideoPlayer::Play() {
  if (prepared_)
    playing_ = true;
}

void HeadlessVideoPlayer::Stop() {
  playing_ = false;
  position_ = 0.0;
}

void HeadlessVideoPlayer::Advance(double seconds) {
  if (!playing_ || clipSeconds <= 0.0)
    return;
  position_ += seconds;
  // One long step can pass several ends: looping 5-second clips advanced 12 seconds from 0 raise
  // the event twice and stop at 2. Testing playing_ each round lets a listener's Stop end the
  // loop.
  while (playing_ && position_ >= clipSeconds) {
    position_ -= clipSeconds;
    if (!isLooping) {
      playing_ = false;
      position_ = 0.0;
    }
    loopPointReached.Raise();
  }
}

}  // namespace engine
