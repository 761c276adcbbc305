/*
 * Puts one house advert into a scene frame and sends presses on to it. A picture is shown straight
 * away, while a video goes through SetHouseAd, preparation and onVideoPrepared before Play reveals
 * it. Adverts that cannot be shown end in AdFailedEvent, which the picture frame answers by hiding
 * itself. Event callbacks hold handles, so one that fires after the frame is gone does nothing.
 */
#include "menuservices/houseads/HouseAdContainer.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/Time.h"

namespace TWPlugins {

bool HouseAdContainer::SetHouseAd(std::shared_ptr<TWHouseAd> _ad) {
  ad = std::move(_ad);
  return ad && ad->HasData();
}

void HouseAdContainer::OnClick() {
  if (ad)
    ad->AdvertPressed();
}

void HouseAdContainer::Awake() {
  if (auto* b = button.Get()) {
    engine::Handle<HouseAdContainer> self(this);
    clickToken_ = b->onTouchUpInside.Subscribe([self](auto*, const auto&) {
      if (auto* container = self.Get())
        container->OnClick();
    });
  }
}

void HouseAdContainer::OnDestroy() {
  // A token of 0 means Awake found no button, so there is nothing to unsubscribe.
  if (auto* b = button.Get(); b && clickToken_ != 0)
    b->onTouchUpInside.Unsubscribe(clickToken_);
  clickToken_ = 0;
}

// The flag records that the search was made, so a missing fitter is not searched for again. The
// image must be assigned before the first call, or none is remembered.
engine::AspectRatioFitter* HouseAdContainer::aspectKeeper() {
  if (!keeperLooked_) {
    keeperLooked_ = true;
    if (auto* view = image.Get())
      keeper_ = engine::Handle<engine::AspectRatioFitter>(
          view->gameObject().GetComponent<engine::AspectRatioFitter>());
  }
  return keeper_.Get();
}

void Image_HouseAdContainer::Awake() {
  HouseAdContainer::Awake();
  engine::Handle<Image_HouseAdContainer> self(this);
  AdFailedEvent.Subscribe([self] {
    if (auto* container = self.Get())
      container->FailedAd();
  });
}

void Image_HouseAdContainer::FailedAd() {
  gameObject().SetActive(false);
}

bool Image_HouseAdContainer::SetHouseAd(std::shared_ptr<TWHouseAd> _ad) {
  ad = std::move(_ad);
  // The cast gives null both for no advert and for one of another kind, so a video advert counts
  // as a failure here.
  auto* picture = dynamic_cast<TWHouseAd_Image*>(ad.get());
  if (!picture || !picture->HasData()) {
    UnsuccesfulHouseAd();
    return false;
  }
  const auto texture = picture->texture();
  if (auto* view = image.Get()) {
    view->SetEnabled(true);
    view->texture = texture;
  }
  // The casts keep the fraction: 600 by 400 gives 1.5, where whole-number division would give 1.
  if (auto* keeper = aspectKeeper())
    keeper->aspectRatio =
        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
  return true;
}

// Runs its body once however many adverts the frame is given; a second pass would replace the
// player.
void Video_HouseAdContainer::SetUp() {
  if (!firstTimeSetup)
    return;
  firstTimeSetup = false;
  videoPlayer_ = engine::VideoPlayer::Create();
  engine::Handle<Video_HouseAdContainer> self(this);
  videoPlayer_->prepareCompleted.Subscribe([self](int width, int height) {
    if (auto* container = self.Get())
      container->VideoPlayer_prepareCompleted(width, height);
  });
  videoPlayer_->loopPointReached.Subscribe([self] {
    if (auto* container = self.Get())
      container->VideoPlayer_loopPointReached();
  });
  videoPlayer_->errorReceived.Subscribe([self](const std::string& reason) {
    TWUtils::EditorDebug::LogWarning("HouseAdVideo:/ The video failed: " + reason);
    if (auto* container = self.Get())
      container->UnsuccesfulHouseAd();
  });
}

// Returning true means only that preparation has begun. An unreadable or oversized video shows up
// later, through AdFailedEvent.
bool Video_HouseAdContainer::SetHouseAd(std::shared_ptr<TWHouseAd> _ad) {
  SetUp();
  if (!HouseAdContainer::SetHouseAd(std::move(_ad))) {
    UnsuccesfulHouseAd();
    return false;
  }
  gameObject().SetActive(true);
  // The view stays off until Play, so a picture left from the previous video is not seen during
  // preparation.
  if (auto* view = image.Get())
    view->SetEnabled(false);
  const auto path = ad->FilePath();
  videoPlayer_->url = path ? path->string() : std::string();
  videoPlayer_->isLooping = true;
  videoPlayer_->Prepare();
  return true;
}

void Video_HouseAdContainer::VideoPlayer_prepareCompleted(int width, int height) {
  // Checked before any texture is made, which bounds its size and keeps the division below from
  // meeting a zero height. A side of 4096 passes and 4097 fails.
  if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) {
    TWUtils::EditorDebug::LogWarning("HouseAdVideo:/ Refusing a video frame of " +
                                     std::to_string(width) + " by " + std::to_string(height));
    UnsuccesfulHouseAd();
    return;
  }
  CreateRenderTexture(width, height);
  if (auto* keeper = aspectKeeper())
    keeper->aspectRatio = static_cast<float>(width) / static_cast<float>(height);
  onVideoPrepared.Raise();
}

// The player and the view each share the texture, so both let go before rt_ does. The view is
// cleared only if it still shows this texture, leaving any other picture in place.
void Video_HouseAdContainer::ClearOldRenderTexture() {
  if (videoPlayer_)
    videoPlayer_->targetTexture.reset();
  if (auto* view = image.Get(); view && view->texture == rt_)
    view->texture.reset();
  rt_.reset();
}

void Video_HouseAdContainer::CreateRenderTexture(int width, int height) {
  ClearOldRenderTexture();
  rt_ = std::make_shared<engine::Texture>(width, height);
  rt_->name = "HouseAdVideo";
  videoPlayer_->targetTexture = rt_;
  if (auto* view = image.Get())
    view->texture = rt_;
}

// Meant to follow onVideoPrepared, when the render texture is in place.
void Video_HouseAdContainer::Play() {
  if (auto* view = image.Get())
    view->SetEnabled(true);
  if (videoPlayer_)
    videoPlayer_->Play();
  StartCoroutine(StartCloseButtonCountdown(engine::Handle<Video_HouseAdContainer>(this)));
}

engine::Routine Video_HouseAdContainer::StartCloseButtonCountdown(
    engine::Handle<Video_HouseAdContainer> self) {
  co_await engine::WaitForSeconds{kCloseButtonSeconds};
  if (auto* container = self.Get())
    if (auto* close = container->closeButton.Get())
      close->SetActive(true);
}

// Ends a countdown still running and hides the button, so the next showing starts without it and
// waits its own 5 s.
void Video_HouseAdContainer::OnDisable() {
  StopAllCoroutines();
  if (auto* close = closeButton.Get())
    close->SetActive(false);
}

void Video_HouseAdContainer::Update() {
  // Unscaled time keeps the video moving when game time is slowed or paused.
  if (videoPlayer_)
    videoPlayer_->Advance(engine::Time::unscaledDeltaTime());
}

}  // namespace TWPlugins
