/*
 * Loads unified native adverts one at a time and hands each to a single viewer, which draws it and
 * registers its views with the service. A viewer either takes a free advert at once through GetAd
 * or joins the loader's queue, which HandOver serves at the end of the frame in which a load
 * landed. After giving an advert away the loader asks for the next. The viewer only stores what it
 * receives and sets a flag; its Update then lays the advert out, destroys the previous one and
 * restarts the timer that will ask again.
 */
#include "menuservices/ads/UnifiedNative.h"

#include <cmath>

#include "foundation/logging/EditorDebug.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/graphics/Texture.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

namespace {

// Says that the loader holds an advert no queued viewer has claimed. Only HandOver sets it, so it
// is still false between OnLoaded and the end of that frame, although the advert is already
// stored.
bool adLoaded = false;
const bool kRegistered = engine::StaticState::Register(&Ads::UnifiedNativeLoader::Reset);

}  // namespace

bool Ads::UnifiedNativeLoader::AdLoaded() {
  return adLoaded;
}

void Ads::UnifiedNativeLoader::Constructor() {
  (void)kRegistered;
  engine::Object::DontDestroyOnLoad(&gameObject());
  const engine::Handle<UnifiedNativeLoader> self(this);
  // Runs on a consent or EU status change and drops the held advert, which was requested under the
  // old answer. The handle makes it harmless once the loader is gone.
  auto refresh = std::function<void()>([self] {
    if (UnifiedNativeLoader* loader = self.Get())
      loader->RefreshUnifiedNativeAd();
  });
  AdMobConsent::ConsentChangeAddListener(refresh);
  AdMobConsent::EUChangeAddListener(refresh);
  adLoader_ =
      engine::ads::AdLoader::ForUnified(PluginInterface::GetKey("AdMob/AndroidNativeUnifiedKey"));
  adLoader_->OnUnifiedNativeAdLoaded += [self](std::shared_ptr<engine::ads::UnifiedNativeAd> ad) {
    if (UnifiedNativeLoader* loader = self.Get())
      loader->OnLoaded(std::move(ad));
  };
  adLoader_->OnAdFailedToLoad += [self](const std::string& message) {
    UnifiedNativeLoader* loader = self.Get();
    if (loader == nullptr)
      return;
    // Cleared before the wait, or the retry would take this failed load to be still running and
    // return.
    loader->loading_.loading = false;
    engine::Console::Error("UnifiedNativeAd:/ failed to load: " + message);
    loader->loading_.StartWait(*loader, "UnifiedNativeAd:/", [self] {
      if (UnifiedNativeLoader* l = self.Get())
        l->LoadUnifiedNativeAd();
    });
  };
  // Comes last because the load needs the ad loader and its callbacks in place.
  RefreshUnifiedNativeAd();
}

// Clears both things that make LoadUnifiedNativeAd turn back, a held advert and a running load, so
// a request goes out even while another is on its way. If both answer, OnLoaded keeps the later
// one.
void Ads::UnifiedNativeLoader::RefreshUnifiedNativeAd() {
  adLoaded = false;
  unifiedNativeAd_.reset();
  loading_.loading = false;
  LoadUnifiedNativeAd();
}

void Ads::UnifiedNativeLoader::LoadUnifiedNativeAd() {
  LoadUnifiedNativeAd(InternetConnectionHandler::internetStatus());
}

void Ads::UnifiedNativeLoader::LoadUnifiedNativeAd(Reachability reachability) {
  const engine::Handle<UnifiedNativeLoader> self(this);
  if (loading_.WaitForInternet(reachability, [self](Reachability r) {
        if (UnifiedNativeLoader* loader = self.Get())
          loader->LoadUnifiedNativeAd(r);
      }))
    return;
  // One advert is kept in stock, so nothing is requested while it is held or already coming.
  if (unifiedNativeAd_ || loading_.loading) {
    loading_.RemoveInternetListener();
    return;
  }
  // The ad loader exists only once Constructor has made it.
  if (!adLoader_)
    return;
  loading_.loading = true;
  adLoader_->LoadAd(Ads::RequestAd());
}

