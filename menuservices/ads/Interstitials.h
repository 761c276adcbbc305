#pragma once
// Named full-screen interstitial placements, one per name in the key store's
// "AdMob/AndroidInterstitialKey" ("DeathScreen", "MainMenu"). Each is kept loaded
// and shown by name with the game paused (one PauseController pause) while it is up.
//
// A name the key store lacks has no placement: it is never loaded and its show
// answers false. TryingToShow, which the death screen waits on, never sticks: a show
// that neither opens nor fails within kTryingToShowTimeout clears it, and an advert
// whose close is lost is ended by the full-screen guard.

#include <map>
#include <memory>
#include <string>

#include "foundation/services/Singleton.h"
#include "menuservices/ads/AdLoading.h"
#include "menuservices/ads/Ads.h"
#include "menuservices/ads/FullScreenGuard.h"
#include "platform/ads/AdService.h"
#include "platform/core/Event.h"

namespace TWPlugins {

class Ads::Interstitial {
 public:
  using EnclosingClass = Ads;

  explicit Interstitial(std::string name);
  ~Interstitial();
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  std::shared_ptr<engine::ads::InterstitialAd> interstitial;
  bool refresh = false;
  engine::Event<> OnInterstitialClosed;
  std::string idName;

  bool Show();
  bool IsLoaded() const;
  bool Loaded() const { return loaded; }
  bool Loading() const { return loading.loading; }
  bool TryingToShow() const { return tryingToShow; }
  // Setting it (as the revive screen does ahead of a show) starts its time-out.
  void TryingToShow(bool value);
  bool Opened() const { return opened; }
  // Marks the placement for a fresh load and runs the loading step.
  void RefreshInterstitial();
  engine::EventToken AddListenerOnInterstitialClosed(std::function<void()> listener);
  void RemoveListenerOnInterstitialClosed(engine::EventToken token);
  void DestroyInterstitial();

 private:
  friend class Ads::InterstitialController;
  void Attach(const std::string& unitId);
  // A consent change: a loaded advert carries the old request, so it is replaced.
  void OnConsentChange();
  void Closed();

  std::string unitId;
  bool loaded = false;
  bool tryingToShow = false;
  bool opened = false;
  bool pausedForAdvert = false;
  AdLoading loading;  // the placement's own retry wait
  FullScreenGuard guard;
  engine::RoutineHandle tryingTimeout{};
  engine::EventToken consentToken = 0;
  engine::EventToken euToken = 0;
};

class Ads::InterstitialController : public Singleton<Ads::InterstitialController> {
 public:
  using EnclosingClass = Ads;
  static constexpr float kTryingToShowTimeout = 10.0f;  // seconds of real time

  // The placements by name, in name order.
  static const std::map<std::string, std::unique_ptr<Interstitial>>& Interstitials();
  // The placement of that name, or null when the key store has none.
  static Interstitial* Find(const std::string& name);
  // Shows the named placement: true when its advert was loaded and is being shown.
  static bool Show(const std::string& name);
  static bool IsLoaded(const std::string& name);
  static bool TryingToShow(const std::string& name);
  static void SetTryingToShow(const std::string& name, bool value);
  // The name to unit identifier object of the key store.
  static std::map<std::string, std::string> KeyLocation();
  static void LoadInterstitial();
  static void LoadInterstitial(Reachability reachability);

  static void Reset();

 protected:
  void Constructor() override;
  void OnApplicationFocus(bool focused) override;
};

}  // namespace TWPlugins
