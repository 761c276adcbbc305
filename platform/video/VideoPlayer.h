#pragma once
// A video player as the game drives it: point it at a file, prepare it, hear
// back on the main thread that it is ready (with the frame size) or that it
// failed, play it into a texture, and hear each time it reaches its end.
//
// The device's player is made through the factory; headless it is
// HeadlessVideoPlayer, which decodes nothing: it reads the file, reports the
// frame size it was given (or a failure for a missing or empty file), and
// reaches its end every clip length of playback.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/graphics/Texture.h"

namespace engine {

class VideoPlayer {
 public:
  using Factory = std::function<std::unique_ptr<VideoPlayer>()>;

  virtual ~VideoPlayer();

  // A file path to play from.
  std::string url;
  bool isLooping = false;
  // Where frames are drawn; the owner makes it at the frame size once prepared.
  std::shared_ptr<Texture> targetTexture;

  Event<int, int> prepareCompleted;  // width, height
  Event<std::string> errorReceived;
  Event<> loopPointReached;

  // Starts preparing `url`; the answer comes through prepareCompleted or
  // errorReceived on the main thread, never inside the call.
  virtual void Prepare() = 0;
  virtual bool isPrepared() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
  // Moves playback on by real seconds; the owner calls it once a frame.
  virtual void Advance(double seconds) = 0;

  static std::unique_ptr<VideoPlayer> Create();
  // Null restores the headless player.
  static void SetFactory(Factory factory);
};

class HeadlessVideoPlayer : public VideoPlayer {
 public:
  HeadlessVideoPlayer();
  ~HeadlessVideoPlayer() override;

  // What a prepared file reports (settings of the stand-in).
  int frameWidth = 640;
  int frameHeight = 360;
  double clipSeconds = 5.0;

  void Prepare() override;
  bool isPrepared() const override { return prepared_; }
  void Play() override;
  void Stop() override;
  bool isPlaying() const override { return playing_; }
  void Advance(double seconds) override;

  // Bytes of the file the last preparation read.
  std::size_t fileBytes() const { return fileBytes_; }
  double position() const { return position_; }

 private:
  // Cleared when the player goes, so an answer still queued is dropped.
  std::shared_ptr<bool> alive_;
  bool prepared_ = false;
  bool playing_ = false;
  double position_ = 0.0;
  std::size_t fileBytes_ = 0;
};

}  // namespace engine