void Ads::UnifiedNativeLoader::LoadNative() {
  if (UnifiedNativeLoader* loader = Instance())
    loader->LoadUnifiedNativeAd();
}

void Ads::UnifiedNativeLoader::OnLoaded(std::shared_ptr<engine::ads::UnifiedNativeAd> ad) {
  TWUtils::EditorDebug::Log("UnifiedNativeAd:/ Ad Loaded!");
  loading_.StopWait();
  loading_.RemoveInternetListener();
  // An advert nobody took is destroyed before its replacement is stored.
  if (unifiedNativeAd_)
    unifiedNativeAd_->Destroy();
  unifiedNativeAd_ = std::move(ad);
  loading_.loading = false;
  // Handed over at the end of the frame, on the main thread, whatever thread the
  // service answered on.
  struct HandOverLater {
    // A static function with the handle as parameter: parameters are copied into the coroutine's
    // frame, whereas a lambda's captures would go with the lambda object while the coroutine still
    // waits.
    static engine::Routine Run(engine::Handle<UnifiedNativeLoader> self) {
      co_await engine::WaitForEndOfFrame{};
      if (UnifiedNativeLoader* loader = self.Get())
        loader->HandOver();
    }
  };
  StartCoroutine(HandOverLater::Run(engine::Handle<UnifiedNativeLoader>(this)));
}

void Ads::UnifiedNativeLoader::HandOver() {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    // With nobody waiting, the advert is kept and marked free for the next GetAd.
    if (viewerQueue_.empty()) {
      adLoaded = unifiedNativeAd_ != nullptr;
    } else {
      // Gives the advert to the first viewer that still exists and stops. With a queue of a
      // destroyed viewer, then A, then B, the first is discarded, A gets the advert and B waits
      // for the next load.
      while (!viewerQueue_.empty()) {
        UnifiedNativeViewer* viewer = viewerQueue_.front().Get();
        viewerQueue_.pop_front();
        if (viewer == nullptr)
          continue;  // gone while it waited
        viewer->SetUnifiedNativeAd(unifiedNativeAd_);
        viewer->InQueue(false);
        unifiedNativeAd_.reset();
        break;
      }
    }
  }
  // Requests the next advert if this one was given away; if it is still held, the call sends
  // nothing.
  LoadUnifiedNativeAd();
}

// Passes the advert on to the caller, who must destroy it, and starts loading the next. The result
// is null when no advert is free.
std::shared_ptr<engine::ads::UnifiedNativeAd> Ads::UnifiedNativeLoader::GetAd() {
  if (!adLoaded)
    return nullptr;
  adLoaded = false;
  std::shared_ptr<engine::ads::UnifiedNativeAd> ad = std::move(unifiedNativeAd_);
  unifiedNativeAd_.reset();
  LoadUnifiedNativeAd();
  return ad;
}

void Ads::UnifiedNativeLoader::AddToLoadedQueue(UnifiedNativeViewer& viewer) {
  // A viewer stands in the queue once, however often it asks; HandOver clears the mark when it
  // serves it.
  if (viewer.InQueue())
    return;
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    viewer.InQueue(true);
    viewerQueue_.emplace_back(&viewer);
  }
  // A load already running will serve the queue when it lands, so a fresh one is started only when
  // there is none.
  if (!loading_.loading)
    RefreshUnifiedNativeAd();
}

std::size_t Ads::UnifiedNativeLoader::QueueLength() {
  std::lock_guard<std::mutex> lock(queueLock_);
  return viewerQueue_.size();
}

void Ads::UnifiedNativeLoader::Reset() {
  adLoaded = false;
}

}  // namespace TWPlugins

// ---- the viewer ----

