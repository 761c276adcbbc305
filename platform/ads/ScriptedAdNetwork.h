#pragma once
// The script behind the advertising stand-in: what the network answers.
//
// Scripted (tests): every load waits until the test fills or fails the oldest one of
// its format; a full-screen advert stays on screen until the test closes it (watched
// to the end, closed early, or the player comes back without a close event).
// AutoFill (the desktop game, the default): every load fills on the next frame and a
// full-screen advert is watched to the end on the next frame.
//
// Around a full-screen advert the application loses focus while it covers the game
// and regains it as it goes, as on a phone.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/InplaceFunction.h"

namespace engine::ads {

class ScriptedAdNetwork {
 public:
  enum class Mode { Scripted, AutoFill };

  struct LoadRecord {
    AdFormat format;
    std::string unitId;
    std::string templateId;  // custom native adverts only
    AdRequest request;
  };

  // How the advert object hears the answer to its load; false when the object is gone
  // (the load is then dropped).
  using LoadAnswer = InplaceFunction<bool(bool filled, const std::string& message), 32>;

  static Mode mode();
  static void SetMode(Mode mode);

  // Every load sent while scripted, oldest first, and those of one format. The
  // auto-filling network of the game keeps no record, so a long session does not grow.
  static const std::vector<LoadRecord>& Loads();
  static std::vector<LoadRecord> LoadsOf(AdFormat format);
  // Loads of the format the network has not answered (of objects still alive).
  static int PendingLoads(AdFormat format);

  // Answers the oldest pending load of the format; false with none pending.
  static bool Fill(AdFormat format);
  static bool Fail(AdFormat format, const std::string& message);

  // The full-screen advert of the format on screen (interstitial or rewarded video).
  static bool Showing(AdFormat format);
  // Interstitial: closes it. Rewarded video: the reward, then the close.
  static bool WatchToEnd(AdFormat format);
  // Closed before the reward.
  static bool CloseEarly(AdFormat format);
  // The player tapped through to another app from the rewarded video; it stays up.
  static bool LeaveApplication(AdFormat format);
  // The advert goes and the game regains focus, but no close event ever comes.
  static bool ReturnWithoutClose(AdFormat format);
  static void SetFocusAroundFullScreen(bool enabled);

  // The banner the player sees now (loaded, shown, not destroyed), if any.
  static std::shared_ptr<BannerView> VisibleBanner();
  // How long an AutoFill full-screen advert stays up, in seconds of real time.
  static constexpr float kAutoFillShowSeconds = 1.5f;

  // The banner's height in pixels once loaded (50 by default).
  static void SetBannerHeight(float pixels);
  static float BannerHeight();

  // The device's identifier as the service knows it (upper-case hex).
  static void SetDeviceId(std::string id);
  static const std::string& DeviceId();

  // The contents of the next unified native adverts that fill.
  static void SetUnifiedContent(const UnifiedNativeAd& content);
  static UnifiedNativeAd UnifiedContent();

  // Application ids the service was initialised with, in order.
  static const std::vector<std::string>& Initialisations();
  // The mediation consent calls in order, as "first.gdprRequired=true" and the like.
  static const std::vector<std::string>& MediationCalls();

  static void Reset();

 private:
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardBasedVideoAd;
  friend class AdLoader;
  friend class MobileAds;
  friend class MediationConsent;
  template <class Ad>
  friend void QueueLoadOf(Ad& ad, const AdRequest& request);

  enum class Ending { Watched, ClosedEarly, Returned };
  using ShowScript = std::function<void(Ending)>;

  static void QueueLoad(AdFormat format, const std::string& unitId, std::string_view templateId,
                        const AdRequest& request, LoadAnswer answer);
  static void BeginShow(AdFormat format, ShowScript script);
  static bool EndShow(AdFormat format, Ending ending);
  static void Note(std::string call);
  static void NoteInitialise(const std::string& applicationId);
  // A banner view nobody else holds, renewed, or a new one.
  static std::shared_ptr<BannerView> TakeBanner(std::string_view unitId, AdSize size,
                                                AdPosition position);
  static void BannerShown();
};

}  // namespace engine::ads
