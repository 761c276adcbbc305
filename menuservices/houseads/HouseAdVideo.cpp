/*
 * Runs one showing of a video advert as a coroutine: it hands an advert to the container, waits
 * until that is prepared or has failed, then plays it or hides this object. The container's events
 * only set two flags, which the coroutine polls and clears. The show count is shared by all
 * instances and picks the advert. Coroutine and event handlers hold a handle to the component and
 * look it up at each use, since it may be destroyed in between.
 */
#include "menuservices/houseads/HouseAdVideo.h"

#include "foundation/logging/FileLogger.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/core/StaticState.h"

namespace TWPlugins {

namespace {

int& SharedShowCount() {
  static int count = 0;
  return count;
}

const bool kRegistered = engine::StaticState::Register([] { SharedShowCount() = 0; });

}  // namespace

int HouseAdVideo::showCount() {
  return SharedShowCount();
}

bool HouseAdVideo::HasAds() {
  // A filled list is kept for later showings; it is fetched again only while it is empty.
  if (ads.empty())
    FillAds();
  return !ads.empty();
}

void HouseAdVideo::FillAds() {
  auto* manager = TWHouseAdManager::Instance();
  ads = manager ? manager->GetDownloadedHouseAds(slots, TWHouseAd::AdType::video)
                : TWHouseAdManager::AdList();
}

bool HouseAdVideo::ShowHouseAd() {
  if (!HasAds()) {
    TWUtils::FileLogger::LogWarningToFile("HouseAdVideo:/ No house ad");
    return false;
  }
  TWUtils::FileLogger::LogToFile("HouseAdVideo:/ Setting up house ad video container");
  StartHouseAdSetup();
  return true;
}

void HouseAdVideo::StartHouseAdSetup() {
  // The previous run must end first, or two coroutines would wait on the same flags. Binding comes
  // before the new run so that events raised while the container takes its advert are heard.
  StopHouseAdSetup();
  BindContainer();
  setup_ = StartCoroutine(SetUpHouseAd(engine::Handle<HouseAdVideo>(this)));
}

void HouseAdVideo::StopHouseAdSetup() {
  if (setup_.IsRunning())
    StopCoroutine(setup_);
}

void HouseAdVideo::BindContainer() {
  auto* container = houseAdContainer.Get();
  // Subscribing again to the same container would run each callback twice and lose the earlier
  // tokens.
  if (!container || bound_.Get() == container)
    return;
  bound_ = container;
  engine::Handle<HouseAdVideo> self(this);
  preparedToken_ = container->onVideoPrepared.Subscribe([self] {
    if (auto* video = self.Get())
      video->AdPrepared_Callback();
  });
  failedToken_ = container->AdFailedEvent.Subscribe([self] {
    if (auto* video = self.Get())
      video->AdFailed_Callback();
  });
}

void HouseAdVideo::OnDestroy() {
  if (auto* container = bound_.Get()) {
    container->onVideoPrepared.Unsubscribe(preparedToken_);
    container->AdFailedEvent.Unsubscribe(failedToken_);
  }
}

void HouseAdVideo::SetHouseAd(Video_HouseAdContainer& adContainer,
                              std::shared_ptr<TWHouseAd> data) {
  // The container shows itself when it takes the advert.
  adContainer.SetHouseAd(std::move(data));
  ++SharedShowCount();
}

engine::Routine HouseAdVideo::SetUpHouseAd(engine::Handle<HouseAdVideo> self) {
  float wait = 0.0f;
  if (auto* video = self.Get()) {
    if (auto* loading = video->loadingObject.Get())
      loading->SetActive(true);
    if (auto* container = video->houseAdContainer.Get(); container && !video->ads.empty()) {
      // The count is read before SetHouseAd raises it: with 3 adverts and a count of 5, index 2
      // plays now and index 0 next.
      const auto index = static_cast<std::size_t>(SharedShowCount()) % video->ads.size();
      video->SetHouseAd(*container, video->ads[index]);
    } else {
      // With no container or no advert no event would come, so the failure is set here to end the
      // wait below.
      video->adFailed = true;
    }
    wait = video->defaultWaitTime;
  }
  // The loading object stays up at least this long, even when the video is prepared at once.
  co_await engine::WaitForSeconds{wait};
  co_await engine::WaitUntil{[self] {
    auto* video = self.Get();
    return !video || video->adPrepared || video->adFailed;
  }};
  // Looked up again because the component may have gone during the waits.
  auto* video = self.Get();
  if (!video)
    co_return;
  if (auto* loading = video->loadingObject.Get())
    loading->SetActive(false);
  // Both flags are cleared for the next showing, so the result is copied first; prepared wins if
  // both are set.
  const bool prepared = video->adPrepared;
  video->adPrepared = false;
  video->adFailed = false;
  if (prepared) {
    if (auto* container = video->houseAdContainer.Get())
      container->Play();
  } else {
    // Enabling the object again starts a new attempt through OnEnable.
    video->gameObject().SetActive(false);
  }
}

}  // namespace TWPlugins
