#pragma once
// The advert calls the run-end screens make, in one place: the interstitials by placement
// ("DeathScreen" after a declined revive, "MainMenu" on the way home) and whether a
// rewarded video is ready. The advert facade fills the hooks when it starts; until then
// no interstitial is loaded or shown and no video is ready, so every screen takes its
// no-advert path. The trying-to-show marks are kept here: the revive offer sets one
// and the death screen covers itself while it stands.

#include <functional>
#include <string>

class RunEndAdverts {
 public:
  static std::function<bool(const std::string& placement)> IsInterstitialLoaded;
  static std::function<void(const std::string& placement)> ShowInterstitial;
  static std::function<bool()> IsRewardVideoLoaded;

  static void SetTryingToShow(const std::string& placement, bool trying);
  static bool TryingToShow(const std::string& placement);

  // The hook's answer, false without one.
  static bool InterstitialLoaded(const std::string& placement);
  static void Interstitial(const std::string& placement);
  static bool RewardVideoLoaded();

  static void Reset();
};
