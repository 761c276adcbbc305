#pragma once
// The scene's frames for one house advert: a picture, or a video drawn into a
// texture of its own, that opens the advert's link when pressed. A frame that
// cannot show its advert raises AdFailedEvent.

#include <memory>

#include "menuservices/houseads/TWHouseAd.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"

namespace TWPlugins {

class HouseAdContainer : public engine::Component {
 public:
  engine::Event<> AdFailedEvent;
  engine::Handle<engine::ui::ButtonEventHandler> button;
  engine::Handle<engine::RawImage> image;
  std::shared_ptr<TWHouseAd> ad;

  // Stores the advert; true when it can be shown.
  virtual bool SetHouseAd(std::shared_ptr<TWHouseAd> _ad);
  virtual void OnClick();
  void UnsuccesfulHouseAd() { AdFailedEvent.Raise(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The image's aspect keeper, looked up once; may be none.
  engine::AspectRatioFitter* aspectKeeper();

 private:
  engine::EventToken clickToken_ = 0;
  engine::Handle<engine::AspectRatioFitter> keeper_;
  bool keeperLooked_ = false;
};

class Image_HouseAdContainer : public HouseAdContainer {
 public:
  bool SetHouseAd(std::shared_ptr<TWHouseAd> _ad) override;
  void FailedAd();

 protected:
  void Awake() override;
};

class Video_HouseAdContainer : public HouseAdContainer {
 public:
  // The largest frame a video may report before it counts as failed.
  static constexpr int kMaxFrameSide = 4096;
  static constexpr float kCloseButtonSeconds = 5.0f;

  engine::Handle<engine::GameObject> closeButton;
  engine::Event<> onVideoFinished;
  engine::Event<> onVideoPrepared;

  bool SetHouseAd(std::shared_ptr<TWHouseAd> _ad) override;
  void SetUp();
  void Play();
  engine::VideoPlayer* videoPlayer() const { return videoPlayer_.get(); }
  const std::shared_ptr<engine::Texture>& rt() const { return rt_; }

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void VideoPlayer_prepareCompleted(int width, int height);
  void VideoPlayer_loopPointReached() { onVideoFinished.Raise(); }
  void CreateRenderTexture(int width, int height);
  void ClearOldRenderTexture();
  static engine::Routine StartCloseButtonCountdown(engine::Handle<Video_HouseAdContainer> self);

  std::unique_ptr<engine::VideoPlayer> videoPlayer_;
  bool firstTimeSetup = true;
  std::shared_ptr<engine::Texture> rt_;
};

}  // namespace TWPlugins
