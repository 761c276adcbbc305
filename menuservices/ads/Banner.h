#pragma once
// The one banner advert. It is parked hidden below the screen until it loads, then
// moved to its position and shown or hidden as last asked; its height reaches the
// layout components through onBannerShown. Two minutes of real time after every
// load it is replaced by a fresh one, on screen or not. Screens never call Show and
// Hide themselves: their BannerController components count requests.

#include <functional>
#include <memory>

#include "foundation/services/Singleton.h"
#include "menuservices/ads/AdLoading.h"
#include "menuservices/ads/Ads.h"
#include "platform/ads/AdService.h"

namespace TWPlugins {

class Ads::Banner : public Singleton<Ads::Banner> {
 public:
  using EnclosingClass = Ads;
  using AdPosition = engine::ads::AdPosition;
  using AdSize = engine::ads::AdSize;

  static constexpr bool MANUAL_REFRESH = true;
  static constexpr float MANUAL_REFRESH_WAIT = 2.0f;  // minutes
  static constexpr float kRefreshPutOffSeconds = 5.0f;
  // While false a due replacement is put off in steps of 5 s.
  static bool CAN_REFRESH;

  static void Show();
  static void Hide();
  // Pixels; 0 until the banner has first been shown.
  static float Height();
  static AdPosition adPosition();
  static void adPosition(AdPosition position);
  static AdSize adSize();
  static void adSize(AdSize size);
  static void ChangeBannerPosition();

  static engine::EventToken AddListenerOnBannerShown(std::function<void(float)> listener);
  static void RemoveListenerOnBannerShown(engine::EventToken token);

  static void LoadBanner();
  static void LoadBanner(Reachability reachability);
  static void RefreshBanner();
  static void DestroyBanner();
  void Start_ManualRefresh();
  void Stop_ManualRefresh();

  static bool loaded();
  static bool loading();
  static bool shown();
  static bool firstShow();
  static engine::ads::BannerView* bannerView();

  static void Reset();

 protected:
  void Constructor() override;

 private:
  static void OnAdLoaded();
  static void OnAdFailedToLoad(const std::string& message);

  engine::RoutineHandle refresher_{};
};

}  // namespace TWPlugins
