/*
 * Loads, shows and reloads one full-screen advert for each name in the key store's map.
 * RefreshInterstitial marks a placement and LoadInterstitial walks the map, loading the marked
 * ones that are idle. Opening pauses the game; Closed gives the pause back, tells the listeners
 * and marks the placement for its next load. The guard's lost callback also leads to Closed, so
 * both endings share one path. The controller's state owns the placements, and their handlers hold
 * a raw this, so the address of a placement must not change while it is attached.
 */
#include "menuservices/ads/Interstitials.h"

#include "foundation/logging/EditorDebug.h"
#include "foundation/services/ProcessState.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "run/PauseController.h"
#include "services/keystore/PluginInterface.h"

namespace TWPlugins {

namespace {

struct ControllerState {
  std::map<std::string, std::unique_ptr<Ads::Interstitial>> interstitials;
  std::map<std::string, std::string> keys;
  AdLoading loading;  // the reachability listener, shared by every placement
};

ControllerState& S() {
  return ProcessState<ControllerState>::Get();
}

const bool kRegistered = engine::StaticState::Register(&Ads::InterstitialController::Reset);

void Log(const std::string& text) {
  TWUtils::EditorDebug::Log(text);
}

// The placement is looked up by name after the wait, as it may be gone by then. An advert that has
// opened keeps its flag until Closed clears it.
engine::Routine ClearTryingLater(std::string name, float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Ads::Interstitial* placement = Ads::InterstitialController::Find(name);
  if (placement != nullptr && placement->TryingToShow() && !placement->Opened()) {
    engine::Console::Warning("InterstitialAd:/ no answer to the show of " + name +
                             "; no longer trying to show it");
    placement->TryingToShow(false);
  }
}

}  // namespace

// ---- one placement ----

Ads::Interstitial::Interstitial(std::string name) : idName(std::move(name)) {
  consentToken =
      AdMobConsent::ConsentChangeAddListener(std::function<void()>([this] { OnConsentChange(); }));
  euToken = AdMobConsent::EUChangeAddListener(std::function<void()>([this] { OnConsentChange(); }));
}

Ads::Interstitial::~Interstitial() {
  AdMobConsent::ConsentChangeRemoveListener(consentToken);
  AdMobConsent::EUChangeRemoveListener(euToken);
  // The guard's callback holds this, so its timers must not outlive the placement.
  guard.End();
  loading.StopWait();
}

void Ads::Interstitial::Attach(const std::string& unit) {
  unitId = unit;
  interstitial = engine::ads::InterstitialAd::Create(unit);
  interstitial->OnAdLoaded += [this] {
    Log("InterstitialAd:/ On Ad Loaded " + idName);
    loading.StopWait();
    loaded = true;
    loading.loading = false;
  };
  interstitial->OnAdFailedToLoad += [this](const std::string& message) {
    engine::Console::Error("InterstitialAd:/ On Ad Failed to Load: " + message + " " + idName);
    loading.loading = false;
    tryingToShow = false;
    if (loading.Waiting())
      Log("stop wait " + idName);
    Log("start wait " + idName);
    if (InterstitialController* host = InterstitialController::Instance()) {
      Log("wait before load " + idName);
      // The retry carries the name and not this, so it finds nothing to do if the placement has
      // been removed by then.
      const std::string name = idName;
      loading.StartWait(*host, "InterstitialAd:/", [name] {
        if (Interstitial* placement = InterstitialController::Find(name)) {
          placement->refresh = true;
          InterstitialController::LoadInterstitial();
        }
      });
    }
  };
  interstitial->OnAdOpening += [this] {
    Log("InterstitialAd:/ On Ad Opened " + idName);
    // One pause for each showing: a repeated opening event must not take a second, since Closed
    // gives back just one.
    if (!pausedForAdvert) {
      pausedForAdvert = true;
      PauseController::Pause();
    }
    loaded = false;
    opened = true;
    if (InterstitialController* host = InterstitialController::Instance())
      guard.Begin(*host, [this] { Closed(); });
  };
  interstitial->OnAdClosed += [this] { Closed(); };
  interstitial->OnAdLeavingApplication +=
      [this] { Log("InterstitialAd:/ On Ad Leaving Application " + idName); };
}

void Ads::Interstitial::Closed() {
  if (!opened)
    return;  // a late close after the guard ended it
  Log("InterstitialAd:/ On Ad Closed " + idName);
  opened = false;
  guard.End();
  if (pausedForAdvert) {
    pausedForAdvert = false;
    PauseController::Unpause(false);
  }
  // The advert's pause has been given back before the listeners run, and the reload is asked for
  // after them.
  OnInterstitialClosed.Raise();
  RefreshInterstitial();
  tryingToShow = false;
}

bool Ads::Interstitial::Show() {
  Log("show interstitial " + idName);
  // Raised before the advert is asked to open, and lowered again below if none is loaded. A result
  // of true means that a show was requested, not that the advert has opened.
  TryingToShow(true);
  if (IsLoaded()) {
    interstitial->Show();
    return true;
  }
  tryingToShow = false;
  return false;
}

bool Ads::Interstitial::IsLoaded() const {
  // Asks the advert object itself; the loaded field is this class's own record, used when deciding
  // on loads.
  return interstitial && interstitial->IsLoaded();
}

// Each call stops the earlier timeout, so an old one cannot clear the flag of a newer attempt.
// Without a controller instance the flag still changes but gets no timeout.
void Ads::Interstitial::TryingToShow(bool value) {
  tryingToShow = value;
  InterstitialController* host =
      InterstitialController::InstanceExists() ? InterstitialController::Instance() : nullptr;
  if (host == nullptr)
    return;
  host->StopCoroutine(tryingTimeout);
  tryingTimeout = {};
  if (value)
    tryingTimeout = host->StartCoroutine(
        ClearTryingLater(idName, InterstitialController::kTryingToShowTimeout));
}

void Ads::Interstitial::RefreshInterstitial() {
  refresh = true;
  InterstitialController::LoadInterstitial();
}

void Ads::Interstitial::OnConsentChange() {
  // An advert loaded under the old answer is dropped and the same unit attached anew. One that is
  // on screen is left to finish.
  if (loaded && !opened) {
    DestroyInterstitial();
    Attach(unitId);
    // LoadInterstitial skips loaded placements, so this must be cleared before the refresh below.
    loaded = false;
  }
  RefreshInterstitial();
}

engine::EventToken Ads::Interstitial::AddListenerOnInterstitialClosed(
    std::function<void()> listener) {
  return OnInterstitialClosed.Subscribe(std::move(listener));
}

void Ads::Interstitial::RemoveListenerOnInterstitialClosed(engine::EventToken token) {
  OnInterstitialClosed.Unsubscribe(token);
}

void Ads::Interstitial::DestroyInterstitial() {
  if (!interstitial)
    return;
  // The handlers hold this, so they are removed before the advert is destroyed.
  interstitial->UnsubscribeAll();
  interstitial->Destroy();
  interstitial.reset();
}

// ---- the controller ----

void Ads::InterstitialController::Constructor() {
  (void)kRegistered;
  engine::Object::DontDestroyOnLoad(&gameObject());
  ControllerState& s = S();
  s.keys = KeyLocation();
  for (const auto& [name, unit] : s.keys) {
    auto placement = std::make_unique<Interstitial>(name);
    placement->Attach(unit);
    s.interstitials[name] = std::move(placement);
  }
  // A second pass, because each refresh makes LoadInterstitial walk the whole map, which is
  // complete by now.
  for (const auto& [name, placement] : s.interstitials)
    placement->RefreshInterstitial();
}

const std::map<std::string, std::unique_ptr<Ads::Interstitial>>&
Ads::InterstitialController::Interstitials() {
  return S().interstitials;
}

Ads::Interstitial* Ads::InterstitialController::Find(const std::string& name) {
  auto it = S().interstitials.find(name);
  return it == S().interstitials.end() ? nullptr : it->second.get();
}

bool Ads::InterstitialController::Show(const std::string& name) {
  Interstitial* placement = Find(name);
  if (placement == nullptr) {
    Log("show interstitial " + name);
    engine::Console::Warning("InterstitialAd:/ no placement \"" + name + "\" in the key store");
    return false;
  }
  return placement->Show();
}

bool Ads::InterstitialController::IsLoaded(const std::string& name) {
  Interstitial* placement = Find(name);
  return placement != nullptr && placement->IsLoaded();
}

bool Ads::InterstitialController::TryingToShow(const std::string& name) {
  Interstitial* placement = Find(name);
  return placement != nullptr && placement->TryingToShow();
}

void Ads::InterstitialController::SetTryingToShow(const std::string& name, bool value) {
  if (Interstitial* placement = Find(name))
    placement->TryingToShow(value);
}

std::map<std::string, std::string> Ads::InterstitialController::KeyLocation() {
  return PluginInterface::GetObject<std::map<std::string, std::string>>(
      "AdMob/AndroidInterstitialKey");
}

void Ads::InterstitialController::LoadInterstitial() {
  LoadInterstitial(InternetConnectionHandler::internetStatus());
}

void Ads::InterstitialController::LoadInterstitial(Reachability reachability) {
  ControllerState& s = S();
  // While this waits for a connection the refresh marks stay set, so the later call picks up each
  // placement that is still due.
  if (s.loading.WaitForInternet(reachability, [](Reachability r) { LoadInterstitial(r); }))
    return;
  s.loading.RemoveInternetListener();
  for (const auto& [name, placement] : s.interstitials) {
    if (!placement->refresh || !placement->interstitial)
      continue;
    // The refresh mark is kept here, so a placement that is busy now can be loaded on a later
    // pass.
    if (placement->loaded || placement->loading.loading)
      continue;
    // Both flags change before LoadAd, so a result reported during the call is not overwritten
    // afterwards.
    placement->refresh = false;
    placement->loading.loading = true;
    placement->interstitial->LoadAd(Ads::RequestAd());
  }
}

void Ads::InterstitialController::OnApplicationFocus(bool focused) {
  // A guard with no advert showing ignores the call, so the focus change can go to all of them.
  for (const auto& [name, placement] : S().interstitials)
    placement->guard.OnFocus(focused);
}

void Ads::InterstitialController::Reset() {
  ProcessState<ControllerState>::Renew();
}

}  // namespace TWPlugins