void UnifiedNativeViewer::Awake() {
  const engine::Handle<UnifiedNativeViewer> self(this);
  auto again = std::function<void()>([self] {
    if (UnifiedNativeViewer* viewer = self.Get())
      viewer->GetNativeAd();
  });
  // The tokens are kept so that OnDestroy can take exactly these two listeners off again.
  consentToken_ = AdMobConsent::ConsentChangeAddListener(again);
  euToken_ = AdMobConsent::EUChangeAddListener(again);
}

void UnifiedNativeViewer::OnDestroy() {
  AdMobConsent::ConsentChangeRemoveListener(consentToken_);
  AdMobConsent::EUChangeRemoveListener(euToken_);
  // The viewer owns the adverts it was given, so both the current one and one not yet replaced on
  // screen are destroyed with it.
  if (unifiedNativeAd)
    unifiedNativeAd->Destroy();
  if (lastUnifiedNativeAd)
    lastUnifiedNativeAd->Destroy();
}

void UnifiedNativeViewer::OnEnable() {
  // An advert kept from before shows again at once; without one the layout stays hidden until
  // LayOut has filled it.
  if (engine::GameObject* layout = nativeAdObject.Get())
    layout->SetActive(unifiedNativeAd != nullptr);
  StartRefresh();
}

void UnifiedNativeViewer::OnDisable() {
  if (engine::GameObject* layout = nativeAdObject.Get())
    layout->SetActive(false);
}

void UnifiedNativeViewer::StartRefresh() {
  StopRefresh();
  // Waits out what is left of the interval, so switching the viewer off and on does not bring
  // requests forward. With an interval of 60 seconds and an advert 20 seconds old, 40 remain and
  // the wait is 41; at 59.5 seconds old, 0.5 remains and the wait is 0.
  const double remaining =
      (lastAdUpdate.AddSeconds(newAdRequestInSeconds) - engine::WallClock::Now()).TotalSeconds();
  const double wait = remaining > 1.0 ? remaining + 1.0 : 0.0;
  const engine::Handle<UnifiedNativeViewer> self(this);
  AdRefresher =
      StartCoroutine(TWPlugins::WaitRealtimeThen(wait, "UnifiedNativeViewer:/", "Refresh", [self] {
        if (UnifiedNativeViewer* viewer = self.Get())
          viewer->GetNativeAd();
      }));
}

void UnifiedNativeViewer::StopRefresh() {
  StopCoroutine(AdRefresher);
  AdRefresher = {};
}

void UnifiedNativeViewer::GetNativeAd() {
  using Loader = TWPlugins::Ads::UnifiedNativeLoader;
  Loader* loader = Loader::Instance();
  if (loader == nullptr)
    return;
  // With none free the viewer queues, and the advert comes later when HandOver calls
  // SetUnifiedNativeAd.
  if (!Loader::AdLoaded()) {
    loader->AddToLoadedQueue(*this);
    return;
  }
  SetUnifiedNativeAd(loader->GetAd());
}

void UnifiedNativeViewer::SetUnifiedNativeAd(std::shared_ptr<engine::ads::UnifiedNativeAd> ad) {
  if (!ad)
    return;
  // The old advert is kept for now because the views still show it; LayOut destroys it once they
  // carry the new one.
  lastUnifiedNativeAd = std::move(unifiedNativeAd);
  unifiedNativeAd = std::move(ad);
  lastAdUpdate = engine::WallClock::Now();
  // Drawing is left to the next Update, so this method does not touch the views itself.
  SortOutAd = true;
}

void UnifiedNativeViewer::Update() {
  if (!SortOutAd)
    return;
  SortOutAd = false;
  LayOut();
}

namespace {

void Put(engine::Handle<engine::TextState>& label, const std::string& text) {
  if (engine::TextState* l = label.Get())
    l->SetText(text);
}

// Gives null for a view the layout does not have, so LayOut can pass every asset name to Register
// without separate checks.
const engine::GameObject* ObjectOf(const engine::Component* component) {
  return component != nullptr ? &component->gameObject() : nullptr;
}

}  // namespace

