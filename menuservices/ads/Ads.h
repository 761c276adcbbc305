#pragma once
// The advert facade in front of the advertising service (platform/ads).
//
// OnLoad starts the advertising side once per process, whoever calls it first (the
// loading scene, the plug-in initialiser, a native advert): the consent state, the
// service itself with the key store's application id, then the four format services
// (banner, interstitials, rewarded video, unified native adverts), each of which
// starts its first load. Every load of every format asks RequestAd for its request,
// so the personalisation extra and the test devices are never forgotten.
//
// The format services are nested classes with headers of their own:
// menuservices/ads/Banner.h, Interstitials.h, RewardVideo.h and UnifiedNative.h.

#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace TWPlugins {

class Ads {
 public:
  class Banner;
  class Interstitial;
  class InterstitialController;
  class RewardVideo;
  class UnifiedNativeLoader;

  // The first call starts the steps below, in this order; later calls return at once.
  static void OnLoad();
  static bool started();
  // The steps OnLoad started, in order: "Consent", "MobileAds", "Banner",
  // "InterstitialController", "RewardVideo", "UnifiedNativeLoader".
  static const std::vector<std::string>& StartedSteps();

  // The request for one load, built afresh from the consent and the test devices:
  // the consent extra, then the test devices. It is rebuilt in one kept request, so
  // what it returns holds until the next call.
  static const engine::ads::AdRequest& RequestAd();

  // "AdMob/AndroidApplicationKey" in the key store.
  static std::string ApplicationKey();

  // Devices that get test adverts. Always empty in release builds; development
  // builds may name some (SetTestDevices) to try the rewards on a desk phone.
  static const std::vector<std::string>& testDevices();
  static void SetTestDevices(std::vector<std::string> devices);
  static void AddTestDevices(engine::ads::AdRequestBuilder& builder);

  // Starts the banner and rewarded-video loads at a moment of the caller's choosing.
  static void AllowCrapDevices();

  static void Reset();
};

}  // namespace TWPlugins

using TWPlugins::Ads;
