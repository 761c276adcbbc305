#pragma once
// Unified native adverts: one loader for the whole game loads one advert at a time
// and hands it to the next viewer waiting in its queue (touched only under its
// lock); each viewer lays the advert out in its own views on the next frame and asks
// for a new one every 30 s of real time.

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/services/Singleton.h"
#include "menuservices/ads/AdLoading.h"
#include "menuservices/ads/Ads.h"
#include "platform/ads/AdService.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextState.h"
#include "platform/ui/WidgetSprite.h"

class UnifiedNativeViewer;

namespace TWPlugins {

class Ads::UnifiedNativeLoader : public Singleton<Ads::UnifiedNativeLoader> {
 public:
  using EnclosingClass = Ads;

  // A loaded advert is held and no viewer was waiting for it.
  static bool AdLoaded();
  // The held advert, handed over (and the next load started); none when none is held.
  std::shared_ptr<engine::ads::UnifiedNativeAd> GetAd();
  // Queues the viewer once and makes sure a load is under way.
  void AddToLoadedQueue(UnifiedNativeViewer& viewer);
  // Forgets the held advert and loads a new one.
  void RefreshUnifiedNativeAd();
  void LoadUnifiedNativeAd();
  void LoadUnifiedNativeAd(Reachability reachability);
  static void LoadNative();

  bool loading() const { return loading_.loading; }
  std::size_t QueueLength();

  static void Reset();

 protected:
  void Constructor() override;

 private:
  void OnLoaded(std::shared_ptr<engine::ads::UnifiedNativeAd> ad);
  void HandOver();

  std::mutex queueLock_;
  std::deque<engine::Handle<UnifiedNativeViewer>> viewerQueue_;
  std::shared_ptr<engine::ads::AdLoader> adLoader_;
  std::shared_ptr<engine::ads::UnifiedNativeAd> unifiedNativeAd_;
  AdLoading loading_;
};

}  // namespace TWPlugins

// Lays a unified native advert out in the game's own views.
class UnifiedNativeViewer : public engine::Component {
 public:
  static constexpr float newAdRequestInSeconds = 30.0f;

  engine::DateTime lastAdUpdate = engine::DateTime::MinValue();
  std::shared_ptr<engine::ads::UnifiedNativeAd> lastUnifiedNativeAd;
  std::shared_ptr<engine::ads::UnifiedNativeAd> unifiedNativeAd;
  engine::Handle<engine::GameObject> starsContainer;
  engine::Handle<engine::RawImage> mainAdTexture;
  engine::Handle<engine::AspectRatioFitter> mainAdFitter;
  engine::Handle<engine::GameObject> nativeAdObject;
  engine::Handle<engine::RawImage> adChoicesLogo;
  engine::Handle<engine::TextState> advertiserText, bodyText, callToAction, headlineText, priceText,
      storeText;
  engine::Handle<engine::RawImage> iconImage;
  std::vector<engine::Handle<engine::ui::FilledSprite>> stars;
  std::vector<engine::Handle<engine::GameObject>> images;
  bool SortOutAd = false;

  bool InQueue() const { return inQueue_; }
  void InQueue(bool value) { inQueue_ = value; }

  void GetNativeAd();
  void SetUnifiedNativeAd(std::shared_ptr<engine::ads::UnifiedNativeAd> ad);
  void StartRefresh();
  void StopRefresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void LayOut();
  void SetStars(double rating);
  void SetImages();

  bool inQueue_ = false;
  engine::RoutineHandle AdRefresher{};
  engine::EventToken consentToken_ = 0;
  engine::EventToken euToken_ = 0;
};