void UnifiedNativeViewer::LayOut() {
  if (!unifiedNativeAd)
    return;
  engine::ads::UnifiedNativeAd& ad = *unifiedNativeAd;
  TWUtils::EditorDebug::Log("UnifiedNativeAd:/ Ad Loaded!");
  if (engine::RawImage* logo = adChoicesLogo.Get())
    logo->texture = ad.adChoicesLogo;
  if (engine::RawImage* icon = iconImage.Get())
    icon->texture = ad.icon;
  Put(advertiserText, ad.advertiser);
  Put(bodyText, ad.body);
  Put(callToAction, ad.callToAction);
  Put(headlineText, ad.headline);
  Put(priceText, ad.price);
  Put(storeText, ad.store);
  ad.Register("adChoicesLogo", ObjectOf(adChoicesLogo.Get()));
  ad.Register("advertiser", ObjectOf(advertiserText.Get()));
  ad.Register("body", ObjectOf(bodyText.Get()));
  // The call to action is the button the label sits on.
  const engine::GameObject* label = ObjectOf(callToAction.Get());
  const engine::Transform* parent = label != nullptr ? label->transform().parent() : nullptr;
  // Falls back to the label itself when it has no parent, and to null when there is no label.
  ad.Register("callToAction", parent != nullptr ? &parent->gameObject() : label);
  ad.Register("headline", ObjectOf(headlineText.Get()));
  ad.Register("icon", ObjectOf(iconImage.Get()));
  ad.Register("price", ObjectOf(priceText.Get()));
  ad.Register("store", ObjectOf(storeText.Get()));
  SetStars(ad.starRating);
  SetImages();
  if (engine::GameObject* layout = nativeAdObject.Get())
    layout->SetActive(true);
  // Done after the new texts, textures and registrations are in place, so the views no longer rely
  // on the old advert.
  if (lastUnifiedNativeAd) {
    lastUnifiedNativeAd->Destroy();
    lastUnifiedNativeAd.reset();
  }
  // Counts from lastAdUpdate, which SetUnifiedNativeAd set when this advert arrived.
  StartRefresh();
}

// Empties every star, then passes each one what is left of the rating. For 3.5 the first four get
// 3.5, 2.5, 1.5 and 0.5, and a fifth stays at 0. A rating of zero or less hides the container.
void UnifiedNativeViewer::SetStars(double rating) {
  for (auto& star : stars)
    if (engine::ui::FilledSprite* s = star.Get())
      s->SetFillAmount(0.0f);
  bool any = false;
  double r = rating;
  for (std::size_t i = 0; r > 0.0 && i < stars.size(); ++i, r -= 1.0) {
    if (engine::ui::FilledSprite* s = stars[i].Get())
      s->SetFillAmount(static_cast<float>(r));
    any = true;
  }
  if (engine::GameObject* container = starsContainer.Get())
    container->SetActive(any);
}

void UnifiedNativeViewer::SetImages() {
  // An exception here is logged and goes no further, so LayOut still shows the advert and destroys
  // the previous one.
  try {
    images.clear();
    std::vector<const engine::GameObject*> registered;
    for (const std::shared_ptr<engine::Texture>& texture : unifiedNativeAd->images) {
      engine::RawImage* main = mainAdTexture.Get();
      // Without a main view, or for an image with no texture, nothing is drawn or registered.
      if (main == nullptr || !texture)
        continue;
      main->texture = texture;
      TWUtils::EditorDebug::Log(
          "UnifiedNativeAd:/ texture [w: " + std::to_string(texture->Width()) +
          ", h: " + std::to_string(texture->Height()) + "]");
      if (engine::AspectRatioFitter* fitter = mainAdFitter.Get())
        if (texture->Height() > 0)
          fitter->aspectRatio =
              static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
      images.emplace_back(&main->gameObject());
      registered.push_back(&main->gameObject());
    }
    unifiedNativeAd->RegisterImages(registered);
  } catch (const std::exception& e) {
    engine::Console::Error(
        std::string("UnifiedNativeAd:/ Error setting and register ad images:\n") + e.what());
  }
}
