#pragma once
// The rewarded video: one video kept loaded, shown with the game paused, and the
// service's reward turned into one yes-or-no answer to the caller, one frame after
// the video closes (so the reward is given on a game frame with time running).
// A close the service never reports is ended by the full-screen guard: the answer
// is then whether the reward had been reported. A consent change discards a video
// loaded under the old answer and loads one with the new personalisation extra.

#include <functional>

#include "foundation/services/Singleton.h"
#include "menuservices/ads/AdLoading.h"
#include "menuservices/ads/Ads.h"
#include "menuservices/ads/FullScreenGuard.h"

namespace TWPlugins {

// Told once whether the player watched the video to its reward.
using RewardVideoCallback = std::function<void(bool)>;

class Ads::RewardVideo : public Singleton<Ads::RewardVideo> {
 public:
  using EnclosingClass = Ads;

  // True when a video was started for this callback.
  static bool Show(RewardVideoCallback callback);
  // Asks the player first; any answer but YES tells the callback false at once.
  static void AttemptShowVideo(RewardVideoCallback callback);
  static bool IsLoaded();
  static void LoadRewardVideo(bool force);
  static void LoadRewardVideo(Reachability reachability);
  static void LoadRewardVideo(Reachability reachability, bool force);
  static void RefreshRewardVideo();
  // "AdMob/AndroidRewardKey", read at each load.
  static std::string RewardVideoKey();

  static bool showing();
  static bool loading();
  static bool rewarded();

  static void Reset();

 protected:
  void Constructor() override;
  void OnApplicationFocus(bool focused) override;

 private:
  static void OnClosed();
  // A consent or EU status change: a video loaded under the old answer is reloaded.
  static void OnConsentChange();
  static void Answer(RewardVideoCallback callback, bool rewarded);

  FullScreenGuard guard_;
};

}  // namespace TWPlugins
