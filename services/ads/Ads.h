#pragma once
// The advert facade. Only its start-up exists so far: OnLoad, run by the
// loading scene, starts the advertising side of the game once per process.
//
// The consent flow, the advertising network's SDK start-up and the four advert
// services (banner, interstitial, rewarded video, native adverts) are not part
// of this build yet: OnLoad records and logs each step it would start, in
// order, so the start-up sequence can be seen and checked, and each step gets
// its real body as those services arrive.

#include <string>
#include <vector>

class Ads {
 public:
  // The first call starts the steps below, in this order; later calls return at once.
  static void OnLoad();

  // The steps OnLoad started, in order: "Consent", "MobileAds", "Banner",
  // "InterstitialController", "RewardVideo", "UnifiedNativeLoader".
  static const std::vector<std::string>& StartedSteps();

  static void Reset();
};
